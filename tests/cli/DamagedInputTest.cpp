// Damaged input on the command line's paths, run in this process: the
// strict paths (--info, --convert to a standard format, --check) refuse a
// file with NUL bytes or an LM-63 decimal comma, naming the line; tables
// are checked by the table rules; --to ies reads a damaged file by
// position, as Load does, and says what the strict reader found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Conversion.h"
#include "cli/FileCheck.h"
#include "cli/InfoReport.h"
#include "formats/IesWriter.h"
#include "platform/FileRead.h"
#include "formats/SmallFiles.h"
#include "support/TempFolder.h"

namespace {

const std::string kData = PROJECT1_TEST_DATA;

std::string Changed(int line, const std::string& text) {
  std::vector<std::string> lines = OnePlaneLm63Lines();
  if (line > static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(line));
  lines[static_cast<std::size_t>(line - 1)] = text;
  return JoinedCrLf(lines);
}

TEST(DamagedInput, TheStrictPathsRefuseNulBytesAndDecimalCommasNamingTheLine) {
  const struct {
    const char* what;
    int line;
    std::string text;
    const char* problem;
  } cases[] = {
      {"a decimal comma", 11, "500 2200,5 100", "candela values: \"2200,5\" has a decimal comma"},
      {"a decimal comma in the lumens", 7, "1 2200,5 1 3 1 1 2 0 0 0", "lumens per lamp: \"2200,5\" has a decimal comma"},
      {"a NUL byte inside a number", 11, std::string("500 3\0" "00 100", 11), "NUL byte"},
      {"NUL bytes after the data", 12, std::string(512, '\0'), "NUL byte"},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    const std::string in = dir.Write("damaged.ies", Changed(c.line, c.text));
    const std::string where = in + ": line " + std::to_string(c.line) + ": ";

    std::ostringstream out, err;
    EXPECT_EQ(PrintFigures({in}, false, out, err), 1) << c.what;
    EXPECT_EQ(out.str(), "") << c.what;
    EXPECT_EQ(err.str().rfind(where, 0), 0u) << c.what << ": " << err.str();
    EXPECT_NE(err.str().find(c.problem), std::string::npos) << c.what << ": " << err.str();

    for (const char* ending : {".ldt", ".ies"}) {
      std::ostringstream convertErr;
      const std::string written = dir / (std::string("out") + ending);
      EXPECT_EQ(ConvertFile(in, written, {}, convertErr), 1) << c.what << ending;
      EXPECT_EQ(convertErr.str().rfind(where, 0), 0u) << c.what << ": " << convertErr.str();
      EXPECT_FALSE(std::filesystem::exists(written)) << c.what << ending;
    }

    std::ostringstream check;
    EXPECT_EQ(CheckFiles({in}, check), 1) << c.what;
    const std::string error = in + ":" + std::to_string(c.line) + ": error: ";
    EXPECT_NE(check.str().find(error), std::string::npos) << c.what << ": " << check.str();
    EXPECT_NE(check.str().find(c.problem), std::string::npos) << c.what << ": " << check.str();
  }
  // The file that was damaged, whole, is taken on every path.
  const std::string good = dir.Write("good.ies", JoinedCrLf(OnePlaneLm63Lines()));
  std::ostringstream out, err, check;
  EXPECT_EQ(PrintFigures({good}, false, out, err), 0) << err.str();
  EXPECT_EQ(CheckFiles({good}, check), 0) << check.str();
}

// A EULUMDAT file cut short by a crash: its data, then NUL bytes on the
// line after its last.
TEST(DamagedInput, EulumdatWithNulBytesAfterItsDataIsRefused) {
  TempFolder dir;
  const std::string bytes = ReadWholeFile(kData + "/eulumdat-downlight.ldt");
  const int nulLine = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  const std::string in = dir.Write("crashed.ldt", bytes + std::string(300, '\0'));
  std::ostringstream check;
  EXPECT_EQ(CheckFiles({in}, check), 1);
  EXPECT_EQ(check.str().rfind(in + ":" + std::to_string(nulLine) + ": error: NUL byte", 0), 0u) << check.str();
  std::ostringstream out, err;
  EXPECT_EQ(PrintFigures({in}, false, out, err), 1);
  EXPECT_EQ(err.str().rfind(in + ": line " + std::to_string(nulLine) + ": NUL byte", 0), 0u) << err.str();
}

// --check of a table checks it by the table rules: a good table has no
// finding, a bad one its line.
TEST(DamagedInput, CheckReadsTablesAsTables) {
  TempFolder dir;
  const struct {
    const char* name;
    const char* text;
    int status;
    std::string finding;  // after the file's name
  } cases[] = {
      {"good.csv", "angle,candela\n0,1200\n30,800.5\n90,0\n", 0, ""},
      {"good.TSV", "Angle\tCandela\n0\t1200\n30\t800,5\n90\t0\n", 0, ""},
      {"nan.csv", "angle,candela\n0,nan\n10,5\n", 1, ":2: error: \"nan\" is not a number\n"},
      {"huge.csv", "0,1e400\n10,5\n", 1, ":1: error: \"1e400\" is not a number\n"},
      {"back.tsv", "0\t1\n20\t2\n10\t3\n", 1, ":3: error: the angles must increase\n"},
      {"empty.csv", "angle,candela\n", 1, ": error: No angle and candela pairs in the table.\n"},
  };
  for (const auto& c : cases) {
    const std::string file = dir.Write(c.name, c.text);
    std::ostringstream out;
    EXPECT_EQ(CheckFiles({file}, out), c.status) << c.name;
    EXPECT_EQ(out.str(), c.finding.empty() ? "" : file + c.finding) << c.name;
  }
}

// --to ies draws the curve as Load does, by position, from a file that the
// strict reader refuses, and says what the strict reader found.
TEST(DamagedInput, ToIesReadsADamagedFileByPositionAndSaysSo) {
  const struct {
    int line;
    const char* text;
    const char* finding;
  } cases[] = {
      {9, "0 90 45", "line 9: vertical angles: 45 does not increase on 90"},
      {7, "1 1000 0 3 1 1 2 0 0 0", "line 7: candela multiplier: 0 is not a positive number"},
      {7, "1 1000 1 -37 1 1 2 0 0 0", "line 7: number of vertical angles: -37 is out of range"},
      {11, "500 e5 100", "line 11: candela values: \"e5\" is not a number"},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    const std::string in = dir.Write("damaged.ies", Changed(c.line, c.text));
    const std::string out = dir / "drawn.ies";
    std::ostringstream err;
    EXPECT_EQ(ConvertFile(in, out, {{"to", "ies"}}, err), 0) << c.finding << ": " << err.str();
    EXPECT_EQ(err.str().rfind(in + ": damaged file: " + c.finding, 0), 0u) << err.str();
    const std::string end = "; read by position\n";
    EXPECT_EQ(err.str().substr(err.str().size() - std::min(err.str().size(), end.size())), end) << err.str();
    EXPECT_TRUE(std::filesystem::exists(out)) << c.finding;
    std::filesystem::remove(out);
  }
  // Written over itself: what is said is of the file that was read, not of
  // the Save layout that replaced it (the input is read once, before).
  const std::string damaged = Changed(9, "0 90 45");
  const std::string itself = dir.Write("itself.ies", damaged);
  std::ostringstream err;
  EXPECT_EQ(ConvertFile(itself, itself, {{"to", "ies"}}, err), 0) << err.str();
  EXPECT_EQ(err.str(), itself + ": damaged file: line 9: vertical angles: 45 does not increase on 90; read by position\n");
  EXPECT_NE(ReadWholeFile(itself), damaged) << "the Save layout replaced it";
}

// A Save-layout file holds a fixed lamp of 853 lm whatever the curve: a
// bright curve's flux above it cannot be right, and --check says so.
TEST(DamagedInput, CheckWarnsOfLampLumensBelowTheFlux) {
  TempFolder dir;
  Curve bright{};
  bright.fill(std::log(1000.0));  // 1000 cd to 90 degrees: 2000 pi lm
  const std::string file = dir.Write("bright.ies", FormatIesFile(bright));
  std::ostringstream out;
  EXPECT_EQ(CheckFiles({file}, out), 0) << out.str();
  EXPECT_NE(out.str().find(file + ":3: warning: lamp lumens 853 lm are below the flux of the data, 6.28E+3 lm (a "
                                  "light output ratio of 7.37): they cannot be right\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
