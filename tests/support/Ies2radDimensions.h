#pragma once
// A test oracle: whether Radiance's ies2rad takes an IES file's luminous
// opening, or refuses it with "illegal source dimensions". Written from how
// ies2rad decides (its source is public), not from its code:
//
// - The edition is the first non-blank header line, trailing blanks cut,
//   compared exactly with "IESNA91" (1991), "IESNA:LM-63-1995",
//   "IESNA:LM-63-2002" and "IES:LM-63-2019"; any other line is 1986. 1991
//   shares 1986's table and 2019 shares 2002's.
// - The numbers after "TILT=" (and after the tilt data of TILT=INCLUDE:
//   geometry, count, count angles, count factors) are apart by blanks or
//   commas; the 8th, 9th and 10th are width, length and height, feet
//   (units 1) turned into metres.
// - Each of length, width and height is negative, zero or positive; the
//   edition's table lists the triples (length, width, height) it takes:
//     every edition: 0 0 0; + + 0; + + +; 0 + +; + 0 +; 0 - 0
//     1986:          0 - +; + - 0; + - +
//     1995:          0 - -, but only when |length| and |height| agree to
//                    1e-6 (which, length being 0, a real sphere never does);
//                    0 - +; + 0 -; 0 + -; - + +; + - +; - + -; + - -
//     2002:          - - 0; - - +; - - -; + - -; - + -; - 0 -
//   and refuses every other.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace ies2rad {

inline int Sign(double value) { return value < 0 ? -1 : value == 0 ? 0 : 1; }

// A word's number as the C library reads it in the C locale (0 for none).
inline double Number(const std::string& word) {
  double value = 0;
  const char* begin = word.data();
  if (!word.empty() && word[0] == '+') ++begin;
  std::from_chars(begin, word.data() + word.size(), value);
  return value;
}

// The words of `text` apart by blanks or commas.
inline std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Whether ies2rad takes the luminous opening of the IES file `bytes`;
// false too for a file it cannot take apart that far.
inline bool TakesDimensions(std::string_view bytes) {
  std::size_t pos = 0;
  int year = 1986;
  bool first = true;
  for (;;) {
    if (pos >= bytes.size()) return false;
    const std::size_t end = std::min(bytes.find('\n', pos), bytes.size());
    std::string line(bytes.substr(pos, end - pos));
    pos = end + 1;
    if (line.rfind("TILT=", 0) == 0) {
      bytes = bytes.substr(std::min(pos, bytes.size()));
      const bool include = Words(line.substr(5)).size() == 1 && Words(line.substr(5))[0] == "INCLUDE";
      std::vector<std::string> words = Words(bytes);
      std::size_t at = 0;
      if (include) {
        if (words.size() < 2) return false;
        const double count = Number(words[1]);
        at = 2 + 2 * static_cast<std::size_t>(count > 0 && count < 1e6 ? count : 0);
      }
      if (words.size() < at + 10) return false;
      const double units = Number(words[at + 6]);
      const double toMetres = units == 1 ? 0.3048 : 1;
      const double width = Number(words[at + 7]) * toMetres;
      const double length = Number(words[at + 8]) * toMetres;
      const double height = Number(words[at + 9]) * toMetres;
      const int l = Sign(length), w = Sign(width), h = Sign(height);
      const auto is = [&](int a, int b, int c) { return l == a && w == b && h == c; };
      if (is(0, 0, 0) || is(1, 1, 0) || is(1, 1, 1) || is(0, 1, 1) || is(1, 0, 1) || is(0, -1, 0)) return true;
      switch (year) {
        case 1986:
        case 1991: return is(0, -1, 1) || is(1, -1, 0) || is(1, -1, 1);
        case 1995:
          if (is(0, -1, -1)) return std::fabs(std::fabs(length) - std::fabs(height)) <= 1e-6;
          return is(0, -1, 1) || is(1, 0, -1) || is(0, 1, -1) || is(-1, 1, 1) || is(1, -1, 1) || is(-1, 1, -1) ||
                 is(1, -1, -1);
        default:
          return is(-1, -1, 0) || is(-1, -1, 1) || is(-1, -1, -1) || is(1, -1, -1) || is(-1, 1, -1) ||
                 is(-1, 0, -1);
      }
    }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.empty()) continue;
    if (first) {
      first = false;
      if (line == "IESNA91") year = 1991;
      if (line == "IESNA:LM-63-1995") year = 1995;
      if (line == "IESNA:LM-63-2002") year = 2002;
      if (line == "IES:LM-63-2019") year = 2019;
    }
  }
}

}  // namespace ies2rad
