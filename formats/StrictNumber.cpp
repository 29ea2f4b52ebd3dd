#include "formats/StrictNumber.h"


#include <array>
#include <charconv>
#include <cmath>

std::optional<double> StrictNumber(std::string_view text, DecimalPoint points) {
  // The whole text, at least one digit, within a double's range.
  const DecimalNumber number = ReadDecimal(text, points);
  if (number.length != text.size() || number.digits == 0 || number.range == DecimalRange::AboveLargest) {
    return std::nullopt;
  }
  return number.value;
}

std::string ExactNumberText(double value) {
  if (value == 0) return "0";
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::string CountText(double value) {
  constexpr double kLargestShown = 1e15;
  if (value == std::floor(value) && std::fabs(value) < kLargestShown) {
    return std::to_string(static_cast<long long>(value));
  }
  return ExactNumberText(value);
}
