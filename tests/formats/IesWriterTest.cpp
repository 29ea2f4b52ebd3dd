// The saved file's bytes: the fixed layout, the 23-character real text and
// the name rule.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "formats/CrLfLines.h"
#include "formats/IesWriter.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The candela entry for angle n (0..90), without its trailing space.
std::string CandelaEntry(const std::vector<std::string>& lines, int n) {
  return lines.at(static_cast<std::size_t>(16 + n / 5)).substr(static_cast<std::size_t>(n % 5) * 24, 23);
}

TEST(IesWriter, FlatCurveGivesTheGoldenFile) {
  const std::string golden = ReadBytes(PROJECT1_TEST_DATA "/flat-curve.ies");
  ASSERT_EQ(golden.size(), 2860u);
  EXPECT_EQ(FormatIesFile(Curve{}), golden);
}

TEST(IesWriter, LayoutHoldsForAnyCurve) {
  Curve curve{};
  for (int n = 0; n < kCurveSamples; ++n) curve[static_cast<std::size_t>(n)] = -6.9 + 0.4 * n;
  curve[7] = std::numeric_limits<double>::infinity();
  curve[8] = -std::numeric_limits<double>::infinity();
  curve[9] = std::numeric_limits<double>::quiet_NaN();
  curve[10] = 11000.0;  // beyond a double, within the long double's range
  curve[90] = 29.0;

  const std::string text = FormatIesFile(curve);
  EXPECT_EQ(text.size(), kIesFileSize);
  const std::vector<std::string> lines = CrLfLines(text);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], "IESNA:");
  EXPECT_EQ(lines[1], "TILT=NONE");
  EXPECT_EQ(lines[2], "1 853.00 1 91 1 1 2 -0.090 0.000 0.000");
  EXPECT_EQ(lines[3], "1.0 1.0 75.00");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "0.00 1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.00 ");
  EXPECT_EQ(lines[13], "80.00 81.00 82.00 83.00 84.00 85.00 86.00 87.00 88.00 89.00 ");
  EXPECT_EQ(lines[14], "90.00 ");
  EXPECT_EQ(lines[15], "0.00");
  for (std::size_t line = 16; line < 34; ++line) EXPECT_EQ(lines[line].size(), 5u * 24) << line + 1;
  EXPECT_EQ(lines[34].size(), 24u);
  for (std::size_t line = 16; line < 35; ++line) EXPECT_EQ(lines[line].back(), ' ') << line + 1;

  EXPECT_EQ(CandelaEntry(lines, 0), " 1.00778542904851E-0003");
  EXPECT_EQ(CandelaEntry(lines, 7), "                   +Inf");
  EXPECT_EQ(CandelaEntry(lines, 8), " 0.00000000000000E+0000");
  EXPECT_EQ(CandelaEntry(lines, 9), "                    Nan");
  EXPECT_EQ(CandelaEntry(lines, 10).substr(17), "E+4777");
  EXPECT_EQ(CandelaEntry(lines, 90), " 3.93133429714404E+0012");
}

// The intensities of curve values, read back from their places in the file.
TEST(IesWriter, IntensitiesAreTheExponentialsRoundedTo15Digits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, " 1.00000000000000E+0000"},
      {2.5, " 1.21824939607035E+0001"},
      {1.0, " 2.71828182845905E+0000"},
      {29.0, " 3.93133429714404E+0012"},
      {-6.9, " 1.00778542904851E-0003"},
      {std::log(853.0), " 8.53000000000000E+0002"},
      // Here e^x in double precision falls on the other side of the
      // rounding; the file has the digits of the true value.
      {1.6, " 4.95303242439512E+0000"},
      {4.1, " 6.03402875973619E+0001"},
  };
  Curve curve{};
  for (std::size_t i = 0; i < std::size(cases); ++i) curve[i * 11] = cases[i].value;
  const std::vector<std::string> lines = CrLfLines(FormatIesFile(curve));
  ASSERT_EQ(lines.size(), 35u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(CandelaEntry(lines, static_cast<int>(i * 11)), cases[i].text) << "value " << cases[i].value;
  }
}

TEST(IesWriter, RealText) {
  struct Case {
    long double value;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.5, " 5.00000000000000E-0001"},
      {853, " 8.53000000000000E+0002"},
      {1000, " 1.00000000000000E+0003"},
      {12.5, " 1.25000000000000E+0001"},
      {0.1, " 1.00000000000000E-0001"},
      {-853, "-8.53000000000000E+0002"},
      {0.0, " 0.00000000000000E+0000"},
      // The sign position shows the sign bit, also of a zero.
      {-0.0, "-0.00000000000000E+0000"},
      // A half at the sixteenth digit (exactly representable) goes up, away
      // from zero, not to the even neighbour.
      {123456789012344.5, " 1.23456789012345E+0014"},
      {-123456789012344.5, "-1.23456789012345E+0014"},
      // Exactly 2.42107249376944499985...: just below the half. Rounding to
      // 17 digits first would make it a half and round it up.
      {2.421072493769445, " 2.42107249376944E+0000"},
      // Exactly 9.99999999999999644...: the carry makes a new leading digit.
      {9.999999999999996, " 1.00000000000000E+0001"},
      {-9.999999999999996, "-1.00000000000000E+0001"},
      // Exactly 9.99999999999999467...: stays below.
      {9.999999999999995, " 9.99999999999999E+0000"},
      {1e300, " 1.00000000000000E+0300"},
      {5e-324, " 4.94065645841247E-0324"},  // the smallest double, 4.940656458412465...
      {inf, "                   +Inf"},
      {-inf, "                   -Inf"},
      {std::numeric_limits<double>::quiet_NaN(), "                    Nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "                    Nan"},
  };
  for (const Case& c : cases) {
    const std::string text = FormatIesReal(c.value);
    EXPECT_EQ(text, c.text) << "value " << static_cast<double>(c.value);
    EXPECT_EQ(text.size(), kIesRealWidth);
  }
  // The long double's own range: four exponent digits always suffice.
  EXPECT_EQ(FormatIesReal(std::numeric_limits<long double>::max()).size(), kIesRealWidth);
  EXPECT_EQ(FormatIesReal(std::numeric_limits<long double>::denorm_min()).substr(17), "E-4951");
}

TEST(IesWriter, NameRuleComparesTheLastFourBytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/user/lamp", "/home/user/lamp.ies"},
      {"/home/user/lamp.ies", "/home/user/lamp.ies"},
      {"/home/user/lamp.IES", "/home/user/lamp.IES.ies"},
      {"/home/user/lamp.Ies", "/home/user/lamp.Ies.ies"},
      {"/home/user/lamp.txt", "/home/user/lamp.txt.ies"},
      {"/home/user/lamp.ies ", "/home/user/lamp.ies .ies"},
      {"/home/user/lamp.iesx", "/home/user/lamp.iesx.ies"},
      {"/home/a.ies/lamp", "/home/a.ies/lamp.ies"},
      {".ies", ".ies"},
      {"ies", "ies.ies"},
      {"abc", "abc.ies"},
      {"a", "a.ies"},
      {"", ".ies"},
      {"Leuchte-\xc3\xa4.ies", "Leuchte-\xc3\xa4.ies"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(IesFileName(chosen), saved) << '"' << chosen << '"';
}

}  // namespace
