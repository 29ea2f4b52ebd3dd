#pragma once
// Decimal numbers in text, to the nearest double: the one conversion under
// every reader of numbers (files, tables, options, fields). A reader says
// what text it takes (signs, blanks, which point, where a number ends) and
// leaves the value to ReadDecimal.
//
// Most numbers are done in one pass with no library conversion: at most
// 19 digits whose whole number is at most 2^53, scaled by a power of ten
// up to 10^22. Both are exact doubles, so one multiplication or division,
// rounded to nearest, is the correctly rounded value. The rest go through
// std::from_chars, which is locale-free and rounds to nearest too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The characters that may stand for the decimal point.
enum class DecimalPoint {
  Dot,         // "." only
  DotOrComma,  // "." or "," (one of them, once)
};

// Where a value lies against the doubles.
enum class DecimalRange {
  Within,        // a finite double (0 for digits that are all zeros)
  BelowSmallest, // nonzero digits nearer to 0 than to the smallest double: 0 of the sign
  AboveLargest,  // beyond the largest double: infinity of the sign
};

// The longest decimal number at the start of a text and its value.
struct DecimalNumber {
  // The bytes the number takes from the start of the text: an optional
  // sign, digits, optionally a point and digits, optionally "e" or "E", an
  // optional sign and at least one digit (an exponent letter without digits
  // is left out, and so is what follows it).
  std::size_t length = 0;
  bool sign = false;      // it begins with "+" or "-"
  bool negative = false;  // it begins with "-"
  std::size_t digits = 0; // digits before and after the point
  bool point = false;
  bool exponent = false;
  DecimalRange range = DecimalRange::Within;
  // The nearest double, of the number's sign; 0 of the sign without digits.
  double value = 0;
  // The value came from the one-pass exact conversion.
  bool exact = false;
};

namespace decimal_detail {

struct Converted {
  double value;
  DecimalRange range;
};

// The value of the text of an unsigned number from_chars reads, `point`
// standing for its decimal point, of the sign, and where it lies.
Converted FullConversion(std::string_view text, char point, bool negative);

}  // namespace decimal_detail

inline DecimalNumber ReadDecimal(std::string_view text, DecimalPoint points = DecimalPoint::Dot) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
  constexpr int kLargestPower = 22;
  constexpr std::size_t kMostDigits = 19;  // any 19 digits fit 64 bits
  constexpr int kLongestExponent = 4;      // digits the one pass sums

  // Locals throughout (the result is put together at the end), so that
  // nothing needs to be in memory on the common way.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  bool sign = false;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    sign = true;
    negative = *p++ == '-';
  }
  const char* const unsignedStart = p;
  std::uint64_t whole = 0;
  // A digit's value, computed once: any other byte gives 10 or more.
  const auto digitAt = [](const char* at) { return static_cast<unsigned>(*at) - '0'; };
  for (unsigned d; p != end && (d = digitAt(p)) < 10; ++p) whole = whole * 10 + d;
  std::size_t digits = static_cast<std::size_t>(p - unsignedStart);
  int scale = 0;
  bool point = false;
  char pointChar = '.';
  if (p != end && (*p == '.' || (*p == ',' && points == DecimalPoint::DotOrComma))) {
    point = true;
    pointChar = *p++;
    const char* const fraction = p;
    for (unsigned d; p != end && (d = digitAt(p)) < 10; ++p) whole = whole * 10 + d;
    const auto fractionDigits = static_cast<std::size_t>(p - fraction);
    digits += fractionDigits;
    // Only a count of 19 or less is used below.
    scale = -static_cast<int>(std::min(fractionDigits, kMostDigits + 1));
  }
  bool exponent = false;
  bool exponentFits = true;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negativeExponent = false;
    if (q != end && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
    const char* const exponentDigits = q;
    int power = 0;
    for (unsigned d; q != end && (d = digitAt(q)) < 10; ++q) {
      if (q - exponentDigits < kLongestExponent) power = power * 10 + static_cast<int>(d);
    }
    if (q != exponentDigits) {
      exponent = true;
      exponentFits = q - exponentDigits <= kLongestExponent;
      p = q;
      scale += negativeExponent ? -power : power;
    }
  }
  const auto length = static_cast<std::size_t>(p - begin);
  const auto result = [&](double value, DecimalRange range, bool exact) {
    return DecimalNumber{length, sign, negative, digits, point, exponent, range, value, exact};
  };
  if (digits == 0) return result(negative ? -0.0 : 0.0, DecimalRange::Within, false);
  if (digits <= kMostDigits && whole <= kLargestExact && exponentFits && scale >= -kLargestPower &&
      scale <= kLargestPower) {
    const auto magnitude = static_cast<double>(whole);
    const double value = scale < 0 ? magnitude / kPowersOfTen[-scale] : magnitude * kPowersOfTen[scale];
    return result(negative ? -value : value, DecimalRange::Within, true);
  }
  const decimal_detail::Converted full = decimal_detail::FullConversion(
      std::string_view(unsignedStart, static_cast<std::size_t>(p - unsignedStart)), pointChar, negative);
  return result(full.value, full.range, false);
}
