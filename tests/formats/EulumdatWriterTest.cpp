// The EULUMDAT export: every field at its line, the flux, the intensities
// that give the candela values back, the name rule and the curves it
// refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "formats/ExportFormats.h"
#include "formats/CrLfLines.h"
#include "formats/EulumdatWriter.h"
#include "formats/ExportText.h"
#include "platform/InOutError.h"
#include "support/TempFolder.h"

namespace {

constexpr IssueDate kDate{2026, 11, 30};
// 25 header lines, the count of lamp sets, one set of 6, 10 direct ratios,
// 1 C-angle, 181 gamma angles, 181 intensities.
constexpr std::size_t kLines = 25 + 1 + 6 + 10 + 1 + 181 + 181;
constexpr std::size_t kFirstGamma = 25 + 1 + 6 + 10 + 1;
constexpr std::size_t kFirstIntensity = kFirstGamma + 181;

Curve Lobe() {
  Curve curve{};
  for (int n = 0; n < kCurveSamples; ++n) {
    curve[static_cast<std::size_t>(n)] = 6.0 - 0.001 * n * n + (n >= 30 && n < 40 ? 1.5 : 0.0);
  }
  return curve;
}

// The flux of a curve worked out independently: each whole degree's
// intensity over its zone from k - 1/2 to k + 1/2 degrees (the first and
// the last cut at 0 and 90), 2 pi (cos(lower) - cos(upper)) steradian.
double ZonalFlux(const Curve& curve) {
  double flux = 0;
  for (int k = 0; k < kCurveSamples; ++k) {
    const double lower = std::max(0.0, k - 0.5) * std::numbers::pi / 180;
    const double upper = std::min(90.0, k + 0.5) * std::numbers::pi / 180;
    flux += std::exp(curve[static_cast<std::size_t>(k)]) * 2 * std::numbers::pi * (std::cos(lower) - std::cos(upper));
  }
  return flux;
}

double Number(const std::string& text) {
  double value = std::numeric_limits<double>::quiet_NaN();
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(result.ec == std::errc() && result.ptr == text.data() + text.size()) << "'" << text << "'";
  return value;
}

// The flat 1 cd curve: 2 pi lm, written as the shortest text that reads
// back to the double nearest 2 pi.
TEST(EulumdatWriter, FieldsAtTheirLines) {
  const LuminaireInfo info{"Downlight 90", "Acme Lights", "LED module", 12.5};
  const std::vector<std::string> lines = CrLfLines(FormatEulumdatFile(Curve{}, info, kDate, "/some/folder/lamp.ldt"));
  ASSERT_EQ(lines.size(), kLines);
  const std::vector<std::string> head(lines.begin(), lines.begin() + kFirstGamma);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "Acme Lights", "1", "1", "1", "0", "181", "1",
                      "None (drawn with Project1, not measured)", "Downlight 90", "", "lamp.ldt",
                      "2026-11-30, drawn with Project1, not measured",
                      "90", "0", "0", "90", "0", "0", "0", "0", "0",  // sizes
                      "100", "100", "1", "0",                         // DFF, LORL, factor, tilt
                      "1", "1", "LED module", "6.283185307179586", "", "", "12.5",
                      "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",  // direct ratios
                      "0",                                              // the C-plane
                  }));
  for (int gamma = 0; gamma < 181; ++gamma) EXPECT_EQ(lines[kFirstGamma + static_cast<std::size_t>(gamma)], std::to_string(gamma));
}

// What a reader computes, (cd/klm) * flux / 1000, is the curve's candela
// value to a few units in the last place; nothing above 90 degrees.
TEST(EulumdatWriter, IntensitiesGiveTheCandelaValuesBack) {
  Curve extremes{};
  for (int n = 0; n < kCurveSamples; ++n) extremes[static_cast<std::size_t>(n)] = n % 2 == 0 ? 29.0 : -6.9;
  for (const Curve& curve : {Curve{}, Lobe(), extremes}) {
    const std::vector<std::string> lines = CrLfLines(FormatEulumdatFile(curve, LuminaireInfo{}, kDate, "x.ldt"));
    ASSERT_EQ(lines.size(), kLines);
    const double flux = Number(lines[28]);
    EXPECT_NEAR(flux, ZonalFlux(curve), 1e-12 * flux);
    for (std::size_t gamma = 0; gamma < 181; ++gamma) {
      const double perKilolumen = Number(lines[kFirstIntensity + gamma]);
      if (gamma > 90) {
        EXPECT_EQ(lines[kFirstIntensity + gamma], "0");
        continue;
      }
      const double candela = std::exp(curve[gamma]);
      EXPECT_NEAR(perKilolumen * flux / 1000, candela, 1e-15 * candela) << gamma;
    }
  }
}

// The flat 1 cd curve emits 2 pi lm into the lower hemisphere, and
// 1000 / (2 pi) cd per 1000 lm.
TEST(EulumdatWriter, FlatCurveHasTheHemispheresFlux) {
  const std::vector<std::string> lines = CrLfLines(FormatEulumdatFile(Curve{}, LuminaireInfo{}, kDate, "x.ldt"));
  EXPECT_NEAR(Number(lines[28]), 2 * std::numbers::pi, 1e-13);
  EXPECT_NEAR(Number(lines[kFirstIntensity]), 1000 / (2 * std::numbers::pi), 1e-11);
  EXPECT_EQ(lines[0], "Not given (drawn with Project1, not measured)");
  EXPECT_EQ(lines[8], "Drawn light distribution (drawn with Project1, not measured)");
  EXPECT_EQ(lines[27], "Not given (drawn with Project1, not measured)");
  EXPECT_EQ(lines[31], "75");
}

TEST(EulumdatWriter, TextFieldsKeepToOneLineOf78Bytes) {
  std::string accents;
  for (int i = 0; i < 60; ++i) accents += "\xC3\xA9";  // é, 120 bytes
  const LuminaireInfo info{std::string(100, 'n'), "Two\r\nlines", accents, {}};
  const std::vector<std::string> lines = CrLfLines(FormatEulumdatFile(Curve{}, info, kDate, "dir/name.ldt"));
  ASSERT_EQ(lines.size(), kLines);
  EXPECT_EQ(lines[0], "Two  lines");
  EXPECT_EQ(lines[8], std::string(78, 'n'));
  EXPECT_EQ(lines[27], accents.substr(0, 78));
  EXPECT_EQ(lines[10], "name.ldt");
}

TEST(EulumdatWriter, NameRule) {
  const std::pair<const char*, const char*> names[] = {
      {"lamp", "lamp.ldt"},       {"lamp.ldt", "lamp.ldt"}, {"LAMP.LDT", "LAMP.LDT"}, {"lamp.Ldt", "lamp.Ldt"},
      {"lamp.ies", "lamp.ies.ldt"}, {"ldt", "ldt.ldt"},     {".ldt", ".ldt"},         {"", ".ldt"},
      {"lamp.ldt ", "lamp.ldt .ldt"},
  };
  for (const auto& [chosen, saved] : names) EXPECT_EQ(EulumdatFileName(chosen), saved) << chosen;
}

TEST(EulumdatWriter, RefusesCurvesWithoutAFluxAndWritesNothing) {
  TempFolder folder;
  const std::string path = folder.Write("kept.ldt", "old");
  Curve dark;
  dark.fill(-20000.0);  // below even a long double's smallest intensity
  Curve blinding;
  blinding.fill(709.0);  // each intensity a double, their flux not
  Curve broken{};
  broken[3] = std::numeric_limits<double>::quiet_NaN();
  const std::pair<Curve, const char*> cases[] = {
      {dark, kNoLightMessage}, {blinding, kFluxTooLargeMessage}, {broken, kNotFiniteMessage}};
  for (const auto& [curve, message] : cases) {
    try {
      WriteCurveFile(path, ExportFormat::Eulumdat, curve, LuminaireInfo{}, kDate);
      ADD_FAILURE() << "wrote " << message;
    } catch (const EInOutError& error) {
      EXPECT_STREQ(error.what(), message);
      EXPECT_EQ(ErrorBoxText(error.what()), std::string(message) + ".");
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
  }
  WriteCurveFile(path, ExportFormat::Eulumdat, Lobe(), LuminaireInfo{}, kDate);
  const std::vector<std::string> written = CrLfLines(ReadWholeFile(path));
  ASSERT_EQ(written.size(), kLines);
  EXPECT_EQ(written[10], "kept.ldt");
  EXPECT_NEAR(Number(written[28]), ZonalFlux(Lobe()), 1e-12 * ZonalFlux(Lobe()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.ldt"});
}

}  // namespace
