// A file read once: the format chosen by the name (or forced), the whole
// data where the strict reader takes the file, its finding where it does
// not, and the curve by position or the curve reader's refusal, in one
// value.

#include "formats/FileReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/SmallFiles.h"
#include "platform/FileRead.h"
#include "support/TempFolder.h"

namespace {

// Lines 1-11 of a conforming LM-63-2002 file of absolute photometry: one
// plane, 500, 300 and 100 cd at 0, 45 and 90 degrees.
std::vector<std::string> GoodLines() {
  return {"IESNA:LM-63-2002", "[TEST] t", "[TESTLAB] l", "[ISSUEDATE] 2024-01-01", "[MANUFAC] m", "TILT=NONE",
          "1 -1 1 3 1 1 2 0 0 0", "1 1 20", "0 45 90", "0", "500 300 100"};
}

// The curve of those values by position, worked out by hand: the
// logarithms joined by straight lines between 0, 45 and 90 degrees.
double GoodCurveAt(int degree) {
  const double l500 = std::log(500.0), l300 = std::log(300.0), l100 = std::log(100.0);
  return degree <= 45 ? l500 + (l300 - l500) * degree / 45.0 : l300 + (l100 - l300) * (degree - 45) / 45.0;
}

std::string DataFile(const std::string& name) { return std::string(PROJECT1_TEST_DATA) + "/" + name; }

TEST(FileReading, TheNameChoosesTheFormatInOnePlace) {
  const std::pair<const char*, FileFormat> names[] = {
      {"lamp.ldt", FileFormat::Eulumdat}, {"LAMP.LDT", FileFormat::Eulumdat}, {"a.Ldt", FileFormat::Eulumdat},
      {".ldt", FileFormat::Eulumdat},     {"a.csv", FileFormat::Table},       {"DATA.TSV", FileFormat::Table},
      {".Csv", FileFormat::Table},        {"lamp.ies", FileFormat::Lm63},     {"lamp.IES", FileFormat::Lm63},
      {"lamp.ldt.ies", FileFormat::Lm63}, {"a.csv.ies", FileFormat::Lm63},    {"ldt", FileFormat::Lm63},
      {"csv", FileFormat::Lm63},          {"lamp_ldt", FileFormat::Lm63},     {"lamp.ldtx", FileFormat::Lm63},
      {"a.txt", FileFormat::Lm63},        {"", FileFormat::Lm63},             {"dir.ldt/x", FileFormat::Lm63},
  };
  for (const auto& [name, format] : names) EXPECT_EQ(FileFormatOfName(name), format) << '"' << name << '"';
  // Turkish case rules play no part: "I" is the upper case of "i" here.
  EXPECT_EQ(FileFormatOfName("LIGHT.LDT"), FileFormat::Eulumdat);

  const std::pair<const char*, char> separators[] = {
      {"a.tsv", '\t'}, {"A.TSV", '\t'}, {"a.Tsv", '\t'}, {"a.csv", ','}, {"a.tsv.csv", ','}, {"a", ','}};
  for (const auto& [name, separator] : separators) EXPECT_EQ(TableSeparatorOfName(name), separator) << name;
}

TEST(FileReading, OneValueHoldsWhatBothReadersMakeOfTheFile) {
  std::vector<std::string> damaged = GoodLines();
  damaged.push_back(std::string(16, '\0'));  // line 12: NUL bytes after the data
  std::vector<std::string> noTest = GoodLines();
  noTest.erase(noTest.begin() + 1);
  const std::string cut = "IESNA:LM-63-2002\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 45 90 0 250 100\r\n";
  const std::string ldt = ReadWholeFile(DataFile("eulumdat-downlight.ldt"));
  // The downlight's 320 cd/klm straight down, of 3000 lm.
  const double ldtNadir = std::log(3 * 320.0);
  // Its header gives a light output ratio of 72.5 %; its values give 1864 lm
  // of the lamps' 3000 (the --tables figure).
  const PhotometricFindings ldtRatio = {{23, false, "light output ratio 72.5 % differs from the data's 62.1 %"}};
  const double table45 = (std::log(100.0) + std::log(10.0)) / 2;

  const struct {
    const char* what;
    std::string name;
    std::string bytes;
    std::optional<FileFormat> forced;
    FileFormat format;
    bool whole;
    std::optional<int> findingLine;
    PhotometricFindings findings;
    std::vector<std::pair<int, double>> curve;  // degree and value; empty: refused
    std::string curveError;
  } cases[] = {
      {"a conforming LM-63 file", "good.ies", JoinedCrLf(GoodLines()), std::nullopt, FileFormat::Lm63, true, std::nullopt,
       {}, {{0, GoodCurveAt(0)}, {30, GoodCurveAt(30)}, {60, GoodCurveAt(60)}, {90, GoodCurveAt(90)}}, ""},
      {"a warning is no refusal", "warned.ies", JoinedCrLf(noTest), std::nullopt, FileFormat::Lm63, true, std::nullopt,
       {{1, false, "no [TEST] keyword, which the edition requires"}}, {{45, std::log(300.0)}}, ""},
      {"refused strictly, read by position", "damaged.ies", JoinedCrLf(damaged), std::nullopt, FileFormat::Lm63, false, 12,
       {{12, true,
         "NUL byte: the file holds a NUL byte, which no text or number has (a damaged file, such as one cut short "
         "by a crash)"}},
       {{0, GoodCurveAt(0)}, {30, GoodCurveAt(30)}, {90, GoodCurveAt(90)}}, ""},
      {"refused by both readers", "cut.ies", cut, std::nullopt, FileFormat::Lm63, false, 5,
       {}, {}, "The file ends before its data are complete"},
      {"a table", "curve.csv", "angle,candela\n0,100\n90,10\n", std::nullopt, FileFormat::Table, false, std::nullopt,
       {}, {{0, std::log(100.0)}, {45, table45}, {90, std::log(10.0)}}, ""},
      {"a malformed table", "bad.TSV", "0;1\n5;x\n", std::nullopt, FileFormat::Table, false, std::nullopt,
       {{2, true, "\"x\" is not a number"}}, {}, "Line 2: \"x\" is not a number"},
      {"EULUMDAT in upper case", "DOWN.LDT", ldt, std::nullopt, FileFormat::Eulumdat, true, std::nullopt, ldtRatio,
       {{0, ldtNadir}}, ""},
      {"EULUMDAT forced on an LM-63 name", "down.ies", ldt, FileFormat::Eulumdat, FileFormat::Eulumdat, true,
       std::nullopt, ldtRatio, {{0, ldtNadir}}, ""},
      {"a table forced on any name", "pairs.txt", "0 800\n90 8\n", FileFormat::Table, FileFormat::Table, false,
       std::nullopt, {}, {{0, std::log(800.0)}, {90, std::log(8.0)}}, ""},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const FileReading reading = ReadFileNamed(folder.Write(c.name, c.bytes), c.forced, Warnings::Collected);
    EXPECT_EQ(reading.fileName, folder / c.name) << c.what;
    EXPECT_EQ(reading.format, c.format) << c.what;
    EXPECT_EQ(reading.whole != nullptr, c.whole) << c.what;
    EXPECT_EQ(reading.whole == nullptr && c.format != FileFormat::Table, reading.wholeError.has_value()) << c.what;
    ASSERT_EQ(reading.finding.has_value(), c.findingLine.has_value()) << c.what;
    if (c.findingLine) {
      EXPECT_EQ(reading.finding->Line, *c.findingLine) << c.what;
      EXPECT_STREQ(reading.wholeError->what(), reading.finding->what()) << c.what;
    }
    if (c.findingLine != 5) {  // the cut file's warnings come before its refusal
      ASSERT_EQ(reading.findings.size(), c.findings.size()) << c.what;
      for (std::size_t i = 0; i < c.findings.size(); ++i) {
        EXPECT_EQ(reading.findings[i].line, c.findings[i].line) << c.what;
        EXPECT_EQ(reading.findings[i].error, c.findings[i].error) << c.what;
        EXPECT_EQ(reading.findings[i].text, c.findings[i].text) << c.what;
      }
    } else {
      ASSERT_FALSE(reading.findings.empty());
      EXPECT_EQ(reading.findings.back().line, 5);
      EXPECT_TRUE(reading.findings.back().error);
    }
    ASSERT_EQ(reading.curve.has_value(), !c.curve.empty()) << c.what;
    EXPECT_EQ(reading.curveError.has_value(), c.curve.empty()) << c.what;
    for (const auto& [degree, value] : c.curve) EXPECT_NEAR((*reading.curve)[degree], value, 1e-12) << c.what << degree;
    if (reading.curveError) {
      EXPECT_EQ(reading.curveError->what(), c.curveError) << c.what;
      EXPECT_THROW(reading.CurveOrThrow(), EInOutError) << c.what;
    }
  }
  // Not asked for warnings, a reading keeps the refusals alone, the same
  // ones.
  for (const auto& c : cases) {
    const FileReading warned = ReadFileNamed(folder / c.name, c.forced, Warnings::Collected);
    const FileReading plain = ReadFileNamed(folder / c.name, c.forced);
    PhotometricFindings refusals;
    for (const PhotometricFinding& f : warned.findings)
      if (f.error) refusals.push_back(f);
    ASSERT_EQ(plain.findings.size(), refusals.size()) << c.what;
    for (std::size_t i = 0; i < refusals.size(); ++i) {
      EXPECT_TRUE(plain.findings[i].error) << c.what;
      EXPECT_EQ(plain.findings[i].line, refusals[i].line) << c.what;
    }
  }
}

TEST(FileReading, TheWholeDataAreTheFilesOwn) {
  TempFolder folder;
  const FileReading lm63 = ReadFileNamed(folder.Write("good.ies", JoinedCrLf(GoodLines())));
  ASSERT_TRUE(lm63.whole);
  EXPECT_EQ(lm63.whole->vertical, (std::vector<double>{0, 45, 90}));
  EXPECT_EQ(lm63.whole->horizontal, (std::vector<double>{0}));
  EXPECT_EQ(lm63.whole->candela, (std::vector<double>{500, 300, 100}));
  EXPECT_EQ(lm63.whole->Keyword("MANUFAC"), "m");
  EXPECT_TRUE(lm63.whole->Absolute());
  EXPECT_EQ(&lm63.WholeOrThrow(), lm63.whole.get());

  const FileReading ldt = ReadFileNamed(DataFile("eulumdat-downlight.ldt"));
  ASSERT_TRUE(ldt.whole);
  ASSERT_TRUE(ldt.whole->eulumdat);
  EXPECT_DOUBLE_EQ(ldt.whole->LampFlux(), 3000);
}

TEST(FileReading, WhatIsMissingThrowsItsOwnRefusal) {
  TempFolder folder;
  // The strict reader's refusal comes back as it threw it, with its line.
  std::vector<std::string> decreasing = GoodLines();
  decreasing[8] = "0 90 45";
  const FileReading damaged = ReadFileNamed(folder.Write("damaged.ies", JoinedCrLf(decreasing)));
  try {
    (void)damaged.WholeOrThrow();
    ADD_FAILURE() << "the strict reader took a file whose angles decrease";
  } catch (const EPhotometricFile& refusal) {
    EXPECT_EQ(refusal.Line, 9);
    EXPECT_STREQ(refusal.what(), "line 9: vertical angles: 45 does not increase on 90");
  }
  // A table has no whole data; a file not there cannot be read at all.
  EXPECT_THROW((void)ReadFileNamed(folder.Write("t.csv", "0 1\n")).WholeOrThrow(), EInOutError);
  try {
    (void)ReadFileNamed(folder / "missing.ies");
    ADD_FAILURE() << "a missing file was read";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }
  // The bytes given are the ones read: no file is opened.
  const FileReading given = ReadFileOnce(JoinedCrLf(GoodLines()), folder / "nowhere/x.ies");
  EXPECT_TRUE(given.whole);
  EXPECT_NEAR((*given.curve)[45], std::log(300.0), 1e-12);
}

}  // namespace
