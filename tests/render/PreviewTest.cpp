#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "platform/Bitmap.h"
#include "platform/MainWindow.h"
#include "render/Preview.h"
#include "render/PreviewEvaluator.h"
#include "support/PreviewReference.h"
#include "support/TestCanvas.h"

namespace {

constexpr int kW = kPreviewWidth;
constexpr int kH = kPreviewHeight;
constexpr double kInf = std::numeric_limits<double>::infinity();

using Greys = std::vector<std::uint8_t>;

Curve Flat(double value) {
  Curve curve;
  curve.fill(value);
  return curve;
}

// A lobe around 30 degrees, as of a wall washer.
Curve Lobe() {
  Curve curve;
  for (int k = 0; k < kCurveSamples; ++k) curve[k] = 6.0 * std::exp(-std::pow((k - 30) / 12.0, 2)) - 2.0;
  return curve;
}

// Values such as editing sets (-6.9..29.0 in steps of 0.1), jumping about.
Curve Jagged() {
  Curve curve;
  unsigned state = 12345;
  for (double& v : curve) {
    state = state * 1103515245u + 12345u;
    v = (static_cast<int>((state >> 8) % 360) - 69) / 10.0;
  }
  return curve;
}

// A cliff: 1 cd up to 39 degrees, e^20 cd from 40 on.
Curve Step() {
  Curve curve = Flat(0.0);
  for (int k = 40; k < kCurveSamples; ++k) curve[k] = 20.0;
  return curve;
}

// What a strange file can give: one entry far above the others, in candela
// (1e10 cd among entries at the reader's floor of 0.001 cd) or, through the
// reader's extrapolation, in logarithm (1e10 among 0).
Curve Spike(double spike, double rest) {
  Curve curve = Flat(rest);
  curve[45] = spike;
  return curve;
}

Greys FastImage(const Curve& curve, int brightness, int awayFromWall,
                const PreviewKernel& kernel = BestPreviewKernel(), int* preciseEvaluations = nullptr) {
  PreviewEvaluator evaluator(curve, brightness, awayFromWall, kernel);
  Greys image;
  image.reserve(kW * kH);
  std::uint8_t row[3 * kW];
  for (int y = 0; y < kH; ++y) {
    evaluator.RenderRow(y, row);
    for (int x = 0; x < kW; ++x) image.push_back(row[3 * x]);
  }
  if (preciseEvaluations != nullptr) *preciseEvaluations = evaluator.PreciseEvaluations();
  return image;
}

std::uint8_t GreyOfSum(double sum) { return static_cast<std::uint8_t>(std::nearbyint(std::min(sum, 255.0))); }

std::string FirstDifference(const Greys& actual, const Greys& expected) {
  int count = 0;
  std::string first;
  for (int k = 0; k < kW * kH; ++k) {
    if (actual[k] == expected[k]) continue;
    if (count++ == 0)
      first = "column " + std::to_string(k % kW) + ", row " + std::to_string(k / kW) + ": " +
              std::to_string(actual[k]) + " instead of " + std::to_string(expected[k]);
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, first at " + first;
}

TEST(PreviewImage, StartUpImageIsASmallSpotBrightestBelowTheSource) {
  const Greys image = FastImage(Flat(0.0), 0, 0);
  EXPECT_EQ(std::count_if(image.begin(), image.end(), [](std::uint8_t g) { return g != 0; }), 734);
  const auto brightest = std::max_element(image.begin(), image.end());
  EXPECT_EQ(*brightest, 106);
  EXPECT_EQ(brightest - image.begin(), 51 * kW + 200);
  EXPECT_EQ(std::count(image.begin(), image.end(), 106), 1);
}

// Grey values at chosen pixels in three settings: S1, curve all 0, B 0, W 0;
// S2, curve all 5, B 0, W 0; S3, curve all 5, B 0, W 20.
struct ChosenPixel {
  int x, y, c, s1, s2, s3;
};
constexpr ChosenPixel kChosenPixels[] = {
    {200, 50, 8, 55, 120, 25}, {200, 51, 8, 106, 255, 53}, {200, 49, 8, 0, 0, 0},
    {205, 50, 4, 10, 113, 22}, {200, 55, 4, 24, 255, 50},  {200, 60, 2, 4, 235, 42},
    {200, 40, 2, 0, 0, 0},     {220, 50, 1, 0, 26, 8},     {200, 70, 1, 1, 77, 25},
    {200, 100, 0, 0, 6, 4},    {200, 150, 0, 0, 1, 1},     {300, 150, 0, 0, 0, 0},
};

TEST(PreviewImage, GreyValuesAtChosenPixelsInThreeSettings) {
  const Greys s1 = FastImage(Flat(0.0), 0, 0);
  const Greys s2 = FastImage(Flat(5.0), 0, 0);
  const Greys s3 = FastImage(Flat(5.0), 0, 20);
  for (const ChosenPixel& p : kChosenPixels) {
    const std::string at = "column " + std::to_string(p.x) + ", row " + std::to_string(p.y);
    EXPECT_EQ(PreviewSubSampleReach(p.y - 50, p.x - 200), p.c) << at;
    EXPECT_EQ(s1[p.y * kW + p.x], p.s1) << "S1 " << at;
    EXPECT_EQ(s2[p.y * kW + p.x], p.s2) << "S2 " << at;
    EXPECT_EQ(s3[p.y * kW + p.x], p.s3) << "S3 " << at;
  }
}

TEST(PreviewImage, SubSampleReachFallsWithTheDistanceFromTheSource) {
  // c by i^2 + j^2: 8 up to 2, then 7 from 3, 6 from 6, ... 0 from 2491.
  const int from[] = {2491, 269, 91, 43, 22, 12, 6, 3, 0};  // c = 0, 1, ..., 8
  for (int i = -50; i < 450; ++i) {
    for (int j = -200; j < 200; ++j) {
      const int m = i * i + j * j;
      int c = 0;
      while (m < from[c]) ++c;
      ASSERT_EQ(PreviewSubSampleReach(i, j), c) << "i " << i << ", j " << j;
    }
  }
}

TEST(PreviewImage, BrightnessAddsHalfItsValueToEveryEntryRead) {
  EXPECT_EQ(FirstDifference(FastImage(Flat(0.0), 10, 0), FastImage(Flat(5.0), 0, 0)), "");
  Curve lobe = Lobe();
  for (double& v : lobe) v -= 10.0;
  EXPECT_EQ(FirstDifference(FastImage(Lobe(), -20, 30), FastImage(lobe, 0, 30)), "");
}

TEST(PreviewImage, ParametersOutsideTheirRangeAreHeldAtTheBounds) {
  EXPECT_EQ(FirstDifference(FastImage(Lobe(), 1000, -1000), FastImage(Lobe(), 50, -50)), "");
  EXPECT_EQ(FirstDifference(FastImage(Lobe(), INT32_MIN, INT32_MAX), FastImage(Lobe(), -50, 50)), "");
}

// The reference pass is the oracle of the fast pass; here it is checked
// itself, against the same chosen pixels and against sums worked out by hand
// from the formulas, step by step as below, in double precision apart from
// this code (the reference works in extended precision: hence the relative
// margin of 1e-10).
//
// Curve entry k = k / 10 - 1, B = 4 (every entry read + 2), W = 10:
// d = e^(10/5) / 10 = 0.7389056098930651.
//
// (230, 120): i = 70, j = 30; 25 / sqrt(70^2 + 30^2 + 9) = 25 / sqrt(5809) =
//   0.328 -> c = 0, one sub-position at the centre: X = 3, Y = 7.
//   H = 9 + d = 9.738905611, D = 49 + H = 58.738905611,
//   gamma = 90 - atan(7 / sqrt(9.738905611)) * 180 / pi = 24.028145609, u = 24,
//   a = 2.4 - 1 + 2 = 3.4, b = 3.5, ln I = 3.4 + 0.1 * 0.028145609 = 3.402814561,
//   I = 30.0485546, E = I / 58.7389^1.5 = 0.0667474703,
//   sum = (1 - e^(-E/50)) * 255 = 0.340184983023 -> grey 0.
// (200, 67): i = 17, j = 0; 25 / sqrt(298) = 1.448 -> c = 1, n = 3: X = f / 30,
//   Y = 1.7 + e / 30 for e, f in -1..1; each term (1 - e^(-E/50)) / 9 * 255:
//     e = -1 (Y 1.666667): f = +-1: H 0.740016721, D 3.517794499, gamma 27.300310356,
//                          a 3.7, b 3.8, I 41.6804017, E 6.31722286, term 3.36284875030
//                          f = 0:   H 0.738905611, D 3.516683388, gamma 27.282769961,
//                          I 41.6073567, E 6.30914083, term 3.35881218171
//     e =  0 (Y 1.7):      f = +-1: D 3.630016721, gamma 26.840543924, a 3.6, b 3.7,
//                          I 39.8074624, E 5.75574514, term 3.08086100167
//                          f = 0:   D 3.628905611, gamma 26.823205914,
//                          I 39.7385040, E 5.74841356, term 3.07715792156
//     e = +1 (Y 1.733333): f = +-1: D 3.744461165, gamma 26.394910718,
//                          I 38.0724556, E 5.25444552, term 2.82640645708
//                          f = 0:   D 3.743350054, gamma 26.377773130,
//                          I 38.0072645, E 5.24778400, term 2.82300793514
//   sum = 27.7992104565 -> grey 28.
// (260, 50): i = 0, j = 60; c = 0 (25 / sqrt(3609) = 0.416): X = 6, Y = 0, so
//   gamma = 90 exactly and ln I = -10, without the B term: I = 4.53999298e-5,
//   D = 36 + d = 36.738905611, E = 2.03875884e-7, sum = 1.03976700852e-6 -> 0
//   (1 - e^(-E/50) taken as -expm1(-E/50), as 1 minus a number so near 1
//   keeps only half the digits in double precision).
// (300, 51): i = 1, j = 100; c = 0 (25 / sqrt(10010) = 0.250): X = 10, Y = 0.1,
//   H = 100.738905611, D = 100.748905611, gamma = 89.429166242, u = 89: entries
//   89 and 90 (not the -10 of 90 degrees): a = 7.9 + 2 = 9.9, b = 10.0,
//   ln I = 9.942916624, I = 20804.3343, E = 20.5727959, sum = 86.0153932031 -> 86.
TEST(PreviewReferencePass, GivesThePixelsWorkedOutByHand) {
  struct HandPixel {
    int x, y;
    double sum;
    int grey;
  };
  const HandPixel pixels[] = {
      {230, 120, 0.3401849830229238, 0},
      {200, 67, 27.79921045652503, 28},
      {260, 50, 1.0397670085172722e-06, 0},
      {300, 51, 86.01539320306347, 86},
  };
  Curve ramp;
  for (int k = 0; k < kCurveSamples; ++k) ramp[k] = k / 10.0 - 1;
  const ReferencePreview reference(ramp, 4, 10);
  for (const HandPixel& p : pixels) {
    SCOPED_TRACE("column " + std::to_string(p.x) + ", row " + std::to_string(p.y));
    EXPECT_NEAR(reference.Sum(p.x, p.y), p.sum, 1e-10 * p.sum);
    EXPECT_EQ(reference.Grey(p.x, p.y), p.grey);
  }

  const ReferencePreview s1(Flat(0.0), 0, 0), s2(Flat(5.0), 0, 0), s3(Flat(5.0), 0, 20);
  for (const ChosenPixel& p : kChosenPixels) {
    SCOPED_TRACE("column " + std::to_string(p.x) + ", row " + std::to_string(p.y));
    EXPECT_EQ(s1.Grey(p.x, p.y), p.s1);
    EXPECT_EQ(s2.Grey(p.x, p.y), p.s2);
    EXPECT_EQ(s3.Grey(p.x, p.y), p.s3);
  }
}

struct Setting {
  const char* name;
  Curve curve;
  int brightness;
  int awayFromWall;
};

// The fast pass, with every kernel this processor runs, gives the reference
// image pixel for pixel; its sums stay well inside the tolerance that picks
// the pixels for the precise evaluation, and that evaluation is the
// reference's to the last bit.
TEST(PreviewImage, FastPassGivesTheReferenceImagePixelForPixel) {
  const Setting settings[] = {
      {"flat 0", Flat(0.0), 0, 0},     {"flat 0", Flat(0.0), -50, -50}, {"flat 0", Flat(0.0), 50, 50},
      {"flat 5", Flat(5.0), 0, 20},    {"lobe", Lobe(), 0, -50},        {"lobe", Lobe(), 50, 0},
      {"lobe", Lobe(), -50, 50},       {"jagged", Jagged(), 0, 0},      {"step", Step(), 50, -50},
      {"1e10 cd at 45 degrees, 0.001 cd elsewhere", Spike(std::log(1e10), std::log(0.001)), 0, 0},
      {"1e10 cd at 45 degrees, 0.001 cd elsewhere", Spike(std::log(1e10), std::log(0.001)), 50, -30},
      {"1e200 cd", Flat(std::log(1e200)), 0, 0},
      {"1e200 cd", Flat(std::log(1e200)), -50, 50},
      {"logarithm 1e10 at 45 degrees, 0 elsewhere", Spike(1e10, 0.0), 0, 0},
      {"logarithm 1e10 at 45 degrees, 0 elsewhere", Spike(1e10, 0.0), -20, 40},
      {"logarithm -1e10 at 45 degrees, 5 elsewhere", Spike(-1e10, 5.0), 0, -50},
      {"logarithm 1e200", Flat(1e200), 0, 0},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(std::string(s.name) + ", B " + std::to_string(s.brightness) + ", W " +
                 std::to_string(s.awayFromWall));
    const ReferencePreview reference(s.curve, s.brightness, s.awayFromWall);
    std::vector<double> sums(kW * kH);
    Greys expected(kW * kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        sums[y * kW + x] = reference.Sum(x, y);
        expected[y * kW + x] = GreyOfSum(sums[y * kW + x]);
      }
    }

    for (const PreviewKernel& kernel : PreviewKernels()) {
      if (!kernel.supported()) continue;
      SCOPED_TRACE(kernel.name);
      EXPECT_EQ(FirstDifference(FastImage(s.curve, s.brightness, s.awayFromWall, kernel), expected), "");

      PreviewEvaluator evaluator(s.curve, s.brightness, s.awayFromWall, kernel);
      ASSERT_TRUE(evaluator.UsesKernel());
      double worst = 0.0;
      double fast[kW];
      for (int y = 0; y < kH; ++y) {
        evaluator.FastSums(y, fast);
        for (int x = 0; x < kW; ++x) {
          const double sum = sums[y * kW + x];
          if (std::isnan(fast[x])) {
            ASSERT_TRUE(sum < 0.5 || sum > 254.5) << "settled: column " << x << ", row " << y;
          } else if (std::isinf(fast[x])) {
            // Left to the precise evaluation by the kernel.
          } else {
            worst = std::max(worst, std::abs(fast[x] - sum));
          }
        }
      }
      EXPECT_LE(worst, evaluator.Tolerance() / 10) << "largest difference of a fast sum";
    }

    // The precise evaluation on every fifth row and on the rows around the
    // source, where the pixels have many sub-positions.
    const PreviewEvaluator evaluator(s.curve, s.brightness, s.awayFromWall);
    for (int y = 0; y < kH; ++y) {
      if (y % 5 != 0 && (y < 40 || y > 60)) continue;
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(evaluator.PreciseSum(x, y), sums[y * kW + x]) << "column " << x << ", row " << y;
    }
  }
}

// What a strange file can bring: infinities, NaN, values near the largest
// double whose differences overflow. Nothing becomes undefined: each
// sub-position is saturated or dark, as the formula tends to.
TEST(PreviewGuards, EndlessIntensitiesSaturateEveryPixelBelowTheSource) {
  const Setting settings[] = {
      {"+infinity", Flat(kInf), 0, 0},
      {"NaN, read as +infinity", Flat(std::numeric_limits<double>::quiet_NaN()), 0, 0},
      {"1e300", Flat(1e300), 0, 0},
      {"largest double, B 50", Flat(DBL_MAX), 50, 0},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    const Greys image = FastImage(s.curve, s.brightness, s.awayFromWall);
    // Above the source only the -10 at 90 degrees is read.
    EXPECT_EQ(std::count(image.begin(), image.begin() + 50 * kW, 0), 50 * kW);
    EXPECT_EQ(std::count(image.begin() + 51 * kW, image.end(), 255), (kH - 51) * kW);
    // The source's row: 8 of the 17 sub-rows of (200, 50) lie below it.
    EXPECT_EQ(image[50 * kW + 200], 120);
    const ReferencePreview reference(s.curve, s.brightness, s.awayFromWall);
    for (int x = 0; x < kW; ++x) ASSERT_EQ(image[50 * kW + x], reference.Grey(x, 50)) << x;
  }
  const Greys dark = FastImage(Flat(-kInf), 0, 0);
  EXPECT_EQ(std::count(dark.begin(), dark.end(), 0), kW * kH);
}

TEST(PreviewGuards, OverflowingStepsBetweenEntriesGiveTheReferenceImage) {
  Curve alternating;
  for (int k = 0; k < kCurveSamples; ++k) alternating[k] = k % 2 == 0 ? DBL_MAX : -kInf;
  Curve steep = Flat(0.0);
  for (int k = 0; k < kCurveSamples; ++k) steep[k] = k % 2 == 0 ? 40.0 : -40.0 + 1e5 * (k % 3 == 0);
  // The first takes the precise evaluation everywhere; with the second the
  // kernel's tolerance is coarse enough that some pixels near a rounding
  // boundary take it.
  const Setting settings[] = {
      {"+-largest double", alternating, 0, 0},
      {"steps of 1e5", steep, -50, -50},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    int precise = 0;
    const Greys image = FastImage(s.curve, s.brightness, s.awayFromWall, BestPreviewKernel(), &precise);
    EXPECT_GT(precise, 0);
    const ReferencePreview reference(s.curve, s.brightness, s.awayFromWall);
    Greys expected(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) expected[y * kW + x] = reference.Grey(x, y);
    EXPECT_EQ(FirstDifference(image, expected), "");
  }
  // Each single sub-position far from the source reads a log-intensity of
  // about +-1.8e308: fully lit or dark, and both occur.
  const Greys image = FastImage(alternating, 0, 0);
  int lit = 0, unlit = 0;
  for (int y = 101; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t g = image[y * kW + x];
      ASSERT_TRUE(g == 0 || g == 255) << "column " << x << ", row " << y;
      (g == 255 ? lit : unlit)++;
    }
  }
  EXPECT_GT(lit, 0);
  EXPECT_GT(unlit, 0);
  EXPECT_FALSE(PreviewEvaluator(alternating, 0, 0).UsesKernel());
}

// Steps just beyond the kernel's tolerance: each sub-position whose
// log-intensity the rounding could move across the visible range is
// flagged, and its pixel evaluated precisely.
TEST(PreviewGuards, FlaggedSubPositionsOfExtremeEntriesTakeThePreciseEvaluation) {
  Curve alternating;
  for (int k = 0; k < kCurveSamples; ++k) alternating[k] = k % 2 == 0 ? 0.0 : 1.1e6;
  const ReferencePreview reference(alternating, 0, 0);
  Greys expected(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) expected[y * kW + x] = reference.Grey(x, y);
  for (const PreviewKernel& kernel : PreviewKernels()) {
    if (!kernel.supported()) continue;
    SCOPED_TRACE(kernel.name);
    PreviewEvaluator evaluator(alternating, 0, 0, kernel);
    ASSERT_TRUE(evaluator.UsesKernel());
    int flagged = 0;
    double fast[kW];
    for (int y = 0; y < kH; ++y) {
      evaluator.FastSums(y, fast);
      flagged += static_cast<int>(std::count(fast, fast + kW, std::numeric_limits<double>::infinity()));
    }
    EXPECT_GT(flagged, 0);
    int precise = 0;
    EXPECT_EQ(FirstDifference(FastImage(alternating, 0, 0, kernel, &precise), expected), "");
    EXPECT_GE(precise, flagged);
  }
}

// The kernel flags a sub-position by its log-intensity and by how close its
// angle lies to a whole degree, in every lane of a vector and in the last
// partial one.
TEST(PreviewKernelFlags, FlagsByLogIntensityAndByAngle) {
  PreviewAngleTable table;
  for (int k = 0; k < kPreviewAngleTableSize; ++k) {
    table.lead[k] = k < 90 ? 1.0 : -10.0;
    table.slope[k] = 0.0;
    table.flagLow[k] = 0.5;  // flags log-intensity 1 wherever read
    table.flagHigh[k] = k % 2 == 0 ? 2.0 : 0.0;
    table.flagBelow[k] = -1.0;
    table.flagAbove[k] = 2.0;
  }
  table.flagBelow[45] = 0.25;  // and 45.0 .. 45.25 degrees through entry 45
  table.flagged = true;
  // Sub-positions at angles 0.5, 1.5, ..., 89.5 degrees and 45.1, 45.9:
  // y = cos, sqrt(h) = sin of the angle.
  std::vector<double> angles;
  for (int k = 0; k < 90; ++k) angles.push_back(k + 0.5);
  angles.push_back(45.1);
  angles.push_back(45.9);
  std::vector<double> y, h, r;
  for (double a : angles) {
    const double rad = a * std::numbers::pi / 180;
    y.push_back(std::cos(rad));
    h.push_back(std::sin(rad) * std::sin(rad));
    r.push_back(1 / std::sin(rad));
  }
  for (const PreviewKernel& kernel : PreviewKernels()) {
    if (!kernel.supported()) continue;
    SCOPED_TRACE(kernel.name);
    for (const bool flagged : {true, false}) {
      table.flagged = flagged;
      std::vector<double> out(angles.size());
      kernel.evaluate(table, {y.data(), h.data(), r.data(), static_cast<int>(angles.size())}, out.data());
      for (std::size_t k = 0; k < angles.size(); ++k) {
        const int whole = static_cast<int>(angles[k]);
        const bool expectFlag = flagged && (whole % 2 == 0 || angles[k] == 45.1);
        EXPECT_EQ(std::isnan(out[k]), expectFlag) << "angle " << angles[k];
        if (!expectFlag) {
          EXPECT_NEAR(out[k], 1 - std::exp(-std::exp(1.0) / 50), 1e-12) << "angle " << angles[k];
        }
      }
    }
  }
}

// Each build's line of grey values is the one of PreviewGreyOfFastSum, pixel
// by pixel, and counts the sums it leaves to be replaced; so are its grey
// values of the sums themselves (-1 for those): sums held at 0 and
// 255, NaN, halves (rounded to the even neighbour only away from the
// tolerance) and sums just either side of one; every count up to five
// vectors of the widest build and every start in one.
TEST(PreviewKernelLines, EachBuildGivesTheGreysOfItsFastSums) {
  const double sums[] = {0.0,   -3.0,   0.2,    0.5,    0.50001, 0.49999, 1.5,   2.5,      127.49,
                         127.5, 127.51, 254.49, 254.5,  254.51,  255.0,   300.0, std::nan(""), 64.25,
                         3.75,  200.5,  17.0,   99.999, 0.7,     180.3,   42.5};
  std::vector<double> shares;
  for (int k = 0; k < 3; ++k)
    for (double sum : sums) shares.push_back(sum / 255);
  const double tolerance = 1e-4;
  for (const PreviewKernel& kernel : PreviewKernels()) {
    if (!kernel.supported()) continue;
    SCOPED_TRACE(kernel.name);
    for (int from = 0; from < 16; ++from) {
      for (int count = 0; from + count <= static_cast<int>(shares.size()) && count <= 41; ++count) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(count) + 1, 0xA5);
        const int replaced = kernel.lineOfShares(shares.data() + from, count, tolerance, line.data());
        int expectedReplaced = 0;
        for (int k = 0; k < count; ++k) {
          const int grey = PreviewGreyOfFastSum(shares[from + k] * 255, tolerance);
          expectedReplaced += grey < 0;
          if (grey >= 0) {
            EXPECT_EQ(line[k], grey) << "sum " << shares[from + k] * 255 << " of " << count;
          }
        }
        EXPECT_EQ(replaced, expectedReplaced) << "from " << from << ", count " << count;
        EXPECT_EQ(line[count], 0xA5) << "past the end of " << count;

        std::vector<double> sums255(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) sums255[k] = shares[from + k] * 255;
        std::vector<int> greys(static_cast<std::size_t>(count) + 1, 1000);
        kernel.greysOfSums(sums255.data(), count, tolerance, greys.data());
        for (int k = 0; k < count; ++k)
          EXPECT_EQ(greys[k], PreviewGreyOfFastSum(sums255[k], tolerance)) << "sum " << sums255[k] << " of " << count;
        EXPECT_EQ(greys[count], 1000) << "past the end of " << count;
      }
    }
  }
}

// Each build writes grey k to bytes 3k .. 3k + 2 and nothing past the last
// pixel: every count up to three runs of sixteen and the rest, and a whole
// image row.
TEST(PreviewKernelLines, EachBuildPutsThreeEqualBytesPerGrey) {
  std::vector<std::uint8_t> greys(kPreviewWidth);
  for (int k = 0; k < kPreviewWidth; ++k) greys[k] = static_cast<std::uint8_t>(k * 7 + 3);
  std::vector<int> counts;
  for (int count = 0; count <= 50; ++count) counts.push_back(count);
  counts.push_back(kPreviewWidth);
  for (const PreviewKernel& kernel : PreviewKernels()) {
    if (!kernel.supported()) continue;
    SCOPED_TRACE(kernel.name);
    for (int count : counts) {
      std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(count) + 4, 0xA5);
      kernel.putGreys(greys.data(), count, bgr.data());
      for (int b = 0; b < 3 * count; ++b) ASSERT_EQ(bgr[b], greys[b / 3]) << "byte " << b << " of " << count;
      for (int b = 3 * count; b < 3 * count + 4; ++b) EXPECT_EQ(bgr[b], 0xA5) << "past the end of " << count;
    }
  }
}

// --- The pass: progress display and copies ----------------------------------

constexpr Rgb kLimeRgb = 0x00FF00;
constexpr Rgb kWhiteRgb = 0xFFFFFF;

// The pixels of the credit text as drawn at (315, 456).
std::vector<bool> CreditInk() {
  TBitmap bitmap;
  bitmap.SetWidth(kW);
  bitmap.SetHeight(kH);
  bitmap.Canvas().Brush.Style = bsClear;
  bitmap.Canvas().Font.Color = clWhite;
  bitmap.Canvas().TextOut(315, 456, "Created by Tellun");
  std::vector<bool> ink(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ink[y * kW + x] = bitmap.Canvas().Pixel(x, y) == kWhiteRgb;
  return ink;
}

Rgb GreyRgb(std::uint8_t g) { return static_cast<Rgb>(g) * 0x010101u; }

class PreviewPass : public testing::Test {
 protected:
  void SetUp() override {
    image.SetWidth(kW);
    image.SetHeight(kH);
    window.Canvas().OnChange = [this] {
      std::vector<Rgb> shot(kW * kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) shot[y * kW + x] = window.At(kPreviewLeft + x, kPreviewTop + y);
      shots.push_back(std::move(shot));
    };
  }

  // Every copy to the window shows the rows done in the new picture, the
  // marker on the next row, the old picture below, and the credit.
  void ExpectProgress(const std::vector<Rgb>& before, const Greys& after) {
    ASSERT_EQ(shots.size(), 23u);
    const std::vector<bool> ink = CreditInk();
    for (std::size_t k = 0; k < shots.size(); ++k) {
      const int marker = k < 22 ? 70 + 20 * static_cast<int>(k) : kH;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const Rgb expected = y == marker ? kLimeRgb
                               : ink[y * kW + x] ? kWhiteRgb
                               : y < marker ? GreyRgb(after[y * kW + x])
                                            : before[y * kW + x];
          ASSERT_EQ(shots[k][y * kW + x], expected)
              << "copy " << k << ", column " << x << ", row " << y;
        }
      }
    }
  }

  TBitmap image;
  TestSurface window{kClientWidth, kClientHeight};
  std::vector<std::vector<Rgb>> shots;
};

TEST_F(PreviewPass, ShowsItsProgressEveryTwentyRowsAndTheFinishedImage) {
  image.Canvas().Brush.Color = RgbToColor(0x3050A0);
  image.Canvas().FillRect({0, 0, kW, kH});
  std::vector<Rgb> before(kW * kH, 0x3050A0);

  RenderPreviewOn(image, window.Canvas(), Flat(0.0), 0, 0);
  ExpectProgress(before, FastImage(Flat(0.0), 0, 0));
  EXPECT_EQ(image.Canvas().Pen.Color, clLime);
  EXPECT_EQ(image.Canvas().Brush.Style, bsClear);
  EXPECT_EQ(image.Canvas().Font.Color, clWhite);
  // Grey values are three equal bytes in the image itself.
  const std::uint8_t* row = image.ScanLine(51);
  EXPECT_EQ(row[600], 106);
  EXPECT_EQ(row[601], 106);
  EXPECT_EQ(row[602], 106);

  // The next pass shows the previous picture below its marker.
  before = shots.back();
  shots.clear();
  RenderPreviewOn(image, window.Canvas(), Lobe(), 10, -20);
  ExpectProgress(before, FastImage(Lobe(), 10, -20));
}

TEST_F(PreviewPass, RejectsAnImageOfAnotherSize) {
  TBitmap small;
  small.SetWidth(10);
  small.SetHeight(10);
  EXPECT_THROW(RenderPreviewOn(small, window.Canvas(), Flat(0.0), 0, 0), std::invalid_argument);
  EXPECT_TRUE(shots.empty());
}

TEST_F(PreviewPass, EntryPointRendersTheSharedStateOntoTheMainWindow) {
  PreviewBitmap.SetWidth(kW);
  PreviewBitmap.SetHeight(kH);
  IntensityCurve = Flat(5.0);
  ViewParams = {-30, 0, 20};
  AttachMainWindow(&window.Canvas(), clBtnFace);
  RenderPreview();
  AttachMainWindow(nullptr, clBtnFace);
  IntensityCurve = Flat(0.0);
  ViewParams = {0, 0, 0};
  ASSERT_EQ(shots.size(), 23u);
  EXPECT_EQ(window.At(420 + 200, 51), GreyRgb(53));
  EXPECT_EQ(window.At(420 + 200, 60), GreyRgb(42));
  EXPECT_EQ(PreviewBitmap.Canvas().Pixel(200, 100), GreyRgb(4));
  EXPECT_THROW(RenderPreview(), std::logic_error);
}

}  // namespace
