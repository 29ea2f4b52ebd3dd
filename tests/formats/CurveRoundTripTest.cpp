// A curve written in each format the tool writes and read back by its own
// readers comes back the same: the Save layout to within the rounding of its
// intensities to 15 significant digits (and a second save of a loaded file
// gives the same bytes), the LM-63-2002 export and EULUMDAT to within the
// rounding of their numbers, alone and one after the other.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "formats/EulumdatReader.h"
#include "formats/FileReading.h"
#include "formats/EulumdatWriter.h"
#include "formats/ExportFormats.h"
#include "formats/IesReader.h"
#include "formats/IesWriter.h"
#include "formats/Lm63Writer.h"
#include "support/TempFolder.h"

namespace {

constexpr IssueDate kDate{2026, 12, 16};
// ln(x * (1 + 5e-15)) - ln(x): the most that rounding an intensity to 15
// significant digits can move its logarithm, plus a little for the double
// arithmetic on the way.
constexpr double kLogTolerance = 6e-15;

Curve CurveOf(double (*shape)(int)) {
  Curve curve;
  for (int i = 0; i < kCurveSamples; ++i) curve[i] = shape(i);
  return curve;
}

// Curves within the readers' floor (0.001 cd is -6.9077...) and the chart:
// shaped ones, and every value the mouse can set at random.
std::vector<Curve> Curves() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> tenths(-69, 290);
  std::vector<Curve> curves = {
      Curve{},
      CurveOf([](int i) { return (i - 45) / 10.0; }),
      CurveOf([](int i) { return 3.0 * std::sin(i / 9.0) + 4.0 * std::cos(i / 31.0); }),
      CurveOf([](int i) { return i % 2 == 0 ? 29.0 : -6.9; }),
      CurveOf([](int i) { return i < 20 ? 12.0 : -6.9; }),
  };
  for (int n = 0; n < 50; ++n) {
    Curve curve;
    for (double& v : curve) v = tenths(random) / 10.0;
    curves.push_back(curve);
  }
  return curves;
}

struct Format {
  const char* name;
  std::function<Curve(const Curve&)> throughFile;  // written, then read back
  double tolerance;                               // in natural-log candela
};

TEST(CurveRoundTrip, EveryFormatGivesBackTheCurve) {
  const auto save = [](const Curve& c) { return ParseIesCurve(FormatIesFile(c)); };
  const auto lm63 = [](const Curve& c) { return ParseIesCurve(FormatLm63File(c, LuminaireInfo{}, kDate)); };
  const auto ldt = [](const Curve& c) { return ParseEulumdatCurve(FormatEulumdatFile(c, LuminaireInfo{}, kDate, "x.ldt")); };
  const Format formats[] = {
      {"Save layout", save, kLogTolerance},
      {"LM-63-2002", lm63, 1e-12},
      {"EULUMDAT", ldt, 1e-9},
      {"Save layout, LM-63-2002, EULUMDAT", [&](const Curve& c) { return ldt(lm63(save(c))); }, 1e-9},
  };
  for (const Format& format : formats) {
    for (const Curve& curve : Curves()) {
      const Curve back = format.throughFile(curve);
      for (int i = 0; i < kCurveSamples; ++i) {
        ASSERT_NEAR(back[i], curve[i], format.tolerance + 1e-16 * std::fabs(curve[i])) << format.name << ", sample " << i;
      }
    }
  }
}

TEST(CurveRoundTrip, ALoadedSaveLayoutSavesToTheSameBytes) {
  for (const Curve& curve : Curves()) {
    const std::string saved = FormatIesFile(curve);
    EXPECT_EQ(FormatIesFile(ParseIesCurve(saved)), saved);
  }
}

TEST(CurveRoundTrip, ThroughRealFiles) {
  TempFolder folder;
  const Curve curve = CurveOf([](int i) { return std::log(853.0) - i / 20.0; });
  const std::string path = folder / IesFileName("lamp");
  WriteCurveFile(path, ExportFormat::SaveLayout, curve, LuminaireInfo{}, kDate);
  const Curve loaded = ReadFileNamed(path, FileFormat::Lm63).CurveOrThrow();
  for (int i = 0; i < kCurveSamples; ++i) EXPECT_NEAR(loaded[i], curve[i], kLogTolerance) << i;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});
}

}  // namespace
