// Grids of the whole distribution: the header of C angles, a row per gamma
// angle; read as spreadsheets write them, refused with the line and the
// column, written back to the same text and the same doubles, told apart
// from tables of pairs, and read from a file with every plane.

#include "formats/GridTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/FileReading.h"
#include "formats/IesReader.h"
#include "formats/SmallFiles.h"
#include "formats/TableFile.h"
#include "platform/InOutError.h"
#include "support/TempFolder.h"

namespace {

// C0, C90, C180 at gamma 0, 45, 90, plane by plane.
PhotometricData SmallGrid() {
  // Values are stored plane by plane, so C plane h at gamma v sits at h·3 + v. The text grid is
  // the transpose: the row for gamma 45 holds 600.5, 420 and 300.25 for C0, C90 and C180.
  PhotometricData data;
  data.horizontal = {0, 90, 180};
  data.vertical = {0, 45, 90};
  data.candela = {1000, 600.5, 10, 900, 420, 8, 800, 300.25, 0};
  return data;
}

// Compares bit patterns, which is stricter than ==: 0 and −0 differ. Every double must come back
// exactly.
void ExpectSameBits(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual[i]), std::bit_cast<std::uint64_t>(expected[i]))
        << what << ", value " << i << ": " << actual[i] << " for " << expected[i];
  }
}

void ExpectSameGrid(const PhotometricData& actual, const PhotometricData& expected, const std::string& what) {
  ExpectSameBits(actual.horizontal, expected.horizontal, what + ", C angles");
  ExpectSameBits(actual.vertical, expected.vertical, what + ", gamma angles");
  ExpectSameBits(actual.candela, expected.candela, what + ", candela");
}

// Checks the refusal's error code and returns its message. A text read without error gives a
// marker string, so the comparison fails and shows it. Exceptions of other types are not caught
// and fail the test.
std::string MessageOf(const std::string& text, char separator, bool decimalComma) {
  try {
    ParseGridTable(text, separator, decimalComma);
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, kErrorInvalidNumericInput) << text;
    return error.what();
  }
  return "(read without an error)";
}

// Every form must read to exactly SmallGrid. The forms cover a label or an empty first field, a
// byte order mark, CR LF, blank lines, blanks round fields, trailing empty fields, quoted fields
// with a doubled quote, and decimal commas. Texts such as +9e1 and 6005e-1 must read as 90 and
// 600.5.
TEST(GridTable, ReadsTheGridsSpreadsheetsWrite) {
  const struct {
    const char* what;
    std::string text;
    char separator;
    bool decimalComma;
  } cases[] = {
      {"CSV", "gamma,0,90,180\n0,1000,900,800\n45,600.5,420,300.25\n90,10,8,0\n", ',', false},
      {"CSV, the first header field empty", ",0,90,180\n0,1000,900,800\n45,600.5,420,300.25\n90,10,8,0\n", ',', false},
      {"CSV with blanks, CR LF, a byte order mark, blank lines and trailing separators",
       "\xEF\xBB\xBFgamma , 0 ,90, 180,\r\n\r\n0, 1000 ,900,800,,\r\n45,600.5,420,300.25\r\n  \r\n90,10,8,0\r\n", ',',
       false},
      {"TSV, the first header field empty", "\t0\t90\t180\n0\t1000\t900\t800\n45\t600.5\t420\t300.25\n90\t10\t8\t0\n",
       '\t', false},
      {"TSV pasted with decimal commas and a Greek label",
       "\xCE\xB3\t0\t90\t180\n0\t1000\t900\t800\n45\t600,5\t420\t300,25\n90\t10\t8\t0", '\t', true},
      {"semicolons and decimal commas", "gamma;0;90;180\n0;1000;900;800\n45;600,5;420;300,25\n90;10;8;0\n", ';', true},
      {"quoted CSV fields: a label with a separator, numbers, a doubled quote",
       "\"C, \"\"gamma\"\"\",\"0\",90,\" 180 \"\n0,\"1000\",900,800\n\"45\",600.5,420,\"300.25\"\n90,10,8,0\n", ',',
       false},
      {"CSV with decimal commas in quotes", "gamma,0,90,180\n0,1000,900,800\n45,\"600,5\",420,\"300,25\"\n90,10,8,0\n",
       ',', true},
      {"exponents, signs and points", "gamma,0.,+9e1,1.8E2\n+0e0,1e3,9.0E2,800\n45,6005e-1,420.,300.25\n9e1,1e1,8,0\n",
       ',', false},
  };
  for (const auto& c : cases) ExpectSameGrid(ParseGridTable(c.text, c.separator, c.decimalComma), SmallGrid(), c.what);
}

TEST(GridTable, RefusesMalformedGridsNamingTheLineAndTheColumn) {
  const std::string header = "gamma,0,90,180\n";
  // Longer than a message quotes: only its first kGridQuotedField characters appear, followed by
  // "...".
  const std::string longField(60, 'x');
  const struct {
    std::string text;
    char separator;
    bool decimalComma;
    std::string message;
  } cases[] = {
      {"", ',', false, "No grid in the table: its header of C angles is missing"},
      {"\n \r\n", ',', false, "No grid in the table: its header of C angles is missing"},
      {header + "\n\n", ',', false, "The grid holds no row of a gamma angle and candela values"},
      // Ragged rows, with their line.
      {header + "0,1,2,3\n45,1,2\n90,1,2,3\n", ',', false,
       "Line 3: 3 fields where the header has 4: a gamma angle and one candela value for each C angle are needed"},
      {header + "0,1,2,3\n\n90,1,2,3,4\n", ',', false,
       "Line 4: 5 fields where the header has 4: a gamma angle and one candela value for each C angle are needed"},
      // Values: the line and the column, and the plane.
      {header + "0,1,2,3\n90,1,-2,3\n", ',', false,
       "Line 3: column 3 (C 90): the candela value \"-2\" must not be negative"},
      {header + "0,1,2,x\n90,1,2,3\n", ',', false, "Line 2: column 4 (C 180): \"x\" is not a number"},
      {header + "0,1,2,nan\n90,1,2,3\n", ',', false, "Line 2: column 4 (C 180): \"nan\" is not a number"},
      {header + "0,1,2,1e400\n90,1,2,3\n", ',', false, "Line 2: column 4 (C 180): \"1e400\" is not a number"},
      {header + "0,1,2,\"1,5\"\n90,1,2,3\n", ',', false, "Line 2: column 4 (C 180): \"1,5\" is not a number"},
      {"gamma\t0\t90\n0\t1\t2,5\n90\t1\t2\n", '\t', false, "Line 2: column 3 (C 90): \"2,5\" is not a number"},
      {header + "0,1,2,3\n90,1,2," + longField + "\n", ',', false,
       "Line 3: column 4 (C 180): \"" + longField.substr(0, kGridQuotedField) + "...\" is not a number"},
      // A bad header.
      {"0,0,90,180\n0,1,2,3\n90,1,2,3\n", ',', false,
       "Line 1: the first row must be the header of C angles, its first field empty or a label such as \"gamma\", "
       "not the number \"0\""},
      {"gamma\n0\n", ',', false, "Line 1: the header holds no C angle"},
      {"gamma,0,ninety,180\n0,1,2,3\n", ',', false, "Line 1: the C angle \"ninety\" in column 3 is not a number"},
      {"gamma,0,90,90\n0,1,2,3\n", ',', false, "Line 1: the C angles must increase: 90 does not increase on 90"},
      // C angles that are no standard set: what was found, what is needed.
      {"gamma,0,15,45\n0,1,2,3\n90,1,2,3\n", ',', false,
       "Line 1: the C angles are no standard set: they run from 0 to 45; a standard set runs 0, 0..90, 0..180, "
       "90..270 or 0..360 (or round the circle to 360 less a step)"},
      {"gamma,10,90,180\n0,1,2,3\n", ',', false,
       "Line 1: the C angles are no standard set: they run from 10 to 180; a standard set runs 0, 0..90, 0..180, "
       "90..270 or 0..360 (or round the circle to 360 less a step)"},
      // Gamma angles.
      {header + "0,1,2,3\n45,1,2,3\n45,1,2,3\n", ',', false,
       "Line 4: the gamma angles must increase: 45 does not increase on 45"},
      {header + "g,1,2,3\n", ',', false, "Line 2: the gamma angle \"g\" is not a number"},
      {header + "0,1,2,3\n80,1,2,3\n", ',', false,
       "Line 3: the gamma angles are no standard set: they run from 0 to 80; a standard set runs 0..90, 0..180 or "
       "90..180"},
      {header + "\n10,1,2,3\n90,1,2,3\n", ',', false,
       "Line 3: the gamma angles are no standard set: they run from 10 to 90; a standard set runs 0..90, 0..180 or "
       "90..180"},
      // Quotes.
      {header + "0,\"1,2,3\n", ',', false, "Line 2: the quote that opens field 2 is not closed"},
      {header + "0,\"1\"2,2,3\n", ',', false, "Line 2: field 2 goes on after its closing quote"},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.text, c.separator, c.decimalComma), c.message) << c.text;
}

// Grids of every standard set, with values no decimal text of a few digits
// holds.
std::vector<PhotometricData> SampleGrids() {
  // Fills candela plane by plane with 1000/(3 + h + 7v). These give fractions such as 1000/3 that
  // no short decimal holds, so the text must carry enough digits to read back to the same double.
  const auto grid = [](std::vector<double> horizontal, std::vector<double> vertical) {
    PhotometricData data;
    data.horizontal = std::move(horizontal);
    data.vertical = std::move(vertical);
    for (std::size_t h = 0; h < data.horizontal.size(); ++h) {
      for (std::size_t v = 0; v < data.vertical.size(); ++v) {
        data.candela.push_back(1000.0 / (3 + static_cast<double>(h) + 7 * static_cast<double>(v)));
      }
    }
    return data;
  };
  // fullCircle runs 0..345 in steps of 15, the circle less a step without its closing 360. fine
  // runs gamma 0..180 every 5 degrees.
  std::vector<double> fullCircle, fine;
  for (int c = 0; c < 360; c += 15) fullCircle.push_back(c);
  for (int g = 0; g <= 180; g += 5) fine.push_back(g / 1.0);
  // C sets: a single plane, 0..90, 0..180, 90..270, the circle less a step, and 0..360. Gamma sets
  // cover 0..90, 0..180 and 90..180, with 0.1 and 1/3 as angles that have no short decimal form.
  std::vector<PhotometricData> grids = {
      grid({0}, {0, 30, 60, 90}),
      grid({0, 22.5, 45, 67.5, 90}, {0, 0.1, 1.0 / 3, 90}),
      grid({0, 90, 180}, fine),
      grid({90, 180, 270}, {90, 135, 180}),
      grid(fullCircle, {0, 45, 90}),
      grid({0, 120, 240, 360}, {0, 90}),
  };
  // The extremes of a double: the largest, the smallest normal and
  // subnormal, a zero.
  grids[1].candela[0] = std::numeric_limits<double>::max();
  // grids[1] has four gamma angles, so these four values replace its whole C0 plane.
  grids[1].candela[1] = std::numeric_limits<double>::min();
  grids[1].candela[2] = std::numeric_limits<double>::denorm_min();
  grids[1].candela[3] = 0;
  return grids;
}

// Six forms: comma, tab and semicolon separators, each with and without decimal commas. A comma
// separator with decimal commas quotes such values, as the next test shows.
TEST(GridTable, GridsComeBackBitForBitAndTextsUnchanged) {
  const struct {
    char separator;
    bool decimalComma;
  } forms[] = {{',', false}, {'\t', false}, {';', false}, {'\t', true}, {';', true}, {',', true}};
  for (const PhotometricData& data : SampleGrids()) {
    for (const auto& form : forms) {
      const std::string text = FormatGridTable(data, form.separator, form.decimalComma);
      // The first 40 characters of the text name the case in failure messages.
      const std::string what = text.substr(0, 40);
      const PhotometricData back = ParseGridTable(text, form.separator, form.decimalComma);
      ExpectSameGrid(back, data, what);
      // Formatting what was read must give the same text again, so the written text is fixed by
      // the doubles alone.
      EXPECT_EQ(FormatGridTable(back, form.separator, form.decimalComma), text) << what;
      // Without a decimal comma a comma is only ever a separator.
      if (!form.decimalComma && form.separator != ',') {
        EXPECT_EQ(text.find(','), std::string::npos) << what;
      }
    }
  }
}

TEST(GridTable, WritesPlainDataForSpreadsheets) {
  PhotometricData data = SmallGrid();
  // 0.1 has no exact binary form, yet it is written as "0.1". 300.25 likewise stays "300.25".
  data.candela[1] = 0.1;
  EXPECT_EQ(FormatGridTable(data, ',', false),
            "gamma,0,90,180\n0,1000,900,800\n45,0.1,420,300.25\n90,10,8,0\n");
  EXPECT_EQ(FormatGridTable(data, '\t', true),
            "gamma\t0\t90\t180\n0\t1000\t900\t800\n45\t0,1\t420\t300,25\n90\t10\t8\t0\n");
  // With a comma separator and decimal commas, a value holding a comma is quoted. Whole numbers
  // such as 1000 have no comma and stay bare.
  EXPECT_EQ(FormatGridTable(data, ',', true),
            "gamma,0,90,180\n0,1000,900,800\n45,\"0,1\",420,\"300,25\"\n90,10,8,0\n");

  // Data that no grid carries: none, a table short of its angles, a value
  // that is no number.
  PhotometricData shortTable = SmallGrid();
  // Eight values where 3 planes × 3 angles need nine.
  shortTable.candela.pop_back();
  PhotometricData infinite = SmallGrid();
  infinite.candela[4] = std::numeric_limits<double>::infinity();
  // Each must throw EInOutError. PhotometricData{} has no angles and no values at all.
  for (const PhotometricData& bad : {PhotometricData{}, shortTable, infinite}) {
    EXPECT_THROW(FormatGridTable(bad, ',', false), EInOutError);
  }
}

// GridTableSeparator gives the separator of a grid and nothing otherwise, and IsGridTable must
// agree case by case. Per the cases, rows of only two fields stay a table of pairs, even under a
// three-field header. A grid refused for a negative value, a ragged row or a bad C angle still
// counts as a grid, so the grid reader's message is the one given.
TEST(GridTable, OnlyATableOfMoreThanTwoColumnsUnderCAnglesIsAGrid) {
  const struct {
    std::string text;
    std::optional<char> separator;
  } cases[] = {
      {"gamma,0,90\n0,1,2\n90,1,2\n", ','},
      {",0,90\n0,1,2\n90,1,2\n", ','},
      {"\t0\t90\n0\t1\t2\n90\t1\t2\n", '\t'},
      {"gamma;0;90\n0;1,5;2\n90;1;2\n", ';'},
      {"\"C, gamma\",0,90\n0,1,2\n", ','},
      // Grids that are refused: still grids, for their messages.
      {"gamma,0,90\n0,1,-2\n", ','},
      {"gamma,0,90\n0,1\n90,1,2\n", ','},
      {"gamma,0,x,180\n0,1,2,3\n", ','},
      // Tables of pairs, taken or refused, stay pairs: the pair reader's
      // messages and curves.
      {"angle,candela\n0,100\n90,5\n", std::nullopt},
      {"gamma,0\n0,100\n90,5\n", std::nullopt},
      {"gamma;0;90\n0;5\n10;6\n", std::nullopt},
      {"gamma;0;90\n0;5\n10;-6\n", std::nullopt},
      {"gamma,0,90\n0,5 1,5\n", std::nullopt},
      {"Angle;Candela;Note\n0;5;x\n", std::nullopt},
      {"0;5;6\n", std::nullopt},
      {"0\t5\n10\t6\t7\n", std::nullopt},
      {"", std::nullopt},
      {"gamma,\"0,90\n0,1,2\n", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridTableSeparator(c.text), c.separator) << c.text;
    EXPECT_EQ(IsGridTable(c.text), c.separator.has_value()) << c.text;
  }
}

TEST(GridTable, AGridFileReadsWithEveryPlaneAndTheCurveOfItsPlanes) {
  TempFolder folder;
  for (const PhotometricData& data : SampleGrids()) {
    // Only grids[0] has a single plane.
    if (data.horizontal.size() < 2) continue;  // two columns: a table of pairs
    for (const char* name : {"grid.csv", "grid.tsv"}) {
      // TableSeparatorOfName gives ',' for .csv and '\t' for .tsv, so each file is written with
      // the separator its name implies.
      const std::string file = folder.Write(name, FormatGridTable(data, TableSeparatorOfName(name), false));
      const FileReading reading = ReadFileNamed(file);
      // On failure, the curve's refusal is printed to show why no whole data came back.
      ASSERT_TRUE(reading.whole) << name << ": " << (reading.curveError ? reading.curveError->what() : "");
      ExpectSameGrid(*reading.whole, data, name);
      EXPECT_TRUE(reading.whole->keywords.empty());
      // A grid holds only angles and values: no keywords, and its photometry reads as absolute.
      EXPECT_TRUE(reading.whole->Absolute());
      // The curve the IES reader gives for the same planes in an LM-63 file.
      const Curve fromLm63 =
          ParseIesCurve(Lm63File(data.horizontal, data.vertical, [&](std::size_t h, std::size_t v) { return data.At(h, v); }));
      ASSERT_TRUE(reading.curve) << name;
      // Exact equality, not nearness: every one of the kCurveSamples values must match the IES
      // reader's curve for the same planes.
      for (int k = 0; k < kCurveSamples; ++k) EXPECT_EQ((*reading.curve)[k], fromLm63[k]) << name << ", " << data.horizontal.size() << " planes, degree " << k;
    }
  }

  // A refused grid: its line and problem for the check, and the same
  // refusal for the whole data and the curve.
  const std::string bad = folder.Write("bad.csv", "gamma,0,90\n0,1,2\n90,1,-2\n");
  const FileReading refused = ReadFileNamed(bad);
  const std::string message = "Line 3: column 3 (C 90): the candela value \"-2\" must not be negative";
  ASSERT_TRUE(refused.curveError);
  EXPECT_EQ(refused.curveError->what(), message);
  ASSERT_EQ(refused.findings.size(), 1u);
  EXPECT_EQ(refused.findings[0].line, 3);
  try {
    refused.WholeOrThrow();
    ADD_FAILURE() << "a refused grid gave its data";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.what(), message);
  }

  // A table of pairs stays what it was: its curve, no whole data.
  const FileReading pairs = ReadFileNamed(folder.Write("pairs.csv", "gamma;0;90\n0;5\n10;6\n"));
  EXPECT_FALSE(pairs.whole);
  ASSERT_TRUE(pairs.curve);
  // The curve is the one the two data rows give by themselves, so the header line changes nothing
  // in it.
  const Curve expected = ParseCurveTable("0;5\n10;6\n");
  for (int k = 0; k < kCurveSamples; ++k) EXPECT_EQ((*pairs.curve)[k], expected[k]) << k;
}

}  // namespace
