#pragma once
// What the exported files say about the luminaire besides its light
// distribution: the luminaire's name, its manufacturer, its lamp and its
// input watts, as the user gave them (any of them may be left empty), and
// the date of the export.
//
// A curve drawn with this tool was never measured: an empty field is
// written as a text that says so, never as an invented product, test
// report or laboratory.

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/DecimalNumber.h"

struct LuminaireInfo {
  std::string luminaire;
  std::string manufacturer;
  std::string lamp;
  // Watts drawn from the mains: finite and 0 or more; empty when not given.
  std::optional<double> inputWatts;
};

// The day a file is issued, in the proleptic Gregorian calendar:
// year 1..9999, month 1..12, day 1..31.
struct IssueDate {
  int year;
  int month;
  int day;
};

// The texts written for fields that the user left empty, and for the test
// fields, which no drawn curve has.
inline constexpr const char* kDrawnNotMeasured = "drawn with Project1, not measured";
inline constexpr const char* kDefaultLuminaire = "Drawn light distribution (drawn with Project1, not measured)";
inline constexpr const char* kDefaultManufacturer = "Not given (drawn with Project1, not measured)";
inline constexpr const char* kDefaultLamp = "Not given (drawn with Project1, not measured)";
inline constexpr const char* kNoTestReport = "None (drawn with Project1, not measured)";
inline constexpr const char* kNoTestLab = "None (drawn with Project1, not measured)";
// The input watts of the Save layout, written when none are given.
inline constexpr double kDefaultInputWatts = 75.0;

// `text` made fit for one line of a text file: every control byte (below
// 32, and 127) becomes a space, and blanks at both ends are dropped.
inline std::string OneLineText(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = ' ';
  }
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

// The one-line text of a field, or `fallback` when the field is empty or
// blank.
inline std::string FieldText(std::string_view given, const char* fallback) {
  std::string text = OneLineText(given);
  return text.empty() ? std::string(fallback) : text;
}

// The input watts as written: those given, or the Save layout's 75.
// Throws std::invalid_argument for watts that are negative or not finite.
inline double InputWattsOf(const LuminaireInfo& info) {
  if (!info.inputWatts) return kDefaultInputWatts;
  const double watts = *info.inputWatts;
  if (!std::isfinite(watts) || watts < 0) throw std::invalid_argument("input watts must be finite and 0 or more");
  return watts == 0 ? 0.0 : watts;  // never "-0"
}

// Reads the input watts as a user types them: empty (blanks only) for none,
// else digits with an optional "." and fraction digits ("60", "7.5", ".5",
// "12.") and an optional exponent ("1e3", "7.5E-1", "2e+2"), blanks around
// them allowed. The point is always ".", whatever the locale. False for
// anything else (a sign, a comma, a number out of a double's range);
// `watts` is set only on success.
inline bool ParseInputWatts(std::string_view text, std::optional<double>& watts) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    watts.reset();
    return true;
  }
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // No sign, at least one digit, the whole text, within a double's range.
  const DecimalNumber number = ReadDecimal(text);
  if (number.sign || number.digits == 0 || number.length != text.size() || number.range != DecimalRange::Within) {
    return false;
  }
  watts = number.value;
  return true;
}

// "YYYY-MM-DD" (ISO 8601). Throws std::invalid_argument for a date out of
// the ranges above.
inline std::string IssueDateText(const IssueDate& date) {
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
    throw std::invalid_argument("issue date out of range");
  }
  std::array<char, 10> text{};
  const auto put = [&text](std::size_t at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + static_cast<std::size_t>(i)] = char('0' + value % 10);
  };
  put(0, date.year, 4);
  text[4] = '-';
  put(5, date.month, 2);
  text[7] = '-';
  put(8, date.day, 2);
  return std::string(text.data(), text.size());
}
