/*
 * Checks the LM-63 reader from a single number up to whole files on disk. IesNumberValue reads one
 * number, ParseIesCurve turns a file's bytes into a Curve whose entries 0 to 90 hold the logarithm
 * of the intensity at each whole degree, and ReadFileNamed loads a named file. Helpers build the
 * inputs: kHeader and PositionalFile give files read by position, and Lm63::Bytes gives files with
 * planes, a multiplier and tilt data. Expected curves come from Flat, from Logs or from parsing a
 * simpler file, and ParseError turns a thrown EInOutError into a value whose code and message each
 * test checks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/IesReader.h"
#include "formats/FileReading.h"
#include "platform/FileRead.h"
#include "platform/InOutError.h"
#include "formats/ReaderTestSupport.h"
#include "support/TempFolder.h"

namespace {

using namespace std::string_literals;

// Every number, the last one too, is followed by a blank, so a joined list can go straight before
// a line end or another list without two numbers running together.
std::string Join(const std::vector<double>& numbers) {
  std::string text;
  for (const double number : numbers) text += Text(number) + " ";
  return text;
}

// The thirteen header numbers of a file read by position: one plane, no
// multiplier.
const std::string kHeader = "1 1000 1 1 1 1 2 0 0 0\r\n1.0 1.0 20\r\n";

// A file laid out as the tool writes it, with the given vertical angles
// and candela values.
std::string PositionalFile(const std::vector<double>& angles, const std::vector<double>& candela) {
  // The lone 0 between the angle list and the candela list is the single horizontal angle; read by
  // position, a 0 after the first vertical angle is what ends the angles, as the negative zero and
  // declared counts cases below show.
  return "IESNA:\r\nTILT=NONE\r\n" + kHeader + Join(angles) + "\r\n0\r\n" + Join(candela) + "\r\n";
}

// After the tilt line: the header, a single vertical angle 0, the
// horizontal angle 0 and a candela value of 250.
const std::string kBody = kHeader + "0\r\n0\r\n250\r\n";

// The floor of 0.001 matches the reader's own, so Flat(0) and Flat(-5) both put ln 0.001, about
// -6.908, in every entry.
Curve Flat(double candela) {
  Curve curve;
  curve.fill(std::log(std::max(candela, 0.001)));
  return curve;
}

// Callers assert that the result holds an error before reading its code and message.
std::optional<EInOutError> ParseError(const std::string& bytes) {
  return ParseErrorOf([](const std::string& b) { return ParseIesCurve(b); }, bytes);
}

// A printable form of a case's bytes for failure messages.
std::string Shown(const std::string& bytes) {
  // Only the first 80 bytes are shown; bytes from 32 to 126 stay as they are and any other is
  // written as \x and its decimal value, so byte 26 shows as \x26 and byte 127 as \x127.
  std::string shown;
  for (const char c : bytes.substr(0, 80)) {
    // The cast makes bytes above 127 compare as 128 to 255; a signed char would give negative
    // values, which would be shown as negative numbers.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) shown += c; else shown += "\\x" + std::to_string(byte);
  }
  return shown;
}

// --- Numbers ---------------------------------------------------------------

TEST(IesNumber, WellFormedTextsReadAsTheNearestDouble) {
  // Accepted forms are an optional sign, digits with at most one point, then an optional E or e
  // with an optional sign and at least one digit. The digits before the exponent may be missing,
  // so ".", "E5" and "-.E+2" read as 0. Values round to the nearest double with ties to even, and
  // values too small for a double round to 0 rather than fail.
  const std::pair<std::string, double> cases[] = {
      {"0", 0.0},
      {"250", 250.0},
      {"+250", 250.0},
      {"-250", -250.0},
      {"0250", 250.0},
      {"250.", 250.0},
      {".25e3", 250.0},
      {"+.25E+003", 250.0},
      {"2.5e2", 250.0},
      {"25000e-2", 250.0},
      {"-1.5E-3", -0.0015},
      {".", 0.0},
      {"-.", 0.0},
      {"+.", 0.0},
      {"E5", 0.0},
      {"e-7", 0.0},
      {"-.E+2", 0.0},
      {"0.1", 0.1},
      {"2.5000000000000001", 2.5},
      {"0.30000000000000004", 0.30000000000000004},
      {"9007199254740993", 9007199254740992.0},  // a tie, to the even neighbour
      {"1" + std::string(63, '0'), 1e63},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
      // Too small for a double: rounded to the nearest, which is 0.
      {"2.4703282292062327e-324", 0.0},
      {"1e-400", 0.0},
      {"-0.0000001e-99999999999999999999", 0.0},
      {"0e999999999999", 0.0},
  };
  for (const auto& [text, value] : cases) {
    // EXPECT_EQ compares exactly, so each case pins the correctly rounded double, not merely a
    // close one; 9007199254740993 lies halfway between 2^53 and 2^53 + 2 and must land on 2^53.
    EXPECT_EQ(IesNumberValue(text), value) << text;
  }
}

TEST(IesNumber, AnyOtherTextIsInvalidNumericInput) {
  // Each text breaks one rule: a sign or exponent with no digits after it, a comma, a second point
  // or exponent, letters such as those of hexadecimal or infinity words, a byte of 127 or above,
  // or a value that rounds past the largest double, as 1.7976931348623159e308 does.
  const std::string cases[] = {
      "+", "-", "e", "E+", "1e", "1e+", "1E-", "1,5", ",", "1.2.3", "1..", "0x10", "inf", "nan",
      "Infinity", "12a", "a", "1+2", "--1", "+-1", "1e5.5", "1e1e1", "\x7f", "\xc3\xa9", "1\x80",
      // Beyond the range of a double.
      "1e400", "-1.8e308", "1.7976931348623159e308", "1" + std::string(63, '0') + "e300",
  };
  // Only EInOutError is caught, so any other exception type escapes and fails the test by itself;
  // a call that returns is reported with its text shown printably.
  for (const std::string& text : cases) {
    try {
      IesNumberValue(text);
      ADD_FAILURE() << Shown(text) << " was read";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode, kErrorInvalidNumericInput) << Shown(text);
      EXPECT_STREQ(error.what(), "Invalid numeric input") << Shown(text);
    }
  }
}

// Files whose bytes after a "TILT=NONE" line give a flat curve.
struct FlatCase {
  // afterTilt is appended after a "TILT=NONE" line ending in CR LF; candela is the intensity the
  // flat result must have at every degree.
  std::string name, afterTilt;
  double candela;
};

void ExpectFlat(std::initializer_list<FlatCase> cases) {
  for (const FlatCase& c : cases) {
    ExpectCurve(ParseIesCurve("TILT=NONE\r\n" + c.afterTilt), Flat(c.candela), c.name);
  }
}

// Numbers are taken out of the bytes after the tilt line: blanks and
// control bytes skipped across lines, runs of at most 64 bytes, the end of
// the data or a byte 26 reading as 0.
TEST(IesNumbers, AreScannedAcrossAnyBlanksAndLines) {
  // In the cut candela case the run is 61 zeros and "2505", 65 bytes: the first 64 give 250 and
  // the leftover "5" comes after the last value read, so the curve stays flat at 250. Literals
  // with the s suffix keep their NUL bytes, which count as blanks.
  ExpectFlat({
      {"one a line", "1\n1000\n1\n1\n1\n1\n2\n0\n0\n0\n1\n1\n1\n0\n0\n250\n", 250},
      {"control bytes and empty lines",
       "\x01\t1 1000\x1f" "1\v1\f1\r1 2\0 0 0 0\n\n\n\r\n1 1 1\x7 \r\r\r\n\n0 0 250"s, 250},
      {"no line end at the end", kHeader + "0 0 250", 250},
      // The first vertical angle is 62 zeros and "10"; the byte after them
      // is read as the next number, the horizontal angle 0.
      {"a run cut after 64 bytes", kHeader + std::string(62, '0') + "10" + "0 250", 250},
      {"a cut candela value", kHeader + "0 0 " + std::string(61, '0') + "2505", 250},
      {"nothing after byte 26 is read", kHeader + "0 0 250\x1a" + "1,5 junk", 250},
      {"negative zero ends the angles", kHeader + "0 -0 250", 250},
  });
}

// Each case has one bad number in a different place: the candela value, a byte 127 before it, the
// last header number, or an angle spelt with the letter O; none is skipped.
TEST(IesNumbers, AMalformedNumberAnywhereStopsTheLoad) {
  const std::string cases[] = {
      kHeader + "0 0 250,5",    // a decimal comma
      kHeader + "0 0 \x7f" "250",  // byte 127 is not a blank
      "1 1000 1 1 1 1 2 0 0 abc\r\n1 1 1\r\n0 0 250",
      kHeader + "0 10 20 1O 0",  // a letter O among the angles
      kHeader + "0 0 2.5e400",
  };
  for (const std::string& afterTilt : cases) {
    const std::optional<EInOutError> error = ParseError("IESNA:\r\nTILT=NONE\r\n" + afterTilt);
    ASSERT_TRUE(error) << Shown(afterTilt);
    EXPECT_EQ(error->ErrorCode, kErrorInvalidNumericInput);
    EXPECT_STREQ(error->what(), "Invalid numeric input");
  }
}

// --- The tilt line -----------------------------------------------------------

TEST(IesTiltLine, IsTheFirstLineThatBeginsWithTiltEquals) {
  struct Case {
    std::string name, bytes;
    std::optional<double> candela;  // nullopt: no tilt line
  };
  // These cases pin that only line feeds end lines, a carriage return anywhere in a line is passed
  // over, the line must begin with upper-case "TILT=", byte 26 ends a line's text but the next
  // line is still looked at, and "TILT=" inside another line such as "[MORE] TILT=NONE" does not
  // count.
  const Case cases[] = {
      {"the tool's layout", "IESNA:\r\nTILT=NONE\r\n" + kBody, 250},
      {"line feeds alone", "IESNA:\nTILT=NONE\n" + kBody, 250},
      {"keyword lines before it",
       "IESNA:LM-63-2002\r\n[TEST] 1234\r\n[MANUFAC] Generic\r\n[MORE] TILT=NONE\r\nTILT=NONE\r\n" + kBody, 250},
      {"the rest of the line is ignored", "TILT=lamp.tlt 1 2 3\r\n" + kBody, 250},
      {"lower case", "tilt=NONE\r\n" + kBody, std::nullopt},
      {"a leading blank", " TILT=NONE\r\n" + kBody, std::nullopt},
      {"lower case, then the tilt line", "tilt=NONE\r\nTILT=NONE\r\n" + kBody, 250},
      {"a carriage return in the middle", "TI\rLT=NONE\r\n" + kBody, 250},
      {"a carriage return first", "\rTILT=NONE\r\n" + kBody, 250},
      {"carriage returns alone do not end lines", "IESNA:\rTILT=NONE\r" + kBody, std::nullopt},
      {"byte 26 ends the text", "TI\x1aLT=NONE\r\n" + kBody, std::nullopt},
      {"byte 26 ends the text, the next line is the tilt line", "TI\x1aLT=NONE\r\nTILT=NONE\r\n" + kBody, 250},
      {"byte 26 after TILT= ends only its line", "TILT=\x1aNONE\r\n" + kBody, 250},
      {"byte 26 before the tilt line", "IESNA:\x1a\r\nTILT=NONE\r\n" + kBody, 250},
      {"an empty file", "", std::nullopt},
      {"no tilt line", "IESNA:\r\n[TEST] 1\r\n" + kBody, std::nullopt},
  };
  // A case with a candela value must read as that flat curve; one without must fail with the
  // no-tilt-line code and message.
  for (const Case& c : cases) {
    if (c.candela) {
      ExpectCurve(ParseIesCurve(c.bytes), Flat(*c.candela), c.name);
    } else {
      const std::optional<EInOutError> error = ParseError(c.bytes);
      ASSERT_TRUE(error) << c.name;
      EXPECT_EQ(error->ErrorCode, kErrorNoTiltLine) << c.name;
      EXPECT_STREQ(error->what(), "Not an IES file: no TILT= line") << c.name;
    }
  }
}

// --- Angles, candela values and resampling -----------------------------------

std::vector<double> Logs(const std::vector<double>& candela) {
  std::vector<double> logs;
  for (const double c : candela) logs.push_back(std::log(c));
  return logs;
}

// Candela values are 100 times 1.5 to the power k mod 7, plus k, so neighbouring segments have
// different slopes and a wrong choice of segment shows; the checks use logarithms, since the curve
// interpolates them.
TEST(IesResampling, NineteenAnglesInFiveDegreeSteps) {
  std::vector<double> angles, candela;
  for (int k = 0; k <= 18; ++k) {
    angles.push_back(5.0 * k);
    candela.push_back(100.0 * std::pow(1.5, k % 7) + k);
  }
  const std::vector<double> v = Logs(candela);
  const Curve curve = ParseIesCurve(PositionalFile(angles, candela));
  EXPECT_DOUBLE_EQ(curve[0], v[0]);
  // Degree 2 lies 2/5 of the way from angle 0 to angle 5, so it takes v0 plus 0.4 times the
  // difference.
  EXPECT_DOUBLE_EQ(curve[2], (v[1] - v[0]) * 0.4 + v[0]);
  EXPECT_DOUBLE_EQ(curve[5], v[1]);
  for (int i = 0; i <= 90; ++i) {
    // Degree 5k belongs to the segment ending there, so i = 5 uses k = 0 with fraction 1 and gives
    // v1, and i = 7 uses k = 1 with fraction (7 - 5) / 5 = 0.4.
    const int k = i == 0 ? 0 : (i - 1) / 5;  // the segment from 5k to 5k + 5
    EXPECT_NEAR(curve[i], (v[k + 1] - v[k]) * ((i - 5.0 * k) / 5.0) + v[k], 1e-12) << i;
  }
  EXPECT_DOUBLE_EQ(curve[90], v[18]);
}

// The angles start at 10 with 1800 cd and fall by 200 cd per 10 degrees.
TEST(IesResampling, DegreesUpToTheFirstAngleTakeItsValue) {
  std::vector<double> angles, candela;
  for (int a = 10; a <= 90; a += 10) {
    angles.push_back(a);
    candela.push_back(2000.0 - 20 * a);
  }
  const Curve curve = ParseIesCurve(PositionalFile(angles, candela));
  // Degrees 0 to 10 must equal ln 1800 exactly, so the value below the first angle is copied, not
  // extrapolated.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(curve[i], std::log(1800.0)) << i;
  // Degree 15 is the mean of the two logarithms, the log of the geometric mean of 1600 and 1800,
  // about ln 1697, not ln 1700.
  EXPECT_DOUBLE_EQ(curve[15], (std::log(1600.0) + std::log(1800.0)) / 2);
}

TEST(IesResampling, BeyondTheLastAngleTheLineThroughTheLastTwoGoesOn) {
  std::vector<double> angles, candela;
  for (int a = 0; a <= 60; ++a) {
    angles.push_back(a);
    candela.push_back(1000.0 - 10 * a);
  }
  const double v59 = std::log(410.0), v60 = std::log(400.0);
  const Curve curve = ParseIesCurve(PositionalFile(angles, candela));
  EXPECT_DOUBLE_EQ(curve[60], v60);
  // Past degree 60 each degree adds the last slope, ln 400 - ln 410, so degree 90 is 30 such steps
  // beyond ln 400, about ln 190.7.
  EXPECT_DOUBLE_EQ(curve[61], 2 * v60 - v59);
  EXPECT_DOUBLE_EQ(curve[75], v60 + 15 * (v60 - v59));
  EXPECT_DOUBLE_EQ(curve[90], v60 + 30 * (v60 - v59));
}

// With one angle every degree takes the single value, whether that angle is 0 or 30.
TEST(IesResampling, ASingleAngleGivesAFlatCurve) {
  ExpectCurve(ParseIesCurve(PositionalFile({30}, {42})), Flat(42), "angle 30");
  ExpectCurve(ParseIesCurve(PositionalFile({0}, {42})), Flat(42), "angle 0");
}

// 0.0005, 0 and -5 all fall below the floor and read as 0.001, so every sample is ln 0.001 and the
// whole curve is flat at kLnThousandth.
TEST(IesResampling, IntensitiesBelowAThousandthReadAsAThousandth) {
  const Curve curve = ParseIesCurve(PositionalFile({0, 30, 60, 90}, {0.001, 0.0005, 0, -5}));
  for (int i = 0; i <= 90; ++i) EXPECT_DOUBLE_EQ(curve[i], kLnThousandth) << i;
}

// Angles 0.1 to 99.9 in tenths make 999; angles past 90 are accepted.
TEST(IesResampling, AtMost999VerticalAnglesBeforeTheHorizontalAngle) {
  std::vector<double> angles;
  for (int k = 1; k <= 999; ++k) angles.push_back(k / 10.0);
  std::vector<double> candela(999, 7.0);
  ExpectCurve(ParseIesCurve(PositionalFile(angles, candela)), Flat(7), "999 angles");

  angles.push_back(100);
  // With a thousandth angle the count error is what is reported, although the candela list is then
  // one value short.
  const std::optional<EInOutError> error = ParseError(PositionalFile(angles, candela));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ErrorCode, kErrorAngleCount);
  EXPECT_STREQ(error->what(), "More than 999 vertical angles");
}

// --- Files read by their header ----------------------------------------------

struct Lm63 {
  // The vectors are moved in, and the counts written into the header come from their sizes, so a
  // test changes a count by changing its vector.
  Lm63(std::vector<double> verticalAngles, std::vector<double> horizontalAngles,
       std::vector<std::vector<double>> candelaPlanes)
      : vertical(std::move(verticalAngles)), horizontal(std::move(horizontalAngles)), planes(std::move(candelaPlanes)) {}

  std::vector<double> vertical;
  std::vector<double> horizontal;
  std::vector<std::vector<double>> planes;  // candela values, one plane per horizontal angle
  // Kept as text so a test can write forms such as "0.5" or "1E-6" exactly as they appear in the
  // header.
  std::string multiplier = "1";
  std::string tilt = "TILT=NONE";
  // Written right after the tilt line and before the header, so it must carry its own line ends.
  std::string tiltData;

  // Lays out an LM-63-2002 identification line, one keyword line, the tilt line and tiltData, then
  // a header whose sixth number, the photometric type, is 1, the second header line, the vertical
  // and horizontal angles and one line per plane.
  std::string Bytes() const {
    std::string text = "IESNA:LM-63-2002\r\n[TEST] 1\r\n" + tilt + "\r\n" + tiltData;
    text += "1 1000 " + multiplier + " " + std::to_string(vertical.size()) + " " +
            std::to_string(horizontal.size()) + " 1 2 0.1 0.1 0\r\n1.0 1.0 20\r\n";
    text += Join(vertical) + "\r\n" + Join(horizontal) + "\r\n";
    for (const std::vector<double>& plane : planes) text += Join(plane) + "\r\n";
    return text;
  }
};

const std::vector<double> kVertical = {0, 30, 60, 90};
const std::vector<double> kPlane = {1000, 800, 300, 20};

// Equal planes must average to that plane whatever their spacing, so five planes, and two planes
// 180 degrees apart, both match the single-plane file read by position.
TEST(IesHeader, SeveralEqualPlanesGiveThatPlane) {
  const Curve single = ParseIesCurve(PositionalFile(kVertical, kPlane));
  const Lm63 file(kVertical, {0, 22.5, 45, 67.5, 90}, {kPlane, kPlane, kPlane, kPlane, kPlane});
  ExpectCurve(ParseIesCurve(file.Bytes()), single, "five planes");
  const Lm63 twoPlanes(kVertical, {0, 180}, {kPlane, kPlane});
  ExpectCurve(ParseIesCurve(twoPlanes.Bytes()), single, "two planes");
}

// Each plane's span is half the gap to each neighbour: for 0, 30 and 90 that is 15, 15 + 30 = 45
// and 30 degrees, out of 90.
TEST(IesHeader, PlanesThatDifferGiveTheirMeanWeightedBySpan) {
  struct Case {
    std::string name;
    std::vector<double> horizontal;
    double mean;
  };
  const Case cases[] = {
      // Spans 15, 45 and 30 degrees.
      {"increasing", {0, 30, 90}, (15 * 100.0 + 45 * 200.0 + 30 * 400.0) / 90},
      {"not increasing: equal weights", {0, 90, 45}, (100.0 + 200.0 + 400.0) / 3},
      {"repeated angle: equal weights", {0, 0, 90}, (100.0 + 200.0 + 400.0) / 3},
  };
  for (const Case& c : cases) {
    const Lm63 file({0, 90}, c.horizontal, {{100, 100}, {200, 200}, {400, 400}});
    ExpectCurve(ParseIesCurve(file.Bytes()), Flat(c.mean), c.name);
  }
  // Weighted per vertical angle, then resampled.
  const Lm63 file({0, 90}, {0, 30, 90}, {{100, 10}, {200, 20}, {400, 1}});
  // The mean is taken of candela values before logarithms: at angle 0, (15·100 + 45·200 + 30·400)
  // / 90 = 22500 / 90 = 250, and the curve holds ln 250, not a mean of logarithms.
  const Curve curve = ParseIesCurve(file.Bytes());
  EXPECT_DOUBLE_EQ(curve[0], std::log(250.0));
  EXPECT_DOUBLE_EQ(curve[90], std::log((15 * 10.0 + 45 * 20.0 + 30 * 1.0) / 90));
}

// The multiplier must scale the values of both the one-plane and the two-plane file, giving the
// curve of a file that already holds the halved values.
TEST(IesHeader, TheMultiplierScalesEveryValue) {
  Lm63 file(kVertical, {0}, {kPlane});
  file.multiplier = "0.5";
  const Curve half = ParseIesCurve(PositionalFile(kVertical, {500, 400, 150, 10}));
  ExpectCurve(ParseIesCurve(file.Bytes()), half, "multiplier 0.5, one plane");
  file.horizontal = {0, 90};
  file.planes = {kPlane, kPlane};
  ExpectCurve(ParseIesCurve(file.Bytes()), half, "multiplier 0.5, two planes");
  // 1E-6 turns 1000 cd into 0.001 and every other value into less, so the whole curve sits at the
  // floor.
  file.multiplier = "1E-6";  // values below a thousandth after it
  ExpectCurve(ParseIesCurve(file.Bytes()), Flat(0.001), "multiplier 1E-6");
}

TEST(IesHeader, TiltDataAreSkipped) {
  const Curve expected = ParseIesCurve(PositionalFile(kVertical, kPlane));
  // A first number, a count of 7, then seven angles and seven factors; the factors must leave the
  // result unchanged.
  const std::string tiltData = "1\r\n7\r\n0 15 30 45 60 75 90\r\n1.0 0.95 0.94 0.90 0.88 0.87 0.94\r\n";
  // The tilt keyword must still be recognised with trailing blanks or a carriage return, the last
  // giving a line that ends in CR CR LF.
  for (const std::string tilt : {"TILT=INCLUDE", "TILT=INCLUDE  \t", "TILT=INCLUDE\r"}) {
    Lm63 file(kVertical, {0}, {kPlane});
    file.tilt = tilt;
    file.tiltData = tiltData;
    ExpectCurve(ParseIesCurve(file.Bytes()), expected, Shown(tilt));
  }
  Lm63 noPairs(kVertical, {0}, {kPlane});
  noPairs.tilt = "TILT=INCLUDE";
  // A count of 0 tilt angles leaves no angle or factor lines to skip.
  noPairs.tiltData = "1 0\r\n";
  ExpectCurve(ParseIesCurve(noPairs.Bytes()), expected, "no pairs");
  // Doubled values halved by the multiplier, with tilt data before the header, must again give the
  // single-plane result.
  Lm63 planes(kVertical, {0, 90}, {{2000, 1600, 600, 40}, {2000, 1600, 600, 40}});
  planes.tilt = "TILT=INCLUDE";
  planes.tiltData = tiltData;
  planes.multiplier = "0.5";
  ExpectCurve(ParseIesCurve(planes.Bytes()), expected, "planes and multiplier");
}

// The tool's own files and files in its layout are read by position: a
// multiplier that is not positive is not applied, a count of horizontal
// angles that is not a whole number of 2 or more plays no part.
TEST(IesHeader, OtherFilesAreReadByPosition) {
  // Read by position, the first vertical angle follows the thirteen header numbers and the next 0
  // ends the angles, so a declared 91 vertical angles does not make the reader look for 91.
  ExpectFlat({
      {"multiplier 1, one plane", "1 1000 1 1 1 1 2 0 0 0 1 1 1 0 0 250", 250},
      {"multiplier 0", "1 1000 0 1 1 1 2 0 0 0 1 1 1 0 0 250", 250},
      {"multiplier -2", "1 1000 -2 1 1 1 2 0 0 0 1 1 1 0 0 250", 250},
      {"2.5 horizontal angles", "1 1000 1 1 2.5 1 2 0 0 0 1 1 1 0 0 250", 250},
      // Declared counts play no part: the angles end at the first 0.
      {"declared counts ignored", "1 1000 1 91 1 1 2 0 0 0 1 1 1 0 0 250", 250},
  });
}

// A file whose numbers end before its last candela value is refused, read
// by position or by its header, rather than read with zeros for the rest.
TEST(IesData, FilesCutShortAreRefused) {
  // In the fifth case byte 26 ends the data before 250, so the candela value is missing; in the
  // last, the tilt count 1e300 is a whole number and is accepted, and the tilt values then run
  // past the end.
  const std::string cases[] = {
      "IESNA:\r\nTILT=NONE\r\n",
      "IESNA:\r\nTILT=",
      "TILT=NONE\r\n1 1000 1",
      "TILT=NONE\r\n" + kHeader + "0 0",
      "TILT=NONE\r\n" + kHeader + "0 0 \x1a 250",
      // By the header: the largest declared counts with nothing after them,
      // and the later planes' values missing.
      "TILT=NONE\r\n1 1000 1 999 100000 1 2 0 0 0 1 1 1\r\n",
      "TILT=NONE\r\n1 1000 1 2 4 1 2 0 0 0 1 1 1\r\n0 90\r\n0 30 60 90\r\n100 100\r\n",
      "TILT=NONE\r\n1 1000 1 2 4 1 2 0 0 0 1 1 1\r\n0 90\r\n0 30",
      "TILT=INCLUDE\r\n1 2 0 90 1 1\r\n1 1000 1 3",
      // Tilt data that run to the end of the file leave no header.
      "TILT=INCLUDE\r\n1 1e300 0 90 1 1",
  };
  // Every case must fail with the incomplete-data code and the shared message, not a numeric or
  // count error.
  for (const std::string& bytes : cases) {
    const std::optional<EInOutError> error = ParseError(bytes);
    ASSERT_TRUE(error) << Shown(bytes);
    EXPECT_EQ(error->ErrorCode, kErrorDataIncomplete) << Shown(bytes);
    EXPECT_STREQ(error->what(), kDataIncompleteMessage) << Shown(bytes);
  }
  // Complete files around them still read.
  ExpectFlat({{"by position", kHeader + "0 0 250", 250},
              {"by the header", "1 1000 1 2 2 1 2 0 0 0 1 1 1\r\n0 90\r\n0 90\r\n100 100 100 100\r\n", 100}});
}

TEST(IesHeader, DeclaredCountsOutOfRangeAreRefused) {
  const std::string vertical = "Invalid number of vertical angles: a whole number from 1 to 999 is needed";
  const std::string horizontal = "Invalid number of horizontal angles: a whole number from 1 to 100000 is needed";
  const std::string tilt = "Invalid number of tilt angles: a whole number of 0 or more is needed";
  // Each case also holds something the tests above read by the header: a multiplier of 0.5, two or
  // more horizontal angles, or tilt data. The count error comes even though the files stop right
  // after the header.
  const std::pair<std::string, std::string> cases[] = {
      {"TILT=NONE\r\n1 1000 1 0 2 1 2 0 0 0 1 1 1", vertical},
      {"TILT=NONE\r\n1 1000 1 1000 2 1 2 0 0 0 1 1 1", vertical},
      {"TILT=NONE\r\n1 1000 1 2.5 2 1 2 0 0 0 1 1 1", vertical},
      {"TILT=NONE\r\n1 1000 0.5 -1 1 1 2 0 0 0 1 1 1", vertical},
      {"TILT=NONE\r\n1 1000 1 10 100001 1 2 0 0 0 1 1 1", horizontal},
      {"TILT=NONE\r\n1 1000 1 10 1e300 1 2 0 0 0 1 1 1", horizontal},
      {"TILT=NONE\r\n1 1000 0.5 10 0 1 2 0 0 0 1 1 1", horizontal},
      {"TILT=NONE\r\n1 1000 0.5 10 1.5 1 2 0 0 0 1 1 1", horizontal},
      {"TILT=INCLUDE\r\n1 0\r\n1 1000 1 10 0 1 2 0 0 0 1 1 1", horizontal},
      {"TILT=INCLUDE\r\n1 -1\r\n", tilt},
      {"TILT=INCLUDE\r\n1 0.5\r\n", tilt},
  };
  for (const auto& [bytes, message] : cases) {
    const std::optional<EInOutError> error = ParseError(bytes);
    ASSERT_TRUE(error) << Shown(bytes);
    EXPECT_EQ(error->ErrorCode, kErrorAngleCount) << Shown(bytes);
    EXPECT_EQ(error->what(), message) << Shown(bytes);
  }
}

// --- Photometric types -------------------------------------------------------

// Types A and B measure their angles around other axes than the downward
// vertical; type C, and anything that is no type at all, reads as before.
TEST(IesPhotometricType, TypesAAndBAreRefusedOnBothReadings) {
  const std::string typeB = "Type B photometry (floodlights) is not read, only type C";
  const std::string typeA = "Type A photometry (automotive lights) is not read, only type C";
  // The sixth header number is the photometric type and the fifth the horizontal count; four
  // vertical angles are declared to match kVertical.
  const auto header = [](const std::string& type, const std::string& horizontalCount) {
    return "1 1000 1 4 " + horizontalCount + " " + type + " 2 0 0 0\r\n1.0 1.0 20\r\n";
  };
  // Read by position: one plane, the tool's layout.
  const std::string positional = Join(kVertical) + "\r\n0\r\n" + Join(kPlane) + "\r\n";
  // Read by the header: floodlight angles -90..90 in two planes.
  const std::string planes = "-90 -30 30 90\r\n-90 90\r\n1 2 3 4\r\n1 2 3 4\r\n";
  // Read by the header: tilt data first.
  const std::string tiltData = "1\r\n0\r\n";

  // Type 2 is refused as B and type 3 as A, written as 2.0 too, with one plane or two and with or
  // without tilt data before the header.
  const std::pair<std::string, std::string> refused[] = {
      {"TILT=NONE\r\n" + header("2", "1") + positional, typeB},
      {"TILT=NONE\r\n" + header("3", "1") + positional, typeA},
      {"TILT=NONE\r\n" + header("2.0", "1") + positional, typeB},
      {"TILT=NONE\r\n" + header("2", "2") + planes, typeB},
      {"TILT=NONE\r\n" + header("3", "2") + planes, typeA},
      {"TILT=INCLUDE\r\n" + tiltData + header("2", "1") + positional, typeB},
      {"TILT=INCLUDE\r\n" + tiltData + header("3", "1") + positional, typeA},
  };
  for (const auto& [bytes, message] : refused) {
    const std::optional<EInOutError> error = ParseError("IESNA:LM-63-2002\r\n" + bytes);
    ASSERT_TRUE(error) << Shown(bytes);
    EXPECT_EQ(error->ErrorCode, kErrorPhotometricType) << Shown(bytes);
    EXPECT_EQ(error->what(), message) << Shown(bytes);
  }

  const Curve expected = ParseIesCurve(PositionalFile(kVertical, kPlane));
  // Values that are neither 2 nor 3, including 0, 4, 2.5 and -2, must give the curve of the plain
  // positional file, with or without tilt data.
  for (const std::string type : {"1", "0", "4", "2.5", "-2"}) {
    ExpectCurve(ParseIesCurve("TILT=NONE\r\n" + header(type, "1") + positional), expected, "type " + type);
    ExpectCurve(ParseIesCurve("TILT=INCLUDE\r\n" + tiltData + header(type, "1") + positional), expected,
                "type " + type + ", tilt data");
  }
}

// --- Files -------------------------------------------------------------------

std::string DataFile(const std::string& name) { return std::string(PROJECT1_TEST_DATA) + "/" + name; }

class IesFile : public testing::Test {
 protected:
  // Loads through the file reader and returns the error it throws; a load that succeeds is
  // recorded as a failure and yields an error with code 0, so the test can go on.
  static EInOutError LoadError(const std::string& path) {
    try {
      ReadFileNamed(path, FileFormat::Lm63).CurveOrThrow();
    } catch (const EInOutError& error) {
      return error;
    }
    ADD_FAILURE() << path << " was loaded";
    return EInOutError(0);
  }
  // A temporary folder for each test; Write puts a file in it and gives its path, and dir / name
  // forms a path in it.
  TempFolder dir;
};

TEST_F(IesFile, TheToolsLayoutGivesBackTheLogarithmsOfItsIntensities) {
  // The flat file is the one the writer test produces from Curve{}, with each intensity written as
  // 1.00000000000000E+0000, so reading it back must give Curve{}.
  ExpectCurve(ReadFileNamed(DataFile("flat-curve.ies"), FileFormat::Lm63).CurveOrThrow(), Curve{}, "flat");
  const Curve shaped = ReadFileNamed(DataFile("writer-shaped.ies"), FileFormat::Lm63).CurveOrThrow();
  // The shaped file holds 10 (i + 1) cd at degree i, from 10 at 0 to 910 at 90, and reading must
  // give back exactly their logarithms.
  for (int i = 0; i <= 90; ++i) EXPECT_DOUBLE_EQ(shaped[i], std::log(10.0 * (i + 1))) << i;
}

TEST_F(IesFile, StandardFilesFromOtherToolsReadRight) {
  // Five planes 22.5 degrees apart, each 10 % above the one before: the
  // span-weighted mean is 1.2 times the first plane.
  const Curve planes = ReadFileNamed(DataFile("lm63-2002-planes.ies"), FileFormat::Lm63).CurveOrThrow();
  // With spans of 11.25, 22.5, 22.5, 22.5 and 11.25 out of 90 and planes at 1.0, 1.1, 1.2, 1.3 and
  // 1.4 times the first, the mean is 1.2 times the first plane, which falls by 50 cd every 5
  // degrees from 1000.
  for (int k = 0; k <= 18; ++k) EXPECT_DOUBLE_EQ(planes[5 * k], std::log(1.2 * (1000 - 50 * k))) << 5 * k;
  // Tilt data included and a multiplier of 0.5.
  const double candela[] = {800, 790, 760, 700, 600, 450, 300, 150, 40, 0};
  const Curve tilted = ReadFileNamed(DataFile("lm63-tilt-include.ies"), FileFormat::Lm63).CurveOrThrow();
  // Values are checked every 10 degrees after halving; the last, 0, is raised to the 0.001 floor.
  for (int k = 0; k <= 9; ++k) EXPECT_DOUBLE_EQ(tilted[10 * k], std::log(std::max(0.5 * candela[k], 0.001))) << k;
}

TEST_F(IesFile, LongFilesAreReadWhole) {
  // A keyword line of 300000 bytes before the tilt line must not cut the search short.
  const std::string comment = "[COMMENT] " + std::string(300000, 'x') + "\r\n";
  const std::string longFile = dir.Write("long.ies", comment + "TILT=NONE\r\n" + kBody);
  ExpectCurve(ReadFileNamed(longFile, FileFormat::Lm63).CurveOrThrow(), Flat(250), "long line");
  // The s suffix keeps the NUL bytes in the string; the IESNA line and the tilt line each carry
  // one, and the tilt line must still be found.
  const std::string nulFile = dir.Write("nul.ies", "IESNA:\0\r\nTILT=NONE\0\r\n"s + kBody);
  ExpectCurve(ReadFileNamed(nulFile, FileFormat::Lm63).CurveOrThrow(), Flat(250), "NUL bytes");
}

TEST_F(IesFile, FailuresToOpenCarryTheirMessages) {
  const EInOutError missing = LoadError(dir / "missing.ies");
  EXPECT_EQ(missing.ErrorCode, kErrorFileNotFound);
  EXPECT_STREQ(missing.what(), "File not found");
  const EInOutError noFolder = LoadError(dir / "no-such-folder/a.ies");
  EXPECT_EQ(noFolder.ErrorCode, kErrorInvalidFilename);
  EXPECT_EQ(noFolder.what(), "Invalid filename: the folder " + dir / "no-such-folder" + " does not exist");
  // Nothing is added to the name.
  dir.Write("plain.ies", "TILT=NONE\r\n" + kBody);
  // plain.ies exists, but the name without .ies is not found, so the reader adds no extension,
  // unlike IesFileName on the writer side.
  EXPECT_EQ(LoadError(dir / "plain").ErrorCode, kErrorFileNotFound);
}

TEST_F(IesFile, AFileWithoutReadRightsIsAccessDenied) {
  // A process running as root can read a file whatever its mode bits, so the mode 0 set below
  // would not stop the read.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = dir.Write("locked.ies", "TILT=NONE\r\n" + kBody);
  ::chmod(path.c_str(), 0);
  const EInOutError error = LoadError(path);
  EXPECT_EQ(error.ErrorCode, kErrorAccessDenied);
  EXPECT_STREQ(error.what(), "File access denied");
}

}  // namespace
