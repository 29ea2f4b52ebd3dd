/*
 * Checks the angle and candela tables that are read and written as CSV or TSV. ParseCurveTable
 * must turn the pairs into the same whole-degree curve of log candela that LogCandela and
 * ResampleToWholeDegrees give. Expected builds that curve and ExpectSameCurve compares the two
 * exactly. A malformed table must throw EInOutError with kErrorInvalidNumericInput and a "Line N:"
 * message. The cell and column helpers cover values pasted from spreadsheets, FormatCurveTable
 * must round-trip every kind of curve a session makes, and the file tests write into a TempFolder
 * and read back through ReadFileNamed, which chooses format and separator by the name's ending.
 */
#include "formats/TableFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formats/FileReading.h"
#include "formats/Resample.h"
#include "platform/InOutError.h"
#include "support/TempFolder.h"

namespace {

// ln(0.001), about -6.908: the logarithm of the 0.001 cd floor that zero and smaller candela
// values are raised to.
const double kLnThousandth = std::log(0.001);

// The curve through the logarithms of `candela` at `angles`, as the IES
// reader resamples them.
Curve Expected(const std::vector<double>& angles, const std::vector<double>& candela) {
  // Each candela value goes through LogCandela first, floor included, and only then is resampled,
  // so the reference takes the same path the IES reader takes.
  std::vector<double> logs;
  for (const double value : candela) logs.push_back(LogCandela(value));
  return ResampleToWholeDegrees(angles, logs);
}

void ExpectSameCurve(const Curve& actual, const Curve& expected, const std::string& what) {
  // Exact equality, degree by degree; ASSERT returns from this helper at the first mismatch, so
  // one bad case reports one degree and the calling test goes on.
  for (int i = 0; i < kCurveSamples; ++i) ASSERT_EQ(actual[i], expected[i]) << what << ", degree " << i;
}

// Returns the refusal's what() after checking that its code is kErrorInvalidNumericInput; a table
// that parses gives a fixed text that no expected message matches.
std::string MessageOf(const std::string& table) {
  try {
    ParseCurveTable(table);
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, kErrorInvalidNumericInput) << table;
    return error.what();
  }
  return "(read without an error)";
}

// Every case must give exactly the curve of 0 → 1000, 30 → 250.5 and 90 → 2 cd. Tabs, semicolons,
// commas and blanks separate the fields, a comma where another separator parts them is a decimal
// comma (as in "90,0\t2"), and a line whose first field is not a number is skipped as a header.
TEST(TableFile, ReadsTheSeparatorsHeadersAndDecimalCommasPeopleWrite) {
  const std::vector<double> angles = {0, 30, 90};
  const std::vector<double> candela = {1000, 250.5, 2};
  const Curve expected = Expected(angles, candela);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"tabs", "0\t1000\n30\t250.5\n90\t2\n"},
      {"semicolons and decimal commas", "0;1000\n30;250,5\n90;2\n"},
      {"commas", "0,1000\n30,250.5\n90,2\n"},
      {"commas with blanks", "0, 1000\n30 ,250.5\n 90 , 2 \n"},
      {"spaces", "0 1000\n30   250.5\n90 2\n"},
      {"spaces and decimal commas", "0 1000\n30 250,5\n90 2\n"},
      {"tabs and decimal commas", "0\t1000\n30\t250,5\n90,0\t2\n"},
      {"CR LF line ends", "0,1000\r\n30,250.5\r\n90,2\r\n"},
      {"no line end at the end", "0,1000\n30,250.5\n90,2"},
      {"header lines", "Luminaire X\nAngle;Candela\n0;1000\n30;250,5\n90;2\n"},
      {"a byte order mark and a header", "\xEF\xBB\xBF" "angle,candela\n0,1000\n30,250.5\n90,2\n"},
      {"blank lines anywhere", "\n\nangle\tcd\n\n0\t1000\n\n30\t250.5\n   \n90\t2\n\n"},
      {"empty fields at the ends of lines", "0;1000;\n30;250,5;;\n90;2\n"},
      {"exponents and signs", "+0e0\t1.0E3\n3e1\t+2505e-1\n9.0E+1\t2\n"},
      {"a leading or trailing point", "0.\t1000\n30\t250.5\n90\t2.\n"},
  };
  for (const auto& c : cases) ExpectSameCurve(ParseCurveTable(c.text), expected, c.what);
}

TEST(TableFile, TakesAnglesAndValuesAsTheIesReaderDoes) {
  // Uneven steps; below the first angle the first value holds, above the
  // last the line through the last two goes on; 0 and values below 0.001 cd
  // count as 0.001 cd.
  const Curve curve = ParseCurveTable("5\t100\n7.5\t0\n20\t0.0001\n60\t40\n");
  // Degrees 0 to 5 lie at or below the first angle, 5, and so hold ln 100; degree 20 is 0.0001 cd
  // raised to the floor.
  EXPECT_EQ(curve[0], std::log(100.0));
  EXPECT_EQ(curve[5], std::log(100.0));
  EXPECT_EQ(curve[20], kLnThousandth);
  ExpectSameCurve(curve, Expected({5, 7.5, 20, 60}, {100, 0.001, 0.001, 40}), "uneven angles");
  // Past 60 degrees the line from ln 0.001 at 20 to ln 40 at 60 keeps rising, so degree 90 lies
  // above degree 60.
  EXPECT_GT(curve[90], curve[60]);

  // A single pair: a flat curve.
  const Curve flat = ParseCurveTable("0 42\n");
  for (const double value : flat) EXPECT_EQ(value, std::log(42.0));
}

TEST(TableFile, RefusesMalformedTablesNamingTheLine) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "No angle and candela pairs in the table"},
      {"\n  \r\n\t\n", "No angle and candela pairs in the table"},
      {"angle,candela\n", "No angle and candela pairs in the table"},
      {"0,1\n10,2\n10,3\n", "Line 3: the angles must increase"},
      {"0 1\n20 2\n10 3\n", "Line 3: the angles must increase"},
      {"-1 5\n", "Line 1: the angle must lie within 0..90 degrees"},
      {"0 5\n90.5 5\n", "Line 2: the angle must lie within 0..90 degrees"},
      {"0 5\n\n\n100 5\n", "Line 4: the angle must lie within 0..90 degrees"},
      {"0 5\n10 -1\n", "Line 2: the candela value must not be negative"},
      {"0 5\n10\n", "Line 2: an angle and a candela value are needed, nothing else"},
      {"0 5 6\n", "Line 1: an angle and a candela value are needed, nothing else"},
      {"0 5\nTotal 5\n", "Line 2: \"Total\" is not a number"},
      {"0;5\n10;abc\n", "Line 2: \"abc\" is not a number"},
      {"0;5\n10;1.5.2\n", "Line 2: \"1.5.2\" is not a number"},
      {"0;5\n10;1e\n", "Line 2: \"1e\" is not a number"},
      {"0;5\n10;.\n", "Line 2: \".\" is not a number"},
      {"0;5\n10;1e999\n", "Line 2: \"1e999\" is not a number"},
      {"0;5\n10;nan\n", "Line 2: \"nan\" is not a number"},
      {"0;5\n10;inf\n", "Line 2: \"inf\" is not a number"},
      {"0\t5\n10\t1,5,2\n", "Line 2: \"1,5,2\" is not a number"},
      // With commas between the fields a decimal comma would be ambiguous.
      {"0,5\n10,2,5\n", "Line 2: an angle and a candela value are needed, nothing else"},
      // A first pair with a bad value is no header: only a first field that
      // is not a number makes one.
      {"angle,candela\n0,nan\n10,5\n", "Line 2: \"nan\" is not a number"},
      {"0,x\n10,5\n", "Line 1: \"x\" is not a number"},
      {"0,1e400\n10,5\n", "Line 1: \"1e400\" is not a number"},
      {"Angle;Candela\n0;nan\n10;5\n", "Line 2: \"nan\" is not a number"},
      {"0\tx\n10\t5\n", "Line 1: \"x\" is not a number"},
      {"1e400,5\n10,5\n", "Line 1: \"1e400\" is not a number"},
      {"-0.5 x\n", "Line 1: \"x\" is not a number"},
      {".5;nan\n", "Line 1: \"nan\" is not a number"},
      // A first field that begins as a number is a typo, not a header.
      {"12O;100\n20;50\n", "Line 1: \"12O\" is not a number"},
      {"\n\n5x 100\n", "Line 3: \"5x\" is not a number"},
      {"Angle;Candela\n-.5e;1\n", "Line 2: \"-.5e\" is not a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.text), c.message) << c.text;
}

// The second argument allows a decimal comma: "1,5" is 1.5 with it and nothing without it. Outer
// blanks are trimmed, but a unit, a bare exponent and hexadecimal are refused.
TEST(TableFile, NumbersAsCellsAreTyped) {
  EXPECT_EQ(TableNumberValue("1500", false), 1500.0);
  EXPECT_EQ(TableNumberValue(" 1.5e3 ", false), 1500.0);
  EXPECT_EQ(TableNumberValue("1,5", true), 1.5);
  EXPECT_EQ(TableNumberValue("1,5", false), std::nullopt);
  EXPECT_EQ(TableNumberValue("", true), std::nullopt);
  EXPECT_EQ(TableNumberValue("1.5 cd", true), std::nullopt);
  EXPECT_EQ(TableNumberValue("e5", true), std::nullopt);
  EXPECT_EQ(TableNumberValue("0x10", true), std::nullopt);
}

TEST(TableFile, ColumnsOfNumbersAsPastedFromASpreadsheet) {
  // Blank lines and CR LF line ends are skipped. Without decimal commas "1,5" is a pair, so the
  // text is no column. A tab row, a header line, or text of nothing but blanks also gives no
  // column.
  EXPECT_EQ(ParseNumberColumn("100\n\n 2.5e2\r\n300\n", false), (std::vector<double>{100, 250, 300}));
  EXPECT_EQ(ParseNumberColumn("1,5\n2\n", true), (std::vector<double>{1.5, 2}));
  EXPECT_EQ(ParseNumberColumn("1,5\n2\n", false), std::nullopt) << "a pair, not a number";
  EXPECT_EQ(ParseNumberColumn("0\t100\n", true), std::nullopt);
  EXPECT_EQ(ParseNumberColumn("Candela\n100\n", true), std::nullopt);
  EXPECT_EQ(ParseNumberColumn("\n \n", true), std::nullopt);
  // NumberColumnTypo names the first line, blank lines counted, that breaks an otherwise numeric
  // column. It gives nothing for a clean column or for text that reads as rows of pairs.
  EXPECT_EQ(NumberColumnTypo("100\n200\n12O\n400\n", false), "Line 3: \"12O\" is not a number");
  EXPECT_EQ(NumberColumnTypo("\n100\nabc\nx\n", true), "Line 3: \"abc\" is not a number") << "the first";
  EXPECT_EQ(NumberColumnTypo("100\n200\n", false), std::nullopt) << "no typo";
  EXPECT_EQ(NumberColumnTypo("0\t100\n12O\n", false), std::nullopt) << "rows, not a column";
  EXPECT_EQ(NumberColumnTypo("1,5\n2,O\n", true), "Line 2: \"2,O\" is not a number") << "a decimal comma's typo";
  EXPECT_EQ(NumberColumnTypo("1,5\n2,5\n", false), std::nullopt) << "pairs split at their commas";
  // CandelaText prints the candela of a logarithm: ln 1500 gives "1500", and 0 gives "1" since e^0
  // is 1 cd.
  EXPECT_EQ(CandelaText(std::log(1500.0)), "1500");
  EXPECT_EQ(CandelaText(0.0), "1");
}

// Curves of every kind a session makes: drawn values in tenths, smoothed
// means of them, values a file gives, the flat start and the floor.
std::vector<Curve> SampleCurves() {
  std::vector<Curve> curves;
  // Seed 19 makes the curves the same on every run. drawn holds tenths from -6.9 to 29.0 and
  // smooth any real in that range, about ln 0.001 up to the logarithm of some 3.9e12 cd. loaded
  // holds the logarithms of candela values from 0.001 to 1e9.
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> any(-6.9, 29.0);
  std::uniform_int_distribution<int> tenth(-69, 290);
  std::uniform_real_distribution<double> candela(0.001, 1e9);
  Curve drawn{}, smooth{}, loaded{};
  for (int k = 0; k < kCurveSamples; ++k) {
    drawn[k] = tenth(random) / 10.0;
    smooth[k] = any(random);
    loaded[k] = LogCandela(candela(random));
  }
  // The zero curve is 1 cd at every degree, and the floor curve is 0.001 cd at every degree; both
  // are kept as they are.
  curves.push_back(Curve{});
  curves.push_back(loaded);
  Curve floor{};
  floor.fill(kLnThousandth);
  curves.push_back(floor);
  // Away from 0, where the doubles of candela are dense enough.
  for (Curve* curve : {&drawn, &smooth}) {
    for (double& value : *curve) {
      // A value within 1 of zero moves up by 2: -0.4 becomes 1.6 and 0.3 becomes 2.3.
      if (std::abs(value) < 1) value += 2;
    }
    curves.push_back(*curve);
  }
  return curves;
}

// For both separators, a table must parse back to the identical curve, and formatting that parsed
// curve again must give the same text byte for byte.
TEST(TableFile, CurvesComeBackExactlyThroughATable) {
  for (const Curve& curve : SampleCurves()) {
    for (const char separator : {',', '\t'}) {
      const std::string table = FormatCurveTable(curve, separator);
      ExpectSameCurve(ParseCurveTable(table), curve, table.substr(0, 40));
      // Text written once reads and writes again to the same bytes.
      EXPECT_EQ(FormatCurveTable(ParseCurveTable(table), separator), table);
    }
  }
  // Near 1 cd a double candela value cannot carry every logarithm: such a
  // value comes back within an ulp of its intensity.
  Curve nearOne{};
  // Logarithms step by 0.01 around zero: k = 0 gives -0.45 and k = 45 gives 0, that is 1 cd.
  for (int k = 0; k < kCurveSamples; ++k) nearOne[k] = (k - 45) / 100.0;
  const Curve back = ParseCurveTable(FormatCurveTable(nearOne, ','));
  for (int k = 0; k < kCurveSamples; ++k) EXPECT_NEAR(back[k], nearOne[k], 4e-16) << k;
}

TEST(TableFile, WritesTheLayoutSpreadsheetsRead) {
  Curve curve{};
  curve[1] = std::log(1500.0);
  curve[90] = kLnThousandth;
  // A zero sample prints as 1 cd. Degree 1 prints 1500 and the floor at degree 90 prints 0.001.
  // The first 29 characters are the header and degrees 0 to 2, and the last 14 are the lines of 89
  // and 90.
  const std::string table = FormatCurveTable(curve, ',');
  EXPECT_EQ(table.substr(0, 29), "angle,candela\n0,1\n1,1500\n2,1\n");
  EXPECT_EQ(table.substr(table.size() - 14), "89,1\n90,0.001\n");
  EXPECT_EQ(table.find(' '), std::string::npos);
  EXPECT_EQ(FormatCurveTable(Curve{}, '\t').substr(0, 20), "angle\tcandela\n0\t1\n1\t");

  Curve strange{};
  // A NaN sample is refused, and so is 800, since e^800 exceeds the largest double, about e^709.8.
  strange[3] = std::nan("");
  EXPECT_THROW(FormatCurveTable(strange, ','), EInOutError);
  strange[3] = 800;  // e^800 cd is beyond a double
  EXPECT_THROW(FormatCurveTable(strange, ','), EInOutError);
}

TEST(TableFile, FilesAreChosenByTheirEndingAndWrittenWithTheirSeparator) {
  // The ending is matched regardless of case and must be the name's last one after a dot: ".Csv"
  // counts, "a.csv.ies" and "csv" do not.
  EXPECT_EQ(FileFormatOfName("a.csv"), FileFormat::Table);
  EXPECT_EQ(FileFormatOfName("DATA.TSV"), FileFormat::Table);
  EXPECT_EQ(FileFormatOfName(".Csv"), FileFormat::Table);
  EXPECT_NE(FileFormatOfName("a.csv.ies"), FileFormat::Table);
  EXPECT_NE(FileFormatOfName("csv"), FileFormat::Table);

  TempFolder folder;
  Curve curve{};
  curve[10] = 5.5;
  // WriteTableFile picks the tab for a .TSV name and the comma for .csv, as the header line read
  // back shows.
  WriteTableFile(folder / "out.TSV", curve);
  EXPECT_EQ(ReadWholeFile(folder / "out.TSV").substr(0, 14), "angle\tcandela\n");
  WriteTableFile(folder / "out.csv", curve);
  EXPECT_EQ(ReadWholeFile(folder / "out.csv").substr(0, 14), "angle,candela\n");
  for (const char* name : {"out.TSV", "out.csv"}) {
    ExpectSameCurve(ReadFileNamed(folder / name).CurveOrThrow(), curve, name);
  }

  // Read from a file, a refusal carries the same "Line N: " text as ParseCurveTable, with no file
  // name before it; a file that does not exist also throws EInOutError.
  folder.Write("bad.csv", "0;1\n5;x\n");
  try {
    ReadFileNamed(folder / "bad.csv").CurveOrThrow();
    ADD_FAILURE() << "a malformed table was read";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Line 2: \"x\" is not a number");
  }
  EXPECT_THROW(ReadFileNamed(folder / "missing.csv").CurveOrThrow(), EInOutError);
}

}  // namespace
