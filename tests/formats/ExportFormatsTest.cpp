// Choosing an export format by name, naming its file, and writing a curve
// in each.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "formats/CrLfLines.h"
#include "formats/EulumdatWriter.h"
#include "formats/ExportFormats.h"
#include "formats/IesReader.h"
#include "formats/IesWriter.h"
#include "support/TempFolder.h"

namespace {

constexpr IssueDate kDate{2026, 1, 2};

TEST(ExportFormats, ChosenByNameAndNamedFile) {
  for (const ExportFormat format : {ExportFormat::SaveLayout, ExportFormat::Lm63_2002, ExportFormat::Eulumdat}) {
    EXPECT_EQ(ExportFormatNamed(ExportFormatName(format)), format);
  }
  EXPECT_EQ(ExportFormatNamed("lm63-2002"), ExportFormat::Lm63_2002);
  for (const char* unknown : {"", "IES", "ldt ", "lm63", "eulumdat"}) EXPECT_EQ(ExportFormatNamed(unknown), std::nullopt);

  EXPECT_EQ(ExportFileName(ExportFormat::SaveLayout, "a.IES"), "a.IES.ies");
  EXPECT_EQ(ExportFileName(ExportFormat::Lm63_2002, "a"), "a.ies");
  EXPECT_EQ(ExportFileName(ExportFormat::Eulumdat, "a"), "a.ldt");
}

// The flat 1 cd curve written in each format, the expected bytes worked out
// from each format's layout.
TEST(ExportFormats, WritesEachFormatByItsLayout) {
  const LuminaireInfo info{"Name", "Maker", "Lamp", 9.0};
  TempFolder folder;
  WriteCurveFile(folder / "a.ies", ExportFormat::SaveLayout, Curve{}, info, kDate);
  WriteCurveFile(folder / "b.ies", ExportFormat::Lm63_2002, Curve{}, info, kDate);
  WriteCurveFile(folder / "c.ldt", ExportFormat::Eulumdat, Curve{}, info, kDate);

  // The Save layout: four header lines, an empty line, the 91 angles ten to
  // a line, the one horizontal angle, then 1 cd as a 15-digit real five to
  // a line; 2860 bytes, the description nowhere.
  const std::string save = ReadWholeFile(folder / "a.ies");
  const std::vector<std::string> saved = CrLfLines(save);
  ASSERT_EQ(saved.size(), 35u);
  EXPECT_EQ(save.size(), 2860u);
  EXPECT_EQ(std::vector<std::string>(saved.begin(), saved.begin() + 7),
            (std::vector<std::string>{"IESNA:", "TILT=NONE", "1 853.00 1 91 1 1 2 -0.090 0.000 0.000",
                                      "1.0 1.0 75.00", "",
                                      "0.00 1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.00 ",
                                      "10.00 11.00 12.00 13.00 14.00 15.00 16.00 17.00 18.00 19.00 "}));
  EXPECT_EQ(saved[14], "90.00 ");
  EXPECT_EQ(saved[15], "0.00");
  const std::string one = " 1.00000000000000E+0000 ";
  for (std::size_t line = 16; line < 34; ++line) EXPECT_EQ(saved[line], one + one + one + one + one) << line;
  EXPECT_EQ(saved[34], one);

  // LM-63-2002: the keywords, the absolute header with the watts, the angles
  // and the candela values as short as they read back, lines of at most 132
  // bytes ("0 ... 46" is 130 bytes, 66 ones 131).
  std::string ones66, ones25;
  for (int n = 0; n < 66; ++n) ones66 += n == 0 ? "1" : " 1";
  for (int n = 0; n < 25; ++n) ones25 += n == 0 ? "1" : " 1";
  EXPECT_EQ(CrLfLines(ReadWholeFile(folder / "b.ies")),
            (std::vector<std::string>{
                "IESNA:LM-63-2002",
                "[TEST] None (drawn with Project1, not measured)",
                "[TESTLAB] None (drawn with Project1, not measured)",
                "[ISSUEDATE] 2026-01-02",
                "[MANUFAC] Maker",
                "[LUMINAIRE] Name",
                "[LAMP] Lamp",
                "TILT=NONE",
                "1 -1 1 91 1 1 2 -0.090 -0.090 0.000",
                "1.0 1 9",
                "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 "
                "37 38 39 40 41 42 43 44 45 46",
                "47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 "
                "80 81 82 83 84 85 86 87 88 89 90",
                "0",
                ones66,
                ones25,
            }));

  // EULUMDAT: the maker first, the file's own name at line 11, 2 pi lm for
  // the one lamp set (line 29), 1000 / (2 pi) cd/klm straight down.
  const std::vector<std::string> ldt = CrLfLines(ReadWholeFile(folder / "c.ldt"));
  ASSERT_EQ(ldt.size(), 25u + 1 + 6 + 10 + 1 + 181 + 181);
  EXPECT_EQ(ldt[0], "Maker");
  EXPECT_EQ(ldt[8], "Name");
  EXPECT_EQ(ldt[10], "c.ldt");
  EXPECT_EQ(ldt[27], "Lamp");
  EXPECT_EQ(ldt[28].substr(0, 8), "6.283185");
  EXPECT_EQ(ldt[31], "9");
  EXPECT_EQ(ldt[25 + 1 + 6 + 10 + 1 + 181].substr(0, 9), "159.15494");
}

// The Save layout read back and exported again gives the curve back.
TEST(ExportFormats, SaveLayoutThroughTheStandardExportGivesTheCurveBack) {
  Curve curve{};
  for (int n = 0; n < kCurveSamples; ++n) curve[static_cast<std::size_t>(n)] = 3.0 * std::sin(n / 9.0) - 2.0;
  const Curve saved = ParseIesCurve(FormatIesFile(curve));
  const Curve exported = ParseIesCurve(FormatCurveFile(ExportFormat::Lm63_2002, saved, {}, kDate, "x.ies"));
  for (std::size_t n = 0; n < curve.size(); ++n) {
    EXPECT_NEAR(exported[n], saved[n], 1e-15) << n;
    EXPECT_NEAR(exported[n], curve[n], 1e-13) << n;
  }
}

// The export's date is the local calendar date. 14 hours east of UTC the
// UTC date is another from 10:00 UTC on, 12 hours west of it until 12:00
// UTC, so that a date taken in UTC fails in one zone or the other at any
// time of day. The expected date is the UTC calendar date of the moment
// shifted by the zone's offset.
TEST(ExportFormats, TheIssueDateIsTodaysLocalDate) {
  const char* saved = std::getenv("TZ");
  const std::string savedZone = saved != nullptr ? saved : "";
  struct Zone {
    const char* tz;  // POSIX: the hours to add to local time to get UTC
    int eastOfUtc;   // hours
  };
  for (const Zone& zone : {Zone{"UTC-14", 14}, Zone{"UTC+12", -12}}) {
    setenv("TZ", zone.tz, 1);
    tzset();
    const auto shiftedUtcDate = [&zone] {
      const std::time_t shifted = std::time(nullptr) + zone.eastOfUtc * 3600;
      std::tm utc{};
      gmtime_r(&shifted, &utc);
      return IssueDateText({utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday});
    };
    // Midnight may pass between the readings: then the second try holds.
    std::string expected, actual;
    for (int attempt = 0; attempt < 2; ++attempt) {
      expected = shiftedUtcDate();
      actual = IssueDateText(TodaysDate());
      if (expected == shiftedUtcDate()) break;
    }
    EXPECT_EQ(actual, expected) << zone.tz;
  }
  if (saved != nullptr) setenv("TZ", savedZone.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
