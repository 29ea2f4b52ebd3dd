// Choosing an export format by name, naming its file, and writing a curve
// in each.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "ies/EulumdatWriter.h"
#include "ies/ExportFormats.h"
#include "ies/IesReader.h"
#include "ies/IesWriter.h"
#include "ies/Lm63Writer.h"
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

TEST(ExportFormats, WritesEachFormatAsItsWriterDoes) {
  Curve curve{};
  for (int n = 0; n < kCurveSamples; ++n) curve[static_cast<std::size_t>(n)] = 1.0 - n / 30.0;
  const LuminaireInfo info{"Name", "Maker", "Lamp", 9.0};
  TempFolder folder;
  WriteCurveFile(folder / "a.ies", ExportFormat::SaveLayout, curve, info, kDate);
  WriteCurveFile(folder / "b.ies", ExportFormat::Lm63_2002, curve, info, kDate);
  WriteCurveFile(folder / "c.ldt", ExportFormat::Eulumdat, curve, info, kDate);
  EXPECT_EQ(ReadWholeFile(folder / "a.ies"), FormatIesFile(curve));
  EXPECT_EQ(ReadWholeFile(folder / "b.ies"), FormatLm63File(curve, info, kDate));
  EXPECT_EQ(ReadWholeFile(folder / "c.ldt"), FormatEulumdatFile(curve, info, kDate, folder / "c.ldt"));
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
