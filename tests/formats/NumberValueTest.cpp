// The numbers of a file read to the double a correctly rounded conversion
// gives, on either side of the limits of the exact one-pass reading (2^53,
// 19 digits, 10^22), by the strict reader and by the curve reader alike.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/IesReader.h"
#include "formats/DecimalFastPath.h"
#include "formats/StrictNumber.h"

namespace {

double Converted(std::string text) {
  // from_chars takes no "+".
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc()) << text;
  return value;
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(NumberValue, BothReadersGiveTheCorrectlyRoundedDouble) {
  const char* const texts[] = {
      "0", "-0", "+0", "0.0", "-0.000", "7", "+7", "-7", ".5", "5.", "-.25", "1186.69", "0.000123456",
      "1.2e3", "1.2E+03", "12e-4", "-3.5e-2", "0.1", "0.2", "0.3", "2.675", "1e22", "1e-22", "1e23", "1e-23",
      "9.999999999999999e22", "123456789e-30", "4.35e20", "9007199254740992", "9007199254740993",
      "9007199254740995", "-9007199254740993", "900719925474099.3", "1234567890123456789",
      "12345678901234567890", "0.00000000000000000001", "00000000000000000000000001",
      "1.7976931348623157e308", "2.2250738585072014e-308", "4.9e-324", "1e0000", "1e00022", "5e-0",
  };
  for (const char* text : texts) {
    const double expected = Converted(text);
    const std::optional<double> strict = StrictNumber(text);
    ASSERT_TRUE(strict) << text;
    EXPECT_EQ(Bits(*strict), Bits(expected)) << text;
    EXPECT_EQ(Bits(IesNumberValue(text)), Bits(expected)) << text;
    if (const std::optional<double> exact = ExactDecimalValue(text)) {
      EXPECT_EQ(Bits(*exact), Bits(expected)) << text;
    }
  }
}

TEST(NumberValue, TheExactReadingTakesOnlyWholeNumbersOfItsForm) {
  for (const char* text : {"", "+", "-", ".", "e5", ".e5", "1e", "1e+", "1.2.3", "1 ", " 1", "1x", "--1", "1e5.0",
                           "0x10", "inf", "nan", "1,5"}) {
    EXPECT_FALSE(ExactDecimalValue(text)) << '"' << text << '"';
    EXPECT_FALSE(StrictNumber(text)) << '"' << text << '"';
  }
  // Beyond its limits it declines, and the full readers still read them.
  for (const char* text : {"9007199254740993", "12345678901234567890", "1e23", "1e-23", "1e00000"}) {
    EXPECT_FALSE(ExactDecimalValue(text)) << text;
  }
}

}  // namespace
