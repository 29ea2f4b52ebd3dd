#include "formats/StrictNumber.h"

#include "formats/DecimalFastPath.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> StrictNumber(std::string_view text) {
  // The common case in one pass; its grammar is this one's.
  if (const std::optional<double> exact = ExactDecimalValue(text)) return exact;
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissa = i;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  // from_chars takes the text after the sign (its exponent may have one).
  const std::string_view plain = text.substr(mantissa);
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a double reads as 0; too large is no number here.
    const std::size_t e = plain.find_first_of("eE");
    if (e != std::string_view::npos && plain[e + 1] == '-') return negative ? -0.0 : 0.0;
    if (plain.substr(0, e).find_first_of("123456789") == std::string_view::npos) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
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
