#pragma once
// The lines of a text file: each ends at a line feed (a carriage return
// before it belongs to the line end); the last may end at the end of the
// bytes. Line 1 is the first.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string_view> FileLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t feed = bytes.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = feed == std::string_view::npos ? bytes.size() : feed + 1;
  }
  return lines;
}

inline bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The line (from 1) of the first NUL byte of `bytes`, 0 when there is none.
// No text or number of a photometric file holds one: NUL bytes are the
// mark of damage, such as the zeros a crash leaves after the data written.
inline int LineOfFirstNul(std::string_view bytes) {
  const std::size_t at = bytes.find('\0');
  if (at == std::string_view::npos) return 0;
  return static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

inline constexpr const char* kNulByteProblem =
    "NUL byte: the file holds a NUL byte, which no text or number has (a damaged file, such as one cut short by a crash)";

// `text` without the blanks (bytes of 32 or less) at either end.
inline std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
  return text;
}

// The text of a field for a message: printable ASCII as it is, other bytes
// as "?", cut after a few characters.
inline std::string ShownText(std::string_view text) {
  constexpr std::size_t kMaxShown = 24;
  std::string shown;
  for (const char c : text.substr(0, kMaxShown)) shown += c >= ' ' && c < 127 ? c : '?';
  if (text.size() > kMaxShown) shown += "...";
  return shown;
}
