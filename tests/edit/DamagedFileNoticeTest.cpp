// Files that Load reads by position although the strict reader refuses
// them: the curve is the one the positional reading gives, and the
// readout's notice line says what the strict reader found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/FileNotice.h"
#include "formats/FileReading.h"
#include "formats/IesReader.h"
#include "formats/SmallFiles.h"
#include "support/TempFolder.h"

namespace {

TEST(DamagedFileNotice, AFileTheStrictReaderRefusesIsReadByPositionAndSaysWhy) {
  const struct {
    const char* what;
    int line;
    std::string text;
    const char* notice;  // the fullest form
  } cases[] = {
      {"vertical angles decrease", 9, "0 90 45",
       "damaged file: line 9: vertical angles: 45 does not increase on 90; read by position"},
      {"multiplier 0", 7, "1 1000 0 3 1 1 2 0 0 0",
       "damaged file: line 7: candela multiplier: 0 is not a positive number; read by position"},
      {"multiplier -1", 7, "1 1000 -1 3 1 1 2 0 0 0",
       "damaged file: line 7: candela multiplier: -1 is not a positive number; read by position"},
      {"no vertical angles declared", 7, "1 1000 1 0 1 1 2 0 0 0",
       "damaged file: line 7: number of vertical angles: 0 is out of range: a whole number from 1 to 18001 is "
       "needed; read by position"},
      {"a count of -37", 7, "1 1000 1 -37 1 1 2 0 0 0",
       "damaged file: line 7: number of vertical angles: -37 is out of range: a whole number from 1 to 18001 is "
       "needed; read by position"},
      {"a count of 10^9", 7, "1 1000 1 1000000000 1 1 2 0 0 0",
       "damaged file: line 7: number of vertical angles: 1000000000 is out of range: a whole number from 1 to "
       "18001 is needed; read by position"},
      {"\".\" for the lumens", 7, "1 . 1 3 1 1 2 0 0 0",
       "damaged file: line 7: lumens per lamp: \".\" is not a number; read by position"},
      {"\"e5\" for a value", 11, "500 e5 100",
       "damaged file: line 11: candela values: \"e5\" is not a number; read by position"},
      {"NUL bytes after the data", 12, std::string(16, '\0'),
       "damaged file: line 12: NUL byte: the file holds a NUL byte, which no text or number has (a damaged file, "
       "such as one cut short by a crash); read by position"},
  };
  TempFolder folder;
  const std::string good = folder.Write("good.ies", JoinedCrLf(OnePlaneLm63Lines()));
  EXPECT_TRUE(FileNoticeOfReading(ReadFileNamed(good)).empty());
  for (const auto& c : cases) {
    std::vector<std::string> lines = OnePlaneLm63Lines();
    if (c.line > static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(c.line));
    lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    const std::string bytes = JoinedCrLf(lines);
    const std::string file = folder.Write("damaged.ies", bytes);
    // Load's reading stays what it was: by position, no error.
    EXPECT_EQ(ReadFileNamed(file, FileFormat::Lm63).CurveOrThrow(), ParseIesCurve(bytes)) << c.what;
    const std::vector<std::string> forms = FileNoticeOfReading(ReadFileNamed(file));
    ASSERT_EQ(forms.size(), 4u) << c.what;
    EXPECT_EQ(forms[0], c.notice) << c.what;
    const std::string line = "line " + std::to_string(c.line);
    EXPECT_EQ(forms[1], "damaged file: " + line + "; read by position") << c.what;
    EXPECT_EQ(forms[2], "damaged file: " + line) << c.what;
    EXPECT_EQ(forms[3], "damaged file") << c.what;
  }
}

// A table is no LM-63 file: it has no damage notice of the strict reader.
TEST(DamagedFileNotice, ATableHasNone) {
  TempFolder folder;
  EXPECT_TRUE(FileNoticeOfReading(ReadFileNamed(folder.Write("curve.csv", "angle,candela\n0,100\n90,10\n"))).empty());
}

}  // namespace
