/*
 * Tests the EULUMDAT reader. The Ldt helper writes a small file with one text line per field, and
 * a test may overwrite single lines before joining them. The parsed Curve is then compared with
 * intensities worked out by hand: each index is a whole gamma degree and each value is the natural
 * log of the candela value. The tests cover symmetry indicators, plane weights, lamp flux and
 * conversion factor, lenient parsing, and refusals that name the exact line and field. Files on
 * disk are read with a format chosen by the name's ending, and paths that are not regular files
 * are refused.
 */
#include "formats/EulumdatReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "formats/FileReading.h"
#include "formats/IesReader.h"
#include "platform/FileRead.h"
#include "platform/InOutError.h"
#include "formats/ReaderTestSupport.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

// A EULUMDAT file built field by field: its lines, which a test may change
// before joining them.
struct Ldt {
  int symmetry = 1;
  std::vector<double> cAngles = {0};
  std::vector<double> gammaAngles;
  std::vector<std::vector<double>> planes;  // the stored planes, cd per 1000 lm
  std::vector<double> flux = {1000};        // one entry per lamp set
  // Kept as text so a test can write a decimal comma or a value the reader must refuse.
  std::string conversion = "1.0";

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = {"Test / hand-made", "1", std::to_string(symmetry),
                                      std::to_string(cAngles.size()), "0",
                                      std::to_string(gammaAngles.size()), "0",
                                      "report", "luminaire", "number", "file", "date"};
    for (int k = 0; k < 9; ++k) lines.push_back("100");  // dimensions
    for (const char* field : {"100", "80"}) lines.push_back(field);
    lines.push_back(conversion);
    lines.push_back("0");  // tilt
    lines.push_back(std::to_string(flux.size()));
    const auto perSet = [&](const std::function<std::string(std::size_t)>& field) {
      for (std::size_t s = 0; s < flux.size(); ++s) lines.push_back(field(s));
    };
    perSet([](std::size_t) { return "1"; });
    perSet([](std::size_t) { return "LED"; });
    perSet([&](std::size_t s) { return Text(flux[s]); });
    perSet([](std::size_t) { return "3000 K"; });
    perSet([](std::size_t) { return "1B"; });
    perSet([](std::size_t) { return "10"; });
    for (int k = 0; k < 10; ++k) lines.push_back("0.5");  // direct ratios
    for (const double c : cAngles) lines.push_back(Text(c));
    for (const double g : gammaAngles) lines.push_back(Text(g));
    // The planes follow the gamma angles, each plane's values in gamma order. A test must give as
    // many planes as the indicator stores, each one gamma list long.
    for (const std::vector<double>& plane : planes) {
      for (const double value : plane) lines.push_back(Text(value));
    }
    return lines;
  }

  std::string Bytes() const { return Join(Lines()); }

  // Every line, the last included, ends with end. A test that wants no final line end trims it
  // afterwards.
  static std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + end;
    return bytes;
  }
};

// The line number of the first C-plane angle in a file of one lamp set.
constexpr int kFirstCAngleLine = 43;

// Gives 0, step, 2·step and so on up to last inclusive, each computed as k·step so no rounding
// builds up. Steps(15, 345) gives the 24 planes of the full turn and Steps(15, 180) gives 13 gamma
// angles.
std::vector<double> Steps(double step, double last) {
  std::vector<double> angles;
  for (int k = 0; k * step <= last; ++k) angles.push_back(k * step);
  return angles;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Empty when the bytes parse; otherwise the EInOutError the parse raised, whose code and text the
// refusal tests compare.
std::optional<EInOutError> ParseError(const std::string& bytes) {
  return ParseErrorOf([](const std::string& b) { return ParseEulumdatCurve(b); }, bytes);
}

// --- Symmetries -------------------------------------------------------------

// A distribution over the full turn that has the symmetry of the indicator;
// the file stores the planes the indicator leaves, and the curve must be
// the plain mean over all 24 planes 15 degrees apart.
TEST(EulumdatSymmetry, EveryIndicatorGivesTheMeanOverTheFullTurn) {
  struct Case {
    int symmetry;
    std::vector<double> stored;  // C angles of the stored planes, in file order
    std::function<double(double)> shape;  // the distribution's change round the turn
  };
  // Each shape keeps its indicator's symmetry, so the unstored planes equal stored ones. For 2 it
  // uses only cos c (mirror at C0-C180) and for 3 only sin c (mirror at C90-C270, stored from C270
  // through C0 to C90). For 4 it uses even powers of cos c, which mirror in both planes.
  const Case cases[] = {
      {0, Steps(15, 345),
       [](double c) { return 1 + 0.5 * std::cos(c) + 0.3 * std::sin(c) + 0.2 * std::cos(2 * c) + 0.1 * std::sin(3 * c); }},
      {1, {0}, [](double) { return 1.0; }},
      {2, Steps(15, 180), [](double c) { return 1 + 0.5 * std::cos(c) + 0.3 * std::cos(c) * std::cos(c); }},
      {3, {270, 285, 300, 315, 330, 345, 0, 15, 30, 45, 60, 75, 90},
       [](double c) { return 1 + 0.5 * std::sin(c) + 0.3 * std::sin(c) * std::sin(c); }},
      {4, Steps(15, 90), [](double c) { return 1 + 0.5 * std::pow(std::cos(c), 2) + 0.3 * std::pow(std::cos(c), 4); }},
  };
  const std::vector<double> gammas = Steps(15, 180);
  // Gamma 0 gives 1010 and gamma 90 gives 10, so every checked value stays far above the
  // thousandth floor.
  const auto falloff = [](double gamma) { return 1000 * std::pow(std::cos(Radians(gamma)), 2) + 10; };
  for (const Case& c : cases) {
    Ldt file;
    file.symmetry = c.symmetry;
    file.cAngles = Steps(15, 345);
    file.gammaAngles = gammas;
    file.flux = {2500};
    for (const double angle : c.stored) {
      std::vector<double> plane;
      // Each stored plane is the falloff scaled by the shape at that plane's angle, so the planes
      // sample one distribution.
      for (const double gamma : gammas) plane.push_back(falloff(gamma) * c.shape(Radians(angle)));
      file.planes.push_back(plane);
    }
    const Curve curve = ParseEulumdatCurve(file.Bytes());

    double meanShape = 0;
    // The mean over 24 planes 15 degrees apart, which the reader must reach from the stored planes
    // alone.
    for (const double angle : Steps(15, 345)) meanShape += c.shape(Radians(angle)) / 24;
    for (int gamma = 0; gamma <= 90; gamma += 15) {
      // 2500 lm per 1000 lm gives the factor 2.5, and the conversion factor stays 1.0.
      const double candela = falloff(gamma) * meanShape * 2.5;
      EXPECT_NEAR(curve[gamma], std::log(candela), 1e-12) << "symmetry " << c.symmetry << ", gamma " << gamma;
    }
    const double at30 = std::log(falloff(30) * meanShape * 2.5), at45 = std::log(falloff(45) * meanShape * 2.5);
    // Between stored gammas the log of the intensity is interpolated linearly, so 40 degrees lies
    // two thirds of the way from 30 to 45.
    EXPECT_NEAR(curve[40], at30 + (at45 - at30) * 10 / 15, 1e-12) << "symmetry " << c.symmetry;
  }
}

TEST(EulumdatSymmetry, PlanesWeighTheSpanTheyStandFor) {
  Ldt file;
  file.symmetry = 0;
  file.gammaAngles = {0, 90};
  file.planes = {{100, 100}, {200, 200}, {400, 400}};
  // Spans round the circle: C0 from -90 to 90, C90 from 0 to 180, C180 from
  // 90 to 360.
  file.cAngles = {0, 90, 180};
  // With increasing angles the planes weigh 135, 90 and 135 degrees of the 360, so (13500 + 18000
  // + 54000) / 360 = 237.5 cd. Both gammas hold the same value, so any index of the flat curve
  // would do.
  const double spans = (135 * 100.0 + 90 * 200.0 + 135 * 400.0) / 360;
  EXPECT_NEAR(ParseEulumdatCurve(file.Bytes())[45], std::log(spans), 1e-12);
  // Angles that do not increase: the planes weigh the same.
  file.cAngles = {0, 180, 90};
  // Out-of-order angles here, and a repeated angle below, both expect the plain mean (100 + 200 +
  // 400) / 3 ≈ 233.3 cd instead of 237.5.
  EXPECT_NEAR(ParseEulumdatCurve(file.Bytes())[45], std::log(700.0 / 3), 1e-12);
  file.cAngles = {0, 90, 90};
  EXPECT_NEAR(ParseEulumdatCurve(file.Bytes())[45], std::log(700.0 / 3), 1e-12);
}

// --- Intensities ------------------------------------------------------------

TEST(EulumdatIntensities, AreTheValuesTimesTheLampFluxAndTheConversionFactor) {
  Ldt file;
  file.gammaAngles = {0, 90};
  file.planes = {{100, 100}};
  const auto at0 = [&] { return ParseEulumdatCurve(file.Bytes())[0]; };
  // 100 cd/klm × 1000 lm / 1000 × 1.0 gives 100 cd.
  EXPECT_NEAR(at0(), std::log(100.0), 1e-12);
  file.flux = {2000};
  file.conversion = "1.5";
  // 100 × 2000 / 1000 × 1.5 = 300 cd.
  EXPECT_NEAR(at0(), std::log(300.0), 1e-12);
  // The flux of every lamp set counts.
  file.flux = {1000, 3000};
  // The sets add up to 4000 lm while the factor stays 1.5, so 100 × 4 × 1.5 = 600 cd.
  EXPECT_NEAR(at0(), std::log(600.0), 1e-12);
  // Absolute photometry: the number of lamps is negative, the flux the
  // luminaire's.
  file.flux = {2000};
  file.conversion = "1";
  std::vector<std::string> lines = file.Lines();
  lines[26] = "-1";
  EXPECT_NEAR(ParseEulumdatCurve(Ldt::Join(lines))[0], std::log(200.0), 1e-12);
}

TEST(EulumdatIntensities, ResampleAsTheIesReaderDoes) {
  // Gamma angles 0..180 in 10-degree steps with uneven values, and the same
  // intensities in candela in an IES file of the tool's layout.
  Ldt file;
  file.gammaAngles = Steps(10, 180);
  file.flux = {500};
  std::vector<double> plane, candela;
  for (int k = 0; k <= 18; ++k) {
    // Values for gamma 0 to 90 fall unevenly, with the k % 3 term adding bumps, and beyond 90 they
    // are 0. The 500 lm of the file halves each value into candela for the IES side.
    const double value = k <= 9 ? 900.0 / (k + 1) + 3 * (k % 3) : 0.0;
    plane.push_back(value);
    candela.push_back(value / 2);
  }
  file.planes = {plane};
  // An LM-63 header with -1 lumens per lamp, so the candela values below are absolute. It declares
  // 19 vertical angles and one horizontal angle, then a line with two factors of 1 and 20 W.
  std::string ies = "TILT=NONE\r\n1 -1 1 19 1 1 2 0 0 0\r\n1 1 20\r\n";
  for (const double g : file.gammaAngles) ies += Text(g) + " ";
  ies += "\r\n0\r\n";
  for (const double c : candela) ies += Text(c) + " ";
  ExpectCurve(ParseEulumdatCurve(file.Bytes()), ParseIesCurve(ies), "10-degree steps");
}

TEST(EulumdatIntensities, BelowAThousandthOfACandelaCountAsAThousandth) {
  Ldt file;
  file.gammaAngles = {0, 30, 60, 90};
  // In candela at 1000 lm these are exactly a thousandth, half of that, zero and a negative value.
  // All of them count as a thousandth, so the whole curve is flat.
  file.planes = {{0.001, 0.0005, 0, -40}};
  const Curve curve = ParseEulumdatCurve(file.Bytes());
  for (int i = 0; i <= 90; ++i) EXPECT_DOUBLE_EQ(curve[i], kLnThousandth) << i;
}

TEST(EulumdatFields, LineEndsBlanksAndDecimalCommasAreRead) {
  Ldt file;
  file.gammaAngles = {0, 45, 90};
  file.planes = {{400, 200, 12.5}};
  const Curve expected = ParseEulumdatCurve(file.Bytes());
  std::vector<std::string> lines = file.Lines();
  ExpectCurve(ParseEulumdatCurve(Ldt::Join(lines, "\n")), expected, "line feeds alone");
  // Text and a control byte after the last intensity must be ignored.
  ExpectCurve(ParseEulumdatCurve(Ldt::Join(lines) + "extra line\r\n\x1a"), expected, "lines after the data");
  std::string noLastEnd = Ldt::Join(lines);
  // Drops the final CR LF.
  noLastEnd.resize(noLastEnd.size() - 2);
  ExpectCurve(ParseEulumdatCurve(noLastEnd), expected, "no line end after the last value");
  // Index 44 is the second gamma angle and index 48 the third intensity (12.5) of the single
  // plane. Index 23 below is the conversion factor.
  lines[kFirstCAngleLine + 1] = " \t45 ";
  lines[kFirstCAngleLine + 5] = "12,5";
  lines[23] = "1,0";
  ExpectCurve(ParseEulumdatCurve(Ldt::Join(lines)), expected, "blanks and decimal commas");
}

// --- Refusals ---------------------------------------------------------------

TEST(EulumdatRefusals, MalformedFilesAreRefusedWithTheLineAndTheField) {
  Ldt good;
  good.symmetry = 2;
  good.cAngles = {0, 90, 180, 270};
  good.gammaAngles = {0, 45, 90};
  good.planes = {{100, 50, 10}, {100, 40, 5}, {100, 30, 1}};
  // The unchanged file must parse, so each case below fails only through its one changed line or
  // cut.
  ASSERT_FALSE(ParseError(good.Bytes()));
  const std::vector<std::string> lines = good.Lines();

  struct Case {
    int line;  // 1 for the first; 0 for the whole file cut to `cut` lines
    std::string text;
    std::string message;
    std::size_t cut = 0;
  };
  const std::string g = "EULUMDAT line ";
  // With 4 C angles, 3 gammas and the 3 planes symmetry 2 stores, the file has 58 lines: C angles
  // at 43 to 46, gammas at 47 to 49 and intensities at 50 to 58. A long text is quoted with each
  // non-ASCII byte as ? and cut to 24 characters followed by dots.
  const Case cases[] = {
      {0, "", "Not a complete EULUMDAT file: line 1 (identification) is missing", 0},
      {0, "", "Not a complete EULUMDAT file: line 25 (tilt of the luminaire) is missing", 24},
      {0, "", "Not a complete EULUMDAT file: line 49 (gamma angles) is missing", 48},
      {0, "", "Not a complete EULUMDAT file: line 58 (luminous intensities) is missing", lines.size() - 1},
      {2, "4", g + "2 (type indicator): a whole number from 0 to 3 is needed"},
      {3, "5", g + "3 (symmetry indicator): a whole number from 0 to 4 is needed"},
      {3, "", g + "3 (symmetry indicator): a number is needed, the line is empty"},
      {4, "0", g + "4 (number of C-planes): a whole number from 1 to 3600 is needed"},
      {4, "3601", g + "4 (number of C-planes): a whole number from 1 to 3600 is needed"},
      {4, "2.5", g + "4 (number of C-planes): a whole number from 1 to 3600 is needed"},
      {4, "3", g + "4 (number of C-planes): an even number is needed for symmetry to the plane C0-C180"},
      {6, "0", g + "6 (number of intensities in each C-plane): a whole number from 1 to 1801 is needed"},
      {6, "1e9", g + "6 (number of intensities in each C-plane): a whole number from 1 to 1801 is needed"},
      {13, "abc", g + "13 (length of the luminaire): \"abc\" is not a number"},
      {22, "1.5.2", g + "22 (downward flux fraction): \"1.5.2\" is not a number"},
      {22, "1,5,2", g + "22 (downward flux fraction): \"1,5,2\" is not a number"},
      {22, "1,5.2", g + "22 (downward flux fraction): \"1,5.2\" is not a number"},
      {22, ".", g + "22 (downward flux fraction): \".\" is not a number"},
      {22, "E5", g + "22 (downward flux fraction): \"E5\" is not a number"},
      {22, "1 5", g + "22 (downward flux fraction): \"1 5\" is not a number"},
      {22, "nan", g + "22 (downward flux fraction): \"nan\" is not a number"},
      {22, "1e400", g + "22 (downward flux fraction): \"1e400\" is not a number"},
      {22, "\xc3\xa9" + std::string(30, '9'),
       g + "22 (downward flux fraction): \"??" + std::string(22, '9') + "...\" is not a number"},
      {24, "0", g + "24 (conversion factor for luminous intensities): a value above 0 is needed"},
      {26, "0", g + "26 (number of lamp sets): a whole number from 1 to 99 is needed"},
      {27, "one", g + "27 (number of lamps): \"one\" is not a number"},
      {29, "0", g + "29 (total luminous flux of lamps): the flux of the lamp sets must add up to more than 0 lm"},
      {32, "ten", g + "32 (wattage including ballast): \"ten\" is not a number"},
      {33, "-", g + "33 (direct ratios): \"-\" is not a number"},
      {kFirstCAngleLine + 3, "361", g + "46 (C-plane angles): a value from 0 to 360 degrees is needed"},
      {kFirstCAngleLine + 4, "-1", g + "47 (gamma angles): a value from 0 to 180 degrees is needed"},
      {kFirstCAngleLine + 6, "180.5", g + "49 (gamma angles): a value from 0 to 180 degrees is needed"},
      {58, "1O", g + "58 (luminous intensities): \"1O\" is not a number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> changed = lines;
    // A cut keeps the first cut lines, so the missing line is cut + 1.
    if (c.line == 0) {
      changed.resize(c.cut);
    } else {
      // Case line numbers start at 1, so the index is one less.
      changed[static_cast<std::size_t>(c.line - 1)] = c.text;
    }
    const std::optional<EInOutError> error = ParseError(Ldt::Join(changed));
    ASSERT_TRUE(error) << c.message;
    // Truncated files and bad fields are told apart by the error code.
    EXPECT_EQ(error->ErrorCode, c.line == 0 ? kErrorEulumdatMissingLine : kErrorEulumdatField) << c.message;
    EXPECT_EQ(error->what(), c.message);
  }
}

TEST(EulumdatRefusals, SymmetriesOfQuartersNeedAMultipleOfFourPlanes) {
  for (const int symmetry : {3, 4}) {
    Ldt file;
    file.symmetry = symmetry;
    // Six C angles suit neither indicator 3 nor indicator 4, and the message names the indicator.
    file.cAngles = Steps(60, 300);  // six planes
    file.gammaAngles = {0};
    file.planes = {{1}, {1}, {1}, {1}};
    const std::optional<EInOutError> error = ParseError(file.Bytes());
    ASSERT_TRUE(error) << symmetry;
    EXPECT_EQ(error->what(), "EULUMDAT line 4 (number of C-planes): a multiple of 4 is needed for the symmetry "
                             "indicator " + std::to_string(symmetry));
  }
}

// --- Files ------------------------------------------------------------------

std::string DataFile(const std::string& name) { return std::string(PROJECT1_TEST_DATA) + "/" + name; }

TEST(EulumdatFile, HandMadeFilesReadRight) {
  // Rotationally symmetric, 36 C-plane angles listed and one plane stored,
  // gamma 0..180 in 5-degree steps, 3000 lm.
  const double downlight[] = {320, 318, 312, 302, 288, 270, 248, 222, 192, 158, 122, 88, 58, 34, 16, 6, 2, 1};
  const Curve curve = ReadFileNamed(DataFile("eulumdat-downlight.ldt"), FileFormat::Eulumdat).CurveOrThrow();
  // 3000 lm gives the factor 3, and the 18 values cover gamma 0 to 85.
  for (int k = 0; k < 18; ++k) EXPECT_NEAR(curve[5 * k], std::log(3 * downlight[k]), 1e-12) << 5 * k;
  EXPECT_NEAR(curve[90], kLnThousandth, 1e-12);
  // Gamma 88 lies 3/5 of the way, in log space, from 85 (3 cd) to 90 (the floor).
  EXPECT_NEAR(curve[88], std::log(3.0) + (kLnThousandth - std::log(3.0)) * 0.6, 1e-12);

  // Symmetric to both planes (24 C-planes, seven stored), decimal commas,
  // line feeds alone, 1600 lm and a conversion factor of 1.25. Straight
  // down every plane has 500 cd/klm; at 90 degrees the planes C0..C90 have
  // 100, 110, 130, 160, 200, 250 and 310, C0 and C90 standing for two
  // planes of the turn, the others for four.
  const Curve planes = ReadFileNamed(DataFile("eulumdat-two-planes.ldt")).CurveOrThrow();
  // C0 and C90 each stand for 2 of the 24 planes and the five between for 4. 1600 lm / 1000 × 1.25
  // makes the factor 2.
  const double at90 = (2 * 100 + 4 * (110 + 130 + 160 + 200 + 250) + 2 * 310) / 24.0;
  EXPECT_NEAR(planes[0], std::log(1000.0), 1e-12);
  EXPECT_NEAR(planes[90], std::log(at90 * 2), 1e-12);
  EXPECT_NEAR(planes[45], std::log((500 + at90) / 2 * 2), 1e-12);
}

TEST(EulumdatFile, TheNameChoosesTheFormat) {
  const std::pair<std::string, bool> names[] = {
      {"lamp.ldt", true},  {"LAMP.LDT", true},      {"a.Ldt", true},   {".ldt", true},
      {"lamp.ies", false}, {"lamp.ldt.ies", false}, {"ldt", false},    {"lamp_ldt", false},
      {"lamp.ldtx", false}, {"", false},            {"dir.ldt/x", false},
  };
  for (const auto& [name, eulumdat] : names) {
    // Only the ending after the last separator counts, in any letter case. A trailing blank or
    // extra letters rule EULUMDAT out.
    EXPECT_EQ(FileFormatOfName(name) == FileFormat::Eulumdat, eulumdat) << name;
  }

  TempFolder dir;
  const std::string ldt = ReadWholeFile(DataFile("eulumdat-downlight.ldt"));
  const std::string ies = ReadWholeFile(DataFile("writer-shaped.ies"));
  const Curve fromLdt = ParseEulumdatCurve(ldt), fromIes = ParseIesCurve(ies);
  ExpectCurve(ReadFileNamed(dir.Write("a.LDT", ldt)).CurveOrThrow(), fromLdt, "a.LDT");
  ExpectCurve(ReadFileNamed(dir.Write("a.ies", ies)).CurveOrThrow(), fromIes, "a.ies");
  // A name without an ending is read as IES.
  ExpectCurve(ReadFileNamed(dir.Write("a", ies)).CurveOrThrow(), fromIes, "no ending");
  // An IES file named .ldt is read as EULUMDAT, and refused.
  try {
    // Read as EULUMDAT because of its ending, the IES text fails at a field, not as a missing
    // line.
    ReadFileNamed(dir.Write("b.ldt", ies)).CurveOrThrow();
    ADD_FAILURE() << "an IES file was read as EULUMDAT";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, kErrorEulumdatField);
  }
}

// Either reader, chosen by the name's ending, refuses what is not a
// regular file before opening it (a named pipe would wait for a writer),
// and a missing file with the table's message.
TEST(CurveFile, WhatIsNotARegularFileIsRefusedByEitherReader) {
  TempFolder dir;
  const std::string fifoIes = dir / "pipe.ies", fifoLdt = dir / "pipe.ldt";
  // One named pipe for each ending, so both readers meet a pipe.
  ASSERT_EQ(::mkfifo(fifoIes.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(fifoLdt.c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.ldt");
  PipeWatchdog ies(fifoIes, PipeWatchdog::Waiting::Reader), ldt(fifoLdt, PipeWatchdog::Waiting::Reader);
  // Pipes, a directory named like a .ldt file, the folder itself and a device all give one
  // message; only the missing path gives the other.
  const std::pair<std::string, std::string> cases[] = {
      {fifoIes, "Not a regular file"},        {fifoLdt, "Not a regular file"},
      {dir / "folder.ldt", "Not a regular file"}, {dir.Path(), "Not a regular file"},
      {"/dev/zero", "Not a regular file"},    {dir / "missing.ldt", "File not found"},
  };
  for (const auto& [path, message] : cases) {
    try {
      ReadFileNamed(path).CurveOrThrow();
      ADD_FAILURE() << path << " was read";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.what(), message) << path;
    }
  }
  // Per the message, a true Stop means a read waited on a pipe for a writer.
  EXPECT_FALSE(ies.Stop() || ldt.Stop()) << "a read waited for a writer";
}

}  // namespace

namespace {

// Several lamp sets, field by field as the format describes them and set by
// set as real files list them: the same curve either way.
TEST(EulumdatReader, LampSetsInEitherLayoutGiveTheSameCurve) {
  const Curve byField =
      ReadFileNamed(DataFile("eulumdat-sets-by-field.ldt"), FileFormat::Eulumdat).CurveOrThrow();
  const Curve bySet = ReadFileNamed(DataFile("eulumdat-sets-by-set.ldt"), FileFormat::Eulumdat).CurveOrThrow();
  // Exact equality: the two layouts must give the same doubles, not merely close ones.
  EXPECT_EQ(bySet, byField);
  // 250 cd/klm of the sets' 1200 + 800 lm straight down.
  EXPECT_NEAR(byField[0], std::log(500.0), 1e-12);
}

}  // namespace
