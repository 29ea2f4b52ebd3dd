// The numbers of a file read to the double a correctly rounded conversion
// gives, on either side of the limits of the exact one-pass reading (2^53,
// 19 digits, 10^22), by the strict reader and by the curve reader alike.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include "formats/EulumdatPhotometry.h"
#include "formats/EulumdatReader.h"
#include "formats/IesReader.h"
#include "formats/PhotometricError.h"
#include "formats/SmallFiles.h"
#include "formats/TableFile.h"
#include "model/DecimalNumber.h"
#include "model/LuminaireInfo.h"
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
    const DecimalNumber number = ReadDecimal(text);
    EXPECT_EQ(number.length, std::string_view(text).size()) << text;
    EXPECT_EQ(Bits(number.value), Bits(expected)) << text;
  }
}

// Where a number ends: the longest number at the start of the text, an
// exponent letter without digits left out; and which numbers the one-pass
// exact reading takes (few digits, a power of ten up to 10^22).
TEST(NumberValue, TheLongestNumberAtTheStartAndWhetherItWasExact) {
  struct Case {
    const char* text;
    DecimalPoint points;
    std::size_t length, digits;
    bool point, exponent, exact;
  };
  constexpr DecimalPoint kDot = DecimalPoint::Dot;
  constexpr DecimalPoint kComma = DecimalPoint::DotOrComma;
  const Case cases[] = {
      // text             points  length digits point  exponent exact
      {"", kDot, 0, 0, false, false, false},
      {"+", kDot, 1, 0, false, false, false},
      {"--1", kDot, 1, 0, false, false, false},
      {".", kDot, 1, 0, true, false, false},
      {"E5", kDot, 2, 0, false, true, false},
      {"-.e-5x", kDot, 5, 0, true, true, false},
      {"1e", kDot, 1, 1, false, false, true},
      {"1e+", kDot, 1, 1, false, false, true},
      {"1e5.0", kDot, 3, 1, false, true, true},
      {"1.2.3", kDot, 3, 2, true, false, true},
      {"1 ", kDot, 1, 1, false, false, true},
      {" 1", kDot, 0, 0, false, false, false},
      {"0x10", kDot, 1, 1, false, false, true},
      {"inf", kDot, 0, 0, false, false, false},
      {"1,5", kDot, 1, 1, false, false, true},
      {"1,5", kComma, 3, 2, true, false, true},
      {"1,5.0", kComma, 3, 2, true, false, true},
      {"1186.69", kDot, 7, 6, true, false, true},
      {"1e22", kDot, 4, 1, false, true, true},
      {"1e-22", kDot, 5, 1, false, true, true},
      {"9007199254740992", kDot, 16, 16, false, false, true},
      // Beyond the exact reading's limits: 2^53 passed, 20 digits, a power
      // past 10^22, a fifth exponent digit.
      {"9007199254740993", kDot, 16, 16, false, false, false},
      {"0000000000000000001", kDot, 19, 19, false, false, true},
      {"00000000000000000001", kDot, 20, 20, false, false, false},
      {"1234567890123456789", kDot, 19, 19, false, false, false},
      {"1e23", kDot, 4, 1, false, true, false},
      {"1e-23", kDot, 5, 1, false, true, false},
      {"1e00000", kDot, 7, 1, false, true, false},
      {"0.1e-21", kDot, 7, 2, true, true, true},
      {"0.1e-22", kDot, 7, 2, true, true, false},
  };
  for (const Case& c : cases) {
    const DecimalNumber number = ReadDecimal(c.text, c.points);
    EXPECT_EQ(number.length, c.length) << '"' << c.text << '"';
    EXPECT_EQ(number.digits, c.digits) << '"' << c.text << '"';
    EXPECT_EQ(number.point, c.point) << '"' << c.text << '"';
    EXPECT_EQ(number.exponent, c.exponent) << '"' << c.text << '"';
    EXPECT_EQ(number.exact, c.exact) << '"' << c.text << '"';
  }
}

}  // namespace

// What each reader of numbers takes, and the value it gives, where their
// rules differ. The columns: the strict readers' number (LM-63), the curve
// reader's (LM-63 by position), a EULUMDAT field as the strict reader and as
// the curve reader read it (the tilt, line 25, which neither bounds), a
// table's number with "." only and with a decimal comma, and the input
// watts as a user types them.
namespace {

struct Read {
  enum Kind { Refused, Number, Nothing } kind;
  double value;
};
constexpr Read R{Read::Refused, 0};
constexpr Read N(double value) { return {Read::Number, value}; }
constexpr Read kNone{Read::Nothing, 0};  // taken, and no number: the watts left unset

struct Row {
  std::string text;
  Read strict, curve, ldtStrict, ldtCurve, table, tableComma, watts;
};

std::string Described(const Read& read) {
  if (read.kind == Read::Refused) return "refused";
  if (read.kind == Read::Nothing) return "nothing";
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.17g", read.value);
  return std::string(shown) + " (bits " + std::to_string(Bits(read.value)) + ")";
}

void ExpectRead(const char* reader, const std::string& text, const Read& expected, const Read& got) {
  const bool same = expected.kind == got.kind && (expected.kind != Read::Number || Bits(expected.value) == Bits(got.value));
  EXPECT_TRUE(same) << reader << " of \"" << text << "\": expected " << Described(expected) << ", got "
                    << Described(got);
}

Read Optional(const std::optional<double>& value) { return value ? N(*value) : R; }

Read CurveRead(const std::string& text) {
  try {
    return N(IesNumberValue(text));
  } catch (const EInOutError&) {
    return R;
  }
}

std::string EulumdatWithTilt(const std::string& text) {
  std::vector<std::string> lines = EulumdatLines();
  lines[24] = text;  // line 25
  return Joined(lines);
}

Read LdtStrictRead(const std::string& text) {
  try {
    return N(ReadEulumdatPhotometry(EulumdatWithTilt(text)).eulumdat->tiltDeg);
  } catch (const EPhotometricFile&) {
    return R;
  }
}

// The curve reader keeps no tilt: taken or refused is all it tells.
Read LdtCurveRead(const std::string& text, const Read& value) {
  try {
    ParseEulumdatCurve(EulumdatWithTilt(text));
    return value;
  } catch (const EInOutError&) {
    return R;
  }
}

Read WattsRead(const std::string& text) {
  std::optional<double> watts = -1.0;
  if (!ParseInputWatts(text, watts)) return R;
  return watts ? N(*watts) : kNone;
}

constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kLargest = std::numeric_limits<double>::max();
// The largest subnormal double: (2^52 - 1) * 2^-1074.
const double kLargestSubnormal = std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF});

TEST(NumberValue, EachReaderKeepsItsOwnRules) {
  const std::string zeros400(400, '0');
  const Row rows[] = {
      // text              strict     curve      ldtStrict  ldtCurve   table      comma      watts
      {"5", N(5), N(5), N(5), N(5), N(5), N(5), N(5)},
      // A leading "+": only the watts refuse a sign.
      {"+5", N(5), N(5), N(5), N(5), N(5), N(5), R},
      {"-5", N(-5), N(-5), N(-5), N(-5), N(-5), N(-5), R},
      {"-0", N(-0.0), N(-0.0), N(-0.0), N(-0.0), N(-0.0), N(-0.0), R},
      // Digits on one side of the point are enough.
      {".5", N(0.5), N(0.5), N(0.5), N(0.5), N(0.5), N(0.5), N(0.5)},
      {"5.", N(5), N(5), N(5), N(5), N(5), N(5), N(5)},
      {"-.25", N(-0.25), N(-0.25), N(-0.25), N(-0.25), N(-0.25), N(-0.25), R},
      // No digit at all: the curve reader alone reads a point or an
      // exponent without digits as 0 (positive, whatever the sign).
      {".", R, N(0), R, R, R, R, R},
      {"-.", R, N(0), R, R, R, R, R},
      {"E5", R, N(0), R, R, R, R, R},
      {"-E5", R, N(0), R, R, R, R, R},
      {".e-3", R, N(0), R, R, R, R, R},
      {"+", R, R, R, R, R, R, R},
      {"-", R, R, R, R, R, R, R},
      // An exponent letter needs digits.
      {"1e", R, R, R, R, R, R, R},
      {"1E+", R, R, R, R, R, R, R},
      {"1e+5", N(1e5), N(1e5), N(1e5), N(1e5), N(1e5), N(1e5), N(1e5)},
      {"2.5E-1", N(0.25), N(0.25), N(0.25), N(0.25), N(0.25), N(0.25), N(0.25)},
      {"1e-00000000000000000000005", N(1e-5), N(1e-5), N(1e-5), N(1e-5), N(1e-5), N(1e-5), N(1e-5)},
      // No reader takes a "D" exponent, hexadecimal, infinities or NaN.
      {"1D3", R, R, R, R, R, R, R},
      {"1d3", R, R, R, R, R, R, R},
      {"0x10", R, R, R, R, R, R, R},
      {"0x1p3", R, R, R, R, R, R, R},
      {"inf", R, R, R, R, R, R, R},
      {"-Infinity", R, R, R, R, R, R, R},
      {"nan", R, R, R, R, R, R, R},
      {"1..5", R, R, R, R, R, R, R},
      {"--1", R, R, R, R, R, R, R},
      {"1e5.0", R, R, R, R, R, R, R},
      // Blanks around a number: the tokens of LM-63 hold none; a EULUMDAT
      // line, a table's field and the watts are trimmed (the watts of spaces
      // and tabs only). A blank inside a number ends none of them.
      {" 5", R, R, N(5), N(5), N(5), N(5), N(5)},
      {"5\t", R, R, N(5), N(5), N(5), N(5), N(5)},
      {"5\v", R, R, N(5), N(5), N(5), N(5), R},
      {"1 5", R, R, R, R, R, R, R},
      {"", R, R, R, R, R, R, kNone},
      {"  ", R, R, R, R, R, R, kNone},
      // The decimal comma: EULUMDAT fields take one in place of the point,
      // tables where they are read with it.
      {"1,5", R, R, N(1.5), N(1.5), R, N(1.5), R},
      {",5", R, R, N(0.5), N(0.5), R, N(0.5), R},
      {"-1,5e2", R, R, N(-150), N(-150), R, N(-150), R},
      {"1,5.0", R, R, R, R, R, R, R},
      {"1,,5", R, R, R, R, R, R, R},
      {"1.5", N(1.5), N(1.5), N(1.5), N(1.5), N(1.5), N(1.5), N(1.5)},
      // Beyond a double: too large is no number anywhere; too small reads
      // as 0 of its sign, but for the watts, which refuse it.
      {"1e400", R, R, R, R, R, R, R},
      {"-1e400", R, R, R, R, R, R, R},
      {"1.7976931348623159e308", R, R, R, R, R, R, R},
      {"1" + zeros400 + "e-5", R, R, R, R, R, R, R},
      {"1e-400", N(0), N(0), N(0), N(0), N(0), N(0), R},
      {"-1e-400", N(-0.0), N(-0.0), N(-0.0), N(-0.0), N(-0.0), N(-0.0), R},
      {"2e-324", N(0), N(0), N(0), N(0), N(0), N(0), R},
      // 401 digits after the point: the curve reader's EULUMDAT field takes
      // 64 bytes at the most.
      {"0." + zeros400 + "1", N(0), N(0), N(0), R, N(0), N(0), R},
      {"0e999999", N(0), N(0), N(0), N(0), N(0), N(0), N(0)},
      // The limits of a double, subnormals included.
      {"1.7976931348623157e308", N(kLargest), N(kLargest), N(kLargest), N(kLargest), N(kLargest), N(kLargest),
       N(kLargest)},
      {"3e-324", N(kTiny), N(kTiny), N(kTiny), N(kTiny), N(kTiny), N(kTiny), N(kTiny)},
      {"2.2250738585072009e-308", N(kLargestSubnormal), N(kLargestSubnormal), N(kLargestSubnormal),
       N(kLargestSubnormal), N(kLargestSubnormal), N(kLargestSubnormal), N(kLargestSubnormal)},
      // 17 significant digits and the nearest double: 0.1 is
      // 0x3FB999999999999A, whichever text of it is given.
      {"0.10000000000000001", N(0.1), N(0.1), N(0.1), N(0.1), N(0.1), N(0.1), N(0.1)},
      {"0.1", N(0.1), N(0.1), N(0.1), N(0.1), N(0.1), N(0.1), N(0.1)},
      {"0,1", R, R, N(0.1), N(0.1), R, N(0.1), R},
      // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2: to the even one.
      {"9007199254740993", N(9007199254740992.0), N(9007199254740992.0), N(9007199254740992.0),
       N(9007199254740992.0), N(9007199254740992.0), N(9007199254740992.0), N(9007199254740992.0)},
      {"12345678901234567", N(12345678901234568.0), N(12345678901234568.0), N(12345678901234568.0),
       N(12345678901234568.0), N(12345678901234568.0), N(12345678901234568.0), N(12345678901234568.0)},
  };
  ASSERT_EQ(Bits(0.1), std::uint64_t{0x3FB999999999999A});
  for (const Row& row : rows) {
    ExpectRead("strict", row.text, row.strict, Optional(StrictNumber(row.text)));
    ExpectRead("curve", row.text, row.curve, CurveRead(row.text));
    ExpectRead("EULUMDAT strict", row.text, row.ldtStrict, LdtStrictRead(row.text));
    ExpectRead("EULUMDAT curve", row.text, row.ldtCurve, LdtCurveRead(row.text, row.ldtCurve));
    ExpectRead("table", row.text, row.table, Optional(TableNumberValue(row.text, false)));
    ExpectRead("table with comma", row.text, row.tableComma, Optional(TableNumberValue(row.text, true)));
    ExpectRead("watts", row.text, row.watts, WattsRead(row.text));
  }
}

}  // namespace
