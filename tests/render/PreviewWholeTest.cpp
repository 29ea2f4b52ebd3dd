/*
 * Tests the preview of photometric data: which tables count as rotational and go to the curve's
 * pass, and what the whole preview draws for the rest. `Data` and `Range` build candela tables,
 * `WholeImage` renders an evaluator row by row, and `BitmapGreys` reads a bitmap, both into kW×kH
 * greys in row-major order. `FirstDifference` compares two such images. The tests check the curve
 * pass, lit sides and rows, the fast kernels against `WholeReferencePreview`, evaluators built in
 * sequence, strange values, and data refused before anything is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "model/WindowLayout.h"
#include "photometric/CurveData.h"
#include "platform/Bitmap.h"
#include "render/Preview.h"
#include "render/WholePreview.h"
#include "render/WholePreviewEvaluator.h"
#include "support/TestCanvas.h"
#include "support/WholePreviewReference.h"

namespace {

// Every image here is kW×kH greys, pixel (x, y) at index y * kW + x.
constexpr int kW = kPreviewWidth;
constexpr int kH = kPreviewHeight;

using Greys = std::vector<std::uint8_t>;

// Data of the planes and vertical angles given, value(C, gamma) at each.
PhotometricData Data(std::vector<double> horizontal, std::vector<double> vertical,
                     const std::function<double(double, double)>& value) {
  // Candela values go plane by plane, each plane listing all its vertical angles in order, so the
  // value of plane p at angle a sits at p * vertical.size() + a.
  PhotometricData data;
  data.horizontal = std::move(horizontal);
  data.vertical = std::move(vertical);
  for (double c : data.horizontal)
    for (double g : data.vertical) data.candela.push_back(value(c, g));
  return data;
}

std::vector<double> Range(double from, double to, double step) {
  std::vector<double> angles;
  // The 1e-9 slack keeps the end point despite rounding from repeated additions: Range(0, 180, 15)
  // gives 13 angles, Range(0, 360, 30) gives 13 planes.
  for (double a = from; a <= to + 1e-9; a += step) angles.push_back(a);
  return angles;
}

Greys WholeImage(const PhotometricData& data, int brightness, int awayFromWall,
                 const PreviewKernel& kernel = BestPreviewKernel(), int* preciseEvaluations = nullptr) {
  // Each row is rendered into three bytes per pixel and only the first byte is kept. The count of
  // precise evaluations is read once all rows are done.
  WholePreviewEvaluator evaluator(data, brightness, awayFromWall, kernel);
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

// Reads the first byte of each three-byte pixel, the same layout `WholeImage` keeps, so bitmap and
// evaluator images compare directly.
Greys BitmapGreys(TBitmap& bitmap) {
  Greys image;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) image.push_back(bitmap.ScanLine(y)[3 * x]);
  return image;
}

// Gives "" when every pixel matches, so EXPECT_EQ against "" prints the count and the first
// differing pixel on failure. Both images must hold kW * kH values.
std::string FirstDifference(const Greys& actual, const Greys& expected) {
  int count = 0;
  std::string first;
  for (int k = 0; k < kW * kH; ++k) {
    if (actual[k] == expected[k]) continue;
    if (count++ == 0)
      first = "column " + std::to_string(k % kW) + ", row " + std::to_string(k / kW) + ": " +
              std::to_string(actual[k]) + " instead of " + std::to_string(expected[k]);
  }
  // Index k maps back to column k % kW and row k / kW, as written into `first`.
  return count == 0 ? "" : std::to_string(count) + " pixels differ, first at " + first;
}

Curve Flat(double value) {
  Curve curve;
  curve.fill(value);
  return curve;
}

// A lobe around 30 degrees, as of a wall washer.
Curve Lobe() {
  // A Gaussian of width 12 samples centred on sample 30, peaking at 4 and tending to -2. Sample 42
  // gives 6 e^-1 - 2 = 0.207.
  Curve curve;
  for (int k = 0; k < kCurveSamples; ++k) curve[k] = 6.0 * std::exp(-std::pow((k - 30) / 12.0, 2)) - 2.0;
  return curve;
}

TEST(PreviewRotationalRule, TellsDataTheCurveShowsFromTheRest) {
  const auto same = [](double, double g) { return 100 + g; };
  const auto downOnly = [](double, double g) { return g <= 90 ? 100 + g : 0.0; };
  PhotometricData oneOff = Data({0, 90}, Range(0, 90, 10), same);
  // With 10 angles per plane, index 12 is plane C90 at 20 degrees, so the two planes no longer
  // match.
  oneOff.candela[12] = 150;
  PhotometricData shortTable = Data({0, 90}, Range(0, 90, 10), same);
  // Leaves 19 values for a 2×10 grid.
  shortTable.candela.pop_back();
  struct Case {
    const char* name;
    PhotometricData data;
    bool rotational;
  };
  const Case cases[] = {
      {"a drawn curve", PhotometricDataOfCurve(Lobe()), true},
      {"equal planes of a quadrant", Data({0, 45, 90}, Range(0, 90, 5), same), true},
      {"equal planes, no light above 90 degrees", Data(Range(0, 360, 30), Range(0, 180, 10), downOnly), true},
      {"equal planes, light above 90 degrees", Data(Range(0, 360, 30), Range(0, 180, 10), same), false},
      {"uplight only", Data({0}, Range(90, 180, 10), same), false},
      {"one value differs", oneOff, false},
      {"a table too short", shortTable, false},
  };
  // The case name is printed with any failing case.
  for (const Case& c : cases) EXPECT_EQ(PreviewIsRotational(c.data), c.rotational) << c.name;
}

// Data the curve shows takes the curve's pass, pixel for pixel today's.
TEST(PreviewOfLoadedData, RotationalDataGivesTheCurvePixels) {
  struct Case {
    const char* name;
    Curve curve;
    int brightness, awayFromWall;
  };
  const Case cases[] = {{"flat curve", Flat(0.0), 0, 0}, {"drawn lobe", Lobe(), 10, -20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap expected, actual;
    // Both bitmaps take the preview's size before drawing.
    for (TBitmap* bitmap : {&expected, &actual}) {
      bitmap->SetWidth(kW);
      bitmap->SetHeight(kH);
    }
    TestSurface window{kClientWidth, kClientHeight};
    // The curve's own renderer gives the expected pixels. The data of the same curve, and a null
    // data pointer, must each reproduce them exactly.
    RenderPreviewOn(expected, window.Canvas(), c.curve, c.brightness, c.awayFromWall);
    const PhotometricData data = PhotometricDataOfCurve(c.curve);
    RenderPreviewOfOn(actual, window.Canvas(), c.curve, &data, c.brightness, c.awayFromWall);
    EXPECT_EQ(FirstDifference(BitmapGreys(actual), BitmapGreys(expected)), "");
    RenderPreviewOfOn(actual, window.Canvas(), c.curve, nullptr, c.brightness, c.awayFromWall);
    EXPECT_EQ(FirstDifference(BitmapGreys(actual), BitmapGreys(expected)), "");
  }
}

// Light only in the C90 plane, 20000 cd at every angle, B 0, W 0 (d = 0.1):
// C90 lies on the left. Pixel (190, 150): one sub-position at X = -1, Y = 10,
// C = atan(1 / sqrt(0.1)) = 72.4516 degrees, between C0 (dark) and C90:
// w = 0.805018, I = 16100.36 cd, D = 101.1, E = I / D^1.5 = 15.8383,
// 255 (1 - e^(-E/50)) = 69.232 -> 69. Its mirror (210, 150) lies at
// C 287.55, between C270 and C0, both dark: 0; the column opposite the
// source reads C0 alone (0) but for its sub-columns left of the centre,
// near the source.
TEST(WholePreviewImage, APlaneOfLightShowsOnItsSideOfTheWall) {
  // Four planes by three angles, with 20000 cd only in C90.
  const PhotometricData data =
      Data({0, 90, 180, 270}, {0, 90, 180}, [](double c, double) { return c == 90 ? 20000.0 : 0.0; });
  EXPECT_FALSE(PreviewIsRotational(data));
  const Greys image = WholeImage(data, 0, 0);
  EXPECT_EQ(image[150 * kW + 190], 69);
  EXPECT_EQ(image[150 * kW + 210], 0);
  // Column 200 holds the source. It stays dark here and is left out of the side counts below.
  EXPECT_EQ(image[150 * kW + 200], 0);
  int left = 0, right = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (image[y * kW + x] == 0) continue;
      // Counts lit pixels left and right of column 200.
      if (x != 200) (x < 200 ? left : right)++;
    }
  }
  EXPECT_GT(left, 1000);
  EXPECT_EQ(right, 0);
}

// Light only above 90 degrees: the rows above the source are lit, those
// below it dark. Pixel (200, 0): X = 0, Y = -5 (c = 0), gamma = 176.38,
// 3000 cd, D = 25.1, E = 23.8567, 255 (1 - e^(-E/50)) = 96.757 -> 97.
TEST(WholePreviewImage, UplightLightsOnlyTheWallAboveTheSource) {
  // Nine planes by seven angles from 90 to 180 degrees; only angles above 90 carry light.
  const PhotometricData data = Data(Range(0, 360, 45), Range(90, 180, 15), [](double, double g) {
    return g > 90 ? 3000.0 : 0.0;
  });
  const Greys image = WholeImage(data, 0, 0);
  // Index 200 is row 0, column 200, worked in the comment above.
  EXPECT_EQ(image[200], 97);
  int above = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Every row below 50 must be fully dark. Row 50 itself is checked by neither condition.
      if (y > 50) {
        ASSERT_EQ(image[y * kW + x], 0) << "column " << x << ", row " << y;
      }
      if (y < 50) above += image[y * kW + x] != 0;
    }
  }
  EXPECT_GT(above, 10000);
}

// The fast pass, with every kernel this processor runs, gives the
// reference image pixel for pixel, its sums well inside its tolerance, on
// small asymmetric distributions of each plane set.
TEST(WholePreviewImage, FastPassGivesTheReferenceImagePixelForPixel) {
  const auto asymmetric = [](double c, double g) {
    // The cosine makes the planes differ with C, and the fmod term adds small uneven ripples in
    // both angles.
    return 400 * (1.3 + std::cos(c * std::numbers::pi / 180)) * std::exp(-g / 50) + 3 * std::fmod(c + g, 7.0);
  };
  struct Case {
    const char* name;
    PhotometricData data;
    int brightness, awayFromWall;
  };
  const Case cases[] = {
      {"full circle by 90, up and down", Data({0, 90, 180, 270}, Range(0, 180, 45), asymmetric), 10, 0},
      {"full circle by 30 with 360, uplight only", Data(Range(0, 360, 30), Range(90, 180, 10), asymmetric), 20, -20},
      {"half C0-C180", Data(Range(0, 180, 30), Range(0, 180, 15), asymmetric), 0, 10},
      {"half C90-C270", Data(Range(90, 270, 45), Range(0, 90, 5), asymmetric), 30, 30},
      {"quadrant, uneven angles", Data({0, 20, 90}, {0, 5, 20, 22.5, 60, 61, 90}, asymmetric), -10, -40},
      {"a spike of 1e12 cd among zeros",
       Data({0, 90, 180, 270}, Range(0, 180, 10), [](double c, double g) { return c == 90 && g == 40 ? 1e12 : 0.0; }),
       50, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", B " + std::to_string(c.brightness) + ", W " +
                 std::to_string(c.awayFromWall));
    // The reference gives each pixel's sum and grey. The sums are kept to measure the fast pass
    // against.
    const WholeReferencePreview reference(c.data, c.brightness, c.awayFromWall);
    std::vector<double> sums(kW * kH);
    Greys expected(kW * kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        sums[y * kW + x] = reference.Sum(x, y);
        expected[y * kW + x] = reference.Grey(x, y);
      }
    }
    // Each kernel from `PreviewKernels` that reports itself supported is tried. A kernel reporting
    // unsupported is skipped.
    for (const PreviewKernel& kernel : PreviewKernels()) {
      if (!kernel.supported()) continue;
      SCOPED_TRACE(kernel.name);
      EXPECT_EQ(FirstDifference(WholeImage(c.data, c.brightness, c.awayFromWall, kernel), expected), "");

      WholePreviewEvaluator evaluator(c.data, c.brightness, c.awayFromWall, kernel);
      // For these tables the evaluator must take its kernel path, or the fast sums below would not
      // test it.
      ASSERT_TRUE(evaluator.UsesKernel());
      double worst = 0.0;
      double fast[kW];
      for (int y = 0; y < kH; ++y) {
        evaluator.FastSums(y, fast);
        for (int x = 0; x < kW; ++x) {
          const double sum = sums[y * kW + x];
          // A NaN fast sum marks a pixel the fast pass left without a sum. Its reference sum must
          // then lie below 0.5 or above 254.5. Infinite fast sums are left out of the worst
          // difference.
          if (std::isnan(fast[x])) {
            ASSERT_TRUE(sum < 0.5 || sum > 254.5) << "settled: column " << x << ", row " << y;
          } else if (!std::isinf(fast[x])) {
            worst = std::max(worst, std::abs(fast[x] - sum));
          }
        }
      }
      // The largest gap between fast and reference sums must stay within a tenth of the
      // evaluator's tolerance.
      EXPECT_LE(worst, evaluator.Tolerance() / 10) << "largest difference of a fast sum";
    }
    // The evaluator built without a kernel must give exactly the reference sums, checked on every
    // seventh row.
    const WholePreviewEvaluator evaluator(c.data, c.brightness, c.awayFromWall);
    for (int y = 0; y < kH; y += 7)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(evaluator.PreciseSum(x, y), sums[y * kW + x]) << "column " << x << ", row " << y;
  }
}

// Evaluators made one after another, each after one whose file or distance
// from the wall differs in one thing (the vertical angles alone, the values
// alone, the planes alone, the distance alone, then back to the first): each has the
// reference pixels of its own, on the rows of several sub-positions and
// the rows above them.
TEST(WholePreviewImage, EachPassOfASequenceGivesItsOwnPixels) {
  const auto light = [](double c, double g) {
    // The sine varies the light with C, and the fmod term adds ripples in both angles.
    return 300 * (1.4 + std::sin(c * std::numbers::pi / 180)) * std::exp(-g / 60) + std::fmod(c + 2 * g, 5.0);
  };
  struct Step {
    const char* name;
    PhotometricData data;
    int awayFromWall;
  };
  const PhotometricData coarse = Data({0, 90, 180, 270}, Range(0, 180, 45), light);
  const PhotometricData finer = Data({0, 90, 180, 270}, Range(0, 180, 15), light);
  const PhotometricData otherValues =
      Data({0, 90, 180, 270}, Range(0, 180, 15), [&](double c, double g) { return light(c + 90, g) * 2; });
  const PhotometricData morePlanes = Data(Range(0, 360, 30), Range(0, 180, 15), light);
  // Each step differs from the one before in a single thing, and the last repeats the first.
  const Step steps[] = {{"4 planes, 5 angles", coarse, 0},
                        {"4 planes, 13 angles", finer, 0},
                        {"4 planes, 13 angles, other values", otherValues, 0},
                        {"13 planes, 13 angles", morePlanes, 0},
                        {"13 planes, 13 angles, W 10", morePlanes, 10},
                        {"4 planes, 5 angles again", coarse, 0}};
  // The first 101 rows are checked.
  constexpr int kRows = 101;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Brightness is 10 at every step.
    const WholeReferencePreview reference(step.data, 10, step.awayFromWall);
    WholePreviewEvaluator evaluator(step.data, 10, step.awayFromWall);
    std::uint8_t row[3 * kW];
    for (int y = 0; y < kRows; ++y) {
      evaluator.RenderRow(y, row);
      for (int x = 0; x < kW; ++x) ASSERT_EQ(row[3 * x], reference.Grey(x, y)) << "column " << x << ", row " << y;
    }
  }
}

// What a strange file can bring: values negative, NaN, too large to blend;
// data of one vertical angle. Nothing becomes undefined.
TEST(WholePreviewGuards, StrangeValuesGiveTheReferenceImage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  PhotometricData strange = Data({0, 90, 180, 270}, Range(0, 180, 30), [](double c, double g) {
    // C0 is negative, C90 is DBL_MAX, and other planes are 1e300 below 60 degrees, else 0.
    return c == 0 ? -500.0 : c == 90 ? DBL_MAX : g < 60 ? 1e300 : 0.0;
  });
  // With seven angles per plane, index 20 is C180 at 180 degrees.
  strange.candela[20] = nan;
  // Two planes with a single vertical angle.
  const PhotometricData oneAngle = Data({0, 90}, {0}, [](double, double) { return 1e6; });
  struct Case {
    const char* name;
    PhotometricData data;
  };
  const Case cases[] = {{"negative, NaN, largest double", strange}, {"one vertical angle", oneAngle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference image is the expectation, whatever greys these values yield.
    const Greys expected = WholeReferencePreview(c.data, 0, 0).Image();
    EXPECT_EQ(FirstDifference(WholeImage(c.data, 0, 0), expected), "");
  }
  // Data of one vertical angle must not take the kernel path.
  EXPECT_FALSE(WholePreviewEvaluator(oneAngle, 0, 0).UsesKernel());
}

TEST(WholePreviewGuards, RefusesDataItCannotShowBeforeDrawing) {
  const auto flat = [](double, double) { return 100.0; };
  // Each table below breaks one condition: no planes, no angles, one value short, falling angles,
  // an angle past 180, and a NaN plane.
  PhotometricData noPlanes = Data({}, {0, 90}, flat);
  PhotometricData noAngles = Data({0}, {}, flat);
  PhotometricData shortTable = Data({0, 90}, {0, 90}, flat);
  shortTable.candela.pop_back();
  PhotometricData falling = Data({0}, {0, 60, 30}, flat);
  PhotometricData beyond = Data({0}, {0, 90, 200}, flat);
  PhotometricData notANumber = Data({0, std::numeric_limits<double>::quiet_NaN()}, {0, 90}, flat);
  TBitmap image;
  image.SetWidth(kW);
  image.SetHeight(kH);
  TestSurface window{kClientWidth, kClientHeight};
  int copies = 0;
  // Every change to the canvas is counted. The final check requires none, so each refusal comes
  // before any drawing.
  window.Canvas().OnChange = [&copies] { ++copies; };
  for (const PhotometricData* data : {&noPlanes, &noAngles, &shortTable, &falling, &beyond, &notANumber})
    EXPECT_THROW(RenderWholePreviewOn(image, window.Canvas(), *data, 0, 0), std::invalid_argument);
  // Not the curve's to show, so taken to the whole preview, which refuses it.
  for (const PhotometricData* data : {&noPlanes, &noAngles, &shortTable, &beyond})
    EXPECT_THROW(RenderPreviewOfOn(image, window.Canvas(), Flat(0.0), data, 0, 0), std::invalid_argument);
  // A 10×10 bitmap is smaller than the preview and must be refused.
  TBitmap small;
  small.SetWidth(10);
  small.SetHeight(10);
  EXPECT_THROW(RenderWholePreviewOn(small, window.Canvas(), Data({0, 90}, {0, 90}, flat), 0, 0),
               std::invalid_argument);
  EXPECT_EQ(copies, 0);
}

}  // namespace
