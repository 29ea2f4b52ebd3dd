#include "model/SheetNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <cstddef>

#include "model/PhotometryText.h"

namespace {

// "6.30" -> "6.3", "1.00E+6" -> "1E+6", "0.470" -> "0.47"; whole numbers
// are left alone.
std::string WithoutTrailingZeros(std::string text) {
  const std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e);
  const std::string exponent = e == std::string::npos ? std::string() : text.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

}  // namespace

std::string SheetNumber(double value) {
  if (!std::isfinite(value)) return kNotAvailable;
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  // The readout's three digits; its exponent form only where the datasheet
  // keeps it. 999 999.5 rounds to 1.00E+6 by three digits either way.
  std::string text = SignificantText(value);
  if (magnitude >= 1e6 || magnitude < 1e-4) return WithoutTrailingZeros(text);
  if (magnitude >= 1000 && text.find('E') != std::string::npos) {
    // 1000 up to below 1e6: "d.ddE+k", k 3..5, written out in full.
    const std::size_t e = text.find('E');
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
      if (text[i] != '.') digits += text[i];
    const int exponent = std::stoi(text.substr(e + 2));
    digits.append(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    if (exponent >= 6) return WithoutTrailingZeros(text);  // rounded up to 1E+6
    text = (negative ? "-" : "") + digits;
  } else if (text.find('E') != std::string::npos) {
    // The readout's form stops at 0.01; below it the same three digits
    // are written out ("0.00653"), in fixed notation by std::to_chars
    // (never localised). 0.0099996 rounds to "0.01000", then "0.01".
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2 - exponent);
    if (result.ec != std::errc()) return kNotAvailable;
    text.assign(buffer, result.ptr);
  }
  text = WithoutTrailingZeros(text);
  // Groups of three before the point, for four digits or more.
  const bool negative = text[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  const std::size_t point = text.find('.') == std::string::npos ? text.size() : text.find('.');
  if (point - start >= 4) {
    std::string grouped = text.substr(0, start);
    for (std::size_t i = start; i < point; ++i) {
      if (i > start && (point - i) % 3 == 0) grouped += ' ';
      grouped += text[i];
    }
    text = grouped + text.substr(point);
  }
  return text;
}

std::string SheetQuantity(double value, const char* unit) { return SheetNumber(value) + " " + unit; }
