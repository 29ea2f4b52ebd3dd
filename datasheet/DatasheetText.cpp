#include "datasheet/DatasheetText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string DatasheetNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "n/a";
  decimals = std::clamp(decimals, 0, 6);
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "n/a";
  std::string digits(buffer, end);
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  // "-0", "-0.00": no sign for a value that rounds to zero.
  if (digits.find_first_not_of("0.") == std::string::npos) negative = false;
  const std::size_t point = digits.find('.');
  const std::size_t whole = point == std::string::npos ? digits.size() : point;
  std::string grouped;
  for (std::size_t i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  grouped += digits.substr(whole);
  return negative ? "-" + grouped : grouped;
}
