#include "formats/IesWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>


namespace {

// Digits after the first significant one that make the scientific text of
// `magnitude` (finite, positive) exact: the value is an integer times
// 2^lowestBit, so it has -lowestBit decimal places when lowestBit < 0.
int ExactPrecision(long double magnitude) {
  int binaryExponent = 0;
  long double fraction = std::frexp(magnitude, &binaryExponent);
  int fractionBits = 0;
  while (fraction != std::trunc(fraction)) {
    fraction *= 2;  // exact
    ++fractionBits;
  }
  const int lowestBit = binaryExponent - fractionBits;
  // The first digit's decimal place; one more for log10's own rounding.
  const int leading = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  return std::max(16, std::max(0, -lowestBit) + leading + 1);
}

// The first 16 significant digits of the exact decimal value of
// `magnitude` (finite, >= 0), truncated, and its decimal exponent.
void LeadingDigits(long double magnitude, char (&digits)[16], int& exponent) {
  const int precision = magnitude == 0 ? 16 : ExactPrecision(magnitude);
  std::string text(static_cast<std::size_t>(precision) + 16, '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific, precision);
  if (result.ec != std::errc()) throw std::logic_error("real text buffer too small");
  // "d.ddd...e+XX"
  digits[0] = text[0];
  std::copy_n(text.begin() + 2, 15, digits + 1);
  const char* e = std::find(text.data(), result.ptr, 'e');
  const char* from = e + 1;
  if (*from == '+') ++from;
  std::from_chars(from, result.ptr, exponent);
}

}  // namespace

std::string FormatIesReal(long double value) {
  if (std::isnan(value)) return std::string(kIesRealWidth - 3, ' ') + "Nan";
  if (std::isinf(value)) return std::string(kIesRealWidth - 4, ' ') + (value < 0 ? "-Inf" : "+Inf");

  char digits[16];
  int exponent = 0;
  LeadingDigits(std::fabs(value), digits, exponent);
  // Round to 15 digits: a sixteenth digit of 5 or more rounds the magnitude up.
  if (digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';  // 9.99...95 becomes 1.00...0 of the next decade
      ++exponent;
    }
  }

  std::string text;
  text.reserve(kIesRealWidth);
  text += std::signbit(value) ? '-' : ' ';
  text += digits[0];
  text += '.';
  text.append(digits + 1, 14);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  char exponentDigits[5];
  for (int place = 3, rest = magnitude; place >= 0; --place, rest /= 10) exponentDigits[place] = char('0' + rest % 10);
  text.append(exponentDigits, 4);
  return text;
}

std::string FormatIesFile(const Curve& curve) {
  static constexpr const char* kLineEnd = "\r\n";
  std::string text;
  text.reserve(kIesFileSize);
  text += "IESNA:\r\n";
  text += "TILT=NONE\r\n";
  text += "1 853.00 1 91 1 1 2 -0.090 0.000 0.000\r\n";
  text += "1.0 1.0 75.00\r\n";
  // Vertical angles, ten to a line; the line end before 0 leaves line 5 empty.
  for (int n = 0; n < kCurveSamples; ++n) {
    if (n % 10 == 0) text += kLineEnd;
    text += std::to_string(n);
    text += ".00 ";
  }
  // The one horizontal angle.
  text += kLineEnd;
  text += "0.00";
  // Candela values, five to a line.
  for (int n = 0; n < kCurveSamples; ++n) {
    if (n % 5 == 0) text += kLineEnd;
    text += FormatIesReal(std::exp(static_cast<long double>(curve[static_cast<std::size_t>(n)])));
    text += ' ';
  }
  text += kLineEnd;
  return text;
}

std::string IesFileName(const std::string& chosenName) {
  const std::string extension = ".ies";
  if (chosenName.size() >= extension.size() &&
      chosenName.compare(chosenName.size() - extension.size(), extension.size(), extension) == 0) {
    return chosenName;
  }
  return chosenName + extension;
}
