#pragma once
// The value of a plain decimal number without a library conversion, where
// that can be done exactly: at most 2^53 as a whole number of digits, scaled
// by a power of ten up to 10^22. Both are exact doubles, so one
// multiplication or division, rounded to nearest, gives the same double as
// a correctly rounded conversion of the text. Most numbers in photometric
// files are of that kind; the rest are left to the callers' full readers.

#include <cstdint>
#include <optional>
#include <string_view>

// text, all of it: an optional sign, digits, optionally "." and digits (at
// least one digit in all), optionally "e" or "E", an optional sign and
// digits. Nothing for any other text, and for numbers the exact way does not
// cover (more than 19 digits, 2^53 passed, a power beyond 10^22).
inline std::optional<double> ExactDecimalValue(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
  constexpr int kLargestPower = 22;
  constexpr int kMostDigits = 19;      // any 19 digits fit 64 bits
  constexpr int kLongestExponent = 4;  // digits
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto digitAt = [&] { return static_cast<unsigned>(*p) - '0'; };

  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t digits = 0;
  int count = 0;
  int scale = 0;
  for (; p != end && digitAt() < 10; ++p, ++count) digits = digits * 10 + digitAt();
  if (p != end && *p == '.') {
    for (++p; p != end && digitAt() < 10; ++p, ++count, --scale) digits = digits * 10 + digitAt();
  }
  if (count == 0 || count > kMostDigits || digits > kLargestExact) return std::nullopt;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    int exponent = 0;
    int length = 0;
    for (; p != end && digitAt() < 10; ++p, ++length) {
      if (length == kLongestExponent) return std::nullopt;
      exponent = exponent * 10 + static_cast<int>(digitAt());
    }
    if (length == 0) return std::nullopt;
    scale += negativeExponent ? -exponent : exponent;
  }
  if (p != end || scale < -kLargestPower || scale > kLargestPower) return std::nullopt;
  const auto magnitude = static_cast<double>(digits);
  const double value = scale < 0 ? magnitude / kPowersOfTen[-scale] : magnitude * kPowersOfTen[scale];
  return negative ? -value : value;
}
