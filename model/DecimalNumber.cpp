#include "model/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The decimal exponent of the leading nonzero digit of a number out of a
// double's range (so it has one), the exponent part included, held within
// a few million either way.
long long LeadingDigitExponent(std::string_view text, char point) {
  constexpr long long kHeld = 1000000;
  const std::size_t letter = std::min(text.find_first_of("eE"), text.size());
  long long exponent = 0;
  if (letter < text.size()) {
    std::size_t i = letter + 1;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kHeld);
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = text.substr(0, letter);
  const std::size_t pointAt = std::min(mantissa.find(point), mantissa.size());
  const std::size_t first = mantissa.find_first_not_of("0");
  if (first < pointAt) return exponent + static_cast<long long>(pointAt - first) - 1;
  const std::size_t firstFraction = mantissa.find_first_not_of('0', pointAt + 1);
  return exponent - static_cast<long long>(firstFraction - pointAt);
}

}  // namespace

decimal_detail::Converted decimal_detail::FullConversion(std::string_view text, char point, bool negative) {
  std::string copy;
  std::string_view plain = text;
  if (point != '.') {
    copy.assign(text);
    std::replace(copy.begin(), copy.end(), point, '.');
    plain = copy;
  }
  double value = 0;
  DecimalRange range = DecimalRange::Within;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // The text is a number's whole form, so from_chars fails only for a value
  // out of range.
  if (error != std::errc() || end != plain.data() + plain.size()) {
    const bool small = LeadingDigitExponent(plain, '.') < 0;
    range = small ? DecimalRange::BelowSmallest : DecimalRange::AboveLargest;
    value = small ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return {negative ? -value : value, range};
}
