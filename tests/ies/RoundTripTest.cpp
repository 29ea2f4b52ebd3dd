// Saving and loading back: a saved curve returns to within the rounding of
// its intensities to 15 significant digits, and a second save of a loaded
// file gives the same bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ies/ExportFormats.h"
#include "ies/IesReader.h"
#include "ies/IesWriter.h"
#include "support/TempFolder.h"

namespace {

// ln(x * (1 + 5e-15)) - ln(x): the most that rounding an intensity to 15
// significant digits can move its logarithm, plus a little for the double
// arithmetic on the way.
constexpr double kLogTolerance = 6e-15;

Curve CurveOf(double (*shape)(int)) {
  Curve curve;
  for (int i = 0; i < kCurveSamples; ++i) curve[i] = shape(i);
  return curve;
}

TEST(RoundTrip, SavedCurvesLoadBackToTheirValues) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> tenths(-69, 290);  // every value the mouse can set
  std::vector<Curve> curves = {
      Curve{},
      CurveOf([](int i) { return (i - 45) / 10.0; }),
      CurveOf([](int i) { return 3.0 * std::sin(i / 9.0) + 4.0 * std::cos(i / 31.0); }),
      CurveOf([](int i) { return i % 2 == 0 ? 29.0 : -6.9; }),
  };
  for (int n = 0; n < 50; ++n) {
    Curve curve;
    for (double& v : curve) v = tenths(random) / 10.0;
    curves.push_back(curve);
  }
  for (const Curve& curve : curves) {
    const std::string saved = FormatIesFile(curve);
    const Curve loaded = ParseIesCurve(saved);
    for (int i = 0; i < kCurveSamples; ++i) {
      ASSERT_NEAR(loaded[i], curve[i], kLogTolerance + 1e-16 * std::fabs(curve[i])) << "sample " << i;
    }
    EXPECT_EQ(FormatIesFile(loaded), saved) << "a loaded file saves to the same bytes";
  }
}

TEST(RoundTrip, ThroughRealFiles) {
  TempFolder folder;
  const Curve curve = CurveOf([](int i) { return std::log(853.0) - i / 20.0; });
  const std::string path = folder / IesFileName("lamp");
  WriteCurveFile(path, ExportFormat::SaveLayout, curve, LuminaireInfo{}, IssueDate{2026, 5, 4});
  const Curve loaded = LoadIesFile(path);
  for (int i = 0; i < kCurveSamples; ++i) EXPECT_NEAR(loaded[i], curve[i], kLogTolerance) << i;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});
}

}  // namespace
