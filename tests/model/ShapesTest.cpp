#include "model/Shapes.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "model/Photometry.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Refusal(auto make) {
  try {
    make();
  } catch (const ShapeError& error) {
    return error.what();
  }
  return "(made)";
}

// The 1 % crossing above the peak, worked out here on its own: the first
// angle beyond the peak's at which the candela values, joined by straight
// lines, reach a hundredth of the peak.
double HundredthCrossing(const Curve& curve) {
  int peak = 0;
  for (int k = 1; k < kCurveSamples; ++k)
    if (std::exp(curve[k]) > std::exp(curve[peak])) peak = k;
  const double level = std::exp(curve[peak]) / 100;
  for (int k = peak + 1; k < kCurveSamples; ++k) {
    const double a = std::exp(curve[k - 1]), b = std::exp(curve[k]);
    if (b <= level) return k - 1 + (a - level) / (a - b);
  }
  return kNaN;
}

void ExpectLevelMet(const Curve& curve, const ShapeLevel& level) {
  const PhotometricFigures figures = ComputePhotometry(curve);
  const double shown = level.figure == ShapeLevel::Figure::Peak ? figures.peakCd : figures.fluxLm;
  EXPECT_NEAR(shown, level.value, level.value * 1e-9);
}

void ExpectFallsSmoothlyFrom(const Curve& curve, int from) {
  for (int k = from + 1; k < kCurveSamples; ++k) EXPECT_LE(curve[k], curve[k - 1]) << "rises at " << k;
}

struct SpotCase {
  double beam, field;
  ShapeLevel level;
};

const ShapeLevel kPeak2000{ShapeLevel::Figure::Peak, 2000};

TEST(SpotShape, MeetsBeamFieldAndLevelAsTheReadoutMeasuresThem) {
  const SpotCase cases[] = {
      {36, 58, kPeak2000},
      {36, 58, {ShapeLevel::Figure::Flux, 800}},
      {5, 8, {ShapeLevel::Figure::Peak, 1e5}},
      {5, 12, {ShapeLevel::Figure::Flux, 150}},
      {5.3, 7.5, {ShapeLevel::Figure::Peak, 40}},
      {12.5, 40, {ShapeLevel::Figure::Peak, 9000}},
      {24, 26, {ShapeLevel::Figure::Flux, 1000}},
      {60, 100, {ShapeLevel::Figure::Flux, 3000}},
      {120, 160, {ShapeLevel::Figure::Peak, 500}},
      {120, 180, {ShapeLevel::Figure::Flux, 2500}},
      {10, 170, {ShapeLevel::Figure::Peak, 10}},
      {170, 179, {ShapeLevel::Figure::Peak, 1}},
      {1.6, 3.5, {ShapeLevel::Figure::Flux, 5}},
  };
  for (const SpotCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "beam " << c.beam << ", field " << c.field << ", level " << c.level.value);
    Curve curve{};
    ASSERT_NO_THROW(curve = SpotCurve({c.beam, c.field, c.level}));
    const PhotometricFigures figures = ComputePhotometry(curve);
    EXPECT_EQ(figures.peakAngleDeg, 0);
    EXPECT_NEAR(figures.beamAngleDeg, c.beam, 1e-6);
    EXPECT_NEAR(figures.fieldAngleDeg, c.field, 1e-5);
    ExpectLevelMet(curve, c.level);
    ExpectFallsSmoothlyFrom(curve, 0);
  }
}

TEST(SpotShape, HasNoKinkBeyondTheField) {
  // Beyond the field the fall in ln cd changes from degree to degree by a
  // bounded factor: no corner, no step down to a floor.
  for (const auto& [beam, field] : std::vector<std::pair<double, double>>{{36, 58}, {20, 40}, {120, 160}, {60, 100}}) {
    SCOPED_TRACE(testing::Message() << beam << "/" << field);
    const Curve curve = SpotCurve({beam, field, kPeak2000});
    for (int k = static_cast<int>(field / 2) + 2; k < kCurveSamples; ++k) {
      const double before = curve[k - 1] - curve[k - 2], now = curve[k] - curve[k - 1];
      if (now > -1e-9) break;  // on the spill
      EXPECT_GT(now / before, 0.25) << k;
      EXPECT_LT(now / before, 4.0) << k;
    }
  }
}

TEST(SpotShape, RefusesNumbersNoCurveCanMeet) {
  const struct {
    double beam, field;
    const char* says;
  } cases[] = {
      {36, 36, "must be wider than the beam"},
      {36, 20, "must be wider than the beam"},
      {36, 181, "at most 180"},
      {0, 20, "beam angle must be a positive number"},
      {-5, 20, "beam angle must be a positive number"},
      {kNaN, 20, "beam angle must be a positive number"},
      {36, kNaN, "field angle must be a positive number"},
      {0.8, 3, "too narrow"},
      {36, 36.3, "the field must be at least 3"},
  };
  for (const auto& c : cases) {
    const std::string message = Refusal([&] { SpotCurve({c.beam, c.field, kPeak2000}); });
    EXPECT_NE(message.find(c.says), std::string::npos) << c.beam << "/" << c.field << ": " << message;
  }
  EXPECT_NE(Refusal([&] { SpotCurve({36, 58, {ShapeLevel::Figure::Flux, -1}}); }).find("flux must be a positive"),
            std::string::npos);
}

TEST(SpotShape, TheNarrowestFieldOfferedCanBeMade) {
  const std::string message = Refusal([&] { SpotCurve({36, 36.3, kPeak2000}); });
  const std::size_t at = message.find("at least ");
  ASSERT_NE(at, std::string::npos);
  // The number as written ("." as the point whatever the locale).
  double offered = 0;
  const char* first = message.c_str() + at + 9;
  std::from_chars(first, message.c_str() + message.size(), offered);
  ASSERT_GT(offered, 36.3);
  EXPECT_NEAR(ComputePhotometry(SpotCurve({36, offered, kPeak2000})).fieldAngleDeg, offered, 1e-5);
}

struct BatwingCase {
  double peakAt, ratio, cutoff;
  ShapeLevel level;
};

TEST(BatwingShape, MeetsPeakAngleRatioCutOffAndLevel) {
  const BatwingCase cases[] = {
      {35, 2, 70, {ShapeLevel::Figure::Peak, 1000}},
      {35, 2, 70, {ShapeLevel::Figure::Flux, 800}},
      {60, 10, 75, {ShapeLevel::Figure::Peak, 50}},
      {20, 1.2, 90, {ShapeLevel::Figure::Flux, 2000}},
      {1, 1.05, 30, {ShapeLevel::Figure::Peak, 5}},
      {88, 500, 90, {ShapeLevel::Figure::Flux, 100}},
      {40, 3, 41, {ShapeLevel::Figure::Peak, 100}},
  };
  for (const BatwingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.peakAt << "/" << c.ratio << "/" << c.cutoff);
    Curve curve{};
    ASSERT_NO_THROW(curve = BatwingCurve({c.peakAt, c.ratio, c.cutoff, c.level}));
    const PhotometricFigures figures = ComputePhotometry(curve);
    EXPECT_EQ(figures.peakAngleDeg, c.peakAt);
    EXPECT_NEAR(figures.peakCd / std::exp(curve[0]), c.ratio, c.ratio * 1e-9);
    EXPECT_NEAR(HundredthCrossing(curve), c.cutoff, 1e-5);
    EXPECT_NEAR(CutOffAngle(curve), c.cutoff, 1e-5);
    ExpectLevelMet(curve, c.level);
    // Rising to the peak, falling after it.
    for (int k = 1; k <= c.peakAt; ++k) EXPECT_GT(curve[k], curve[k - 1]) << k;
    ExpectFallsSmoothlyFrom(curve, static_cast<int>(c.peakAt));
  }
}

TEST(BatwingShape, RefusesNumbersNoCurveCanMeet) {
  const ShapeLevel level{ShapeLevel::Figure::Peak, 100};
  EXPECT_NE(Refusal([&] { BatwingCurve({35.5, 2, 70, level}); }).find("whole degree"), std::string::npos);
  EXPECT_NE(Refusal([&] { BatwingCurve({0, 2, 70, level}); }).find("whole degree"), std::string::npos);
  EXPECT_NE(Refusal([&] { BatwingCurve({35, 1, 70, level}); }).find("above 1"), std::string::npos);
  EXPECT_NE(Refusal([&] { BatwingCurve({35, kNaN, 70, level}); }).find("above 1"), std::string::npos);
  EXPECT_NE(Refusal([&] { BatwingCurve({35, 2, 30, level}); }).find("above the peak angle"), std::string::npos);
  EXPECT_NE(Refusal([&] { BatwingCurve({35, 2, 91, level}); }).find("at most 90"), std::string::npos);
  EXPECT_NE(Refusal([&] { BatwingCurve({35, 2, 35.5, level}); }).find("at least 36"), std::string::npos);
}

TEST(CutOffAngle, ReadsTheHundredthLinearInCandela) {
  Curve curve{};
  curve.fill(std::log(0.001));
  curve[10] = std::log(1000.0);  // the peak
  curve[11] = std::log(100.0);
  curve[12] = std::log(5.0);  // 10 cd lies 95/95 of the way from 11 to 12... here 90/95
  EXPECT_NEAR(CutOffAngle(curve), 11 + 90.0 / 95.0, 1e-12);
  EXPECT_TRUE(std::isinf(CutOffAngle(Curve{})));
}

// A dense check of the cubic between its points: through each point, and
// between two neighbours monotone and within their values.
void ExpectThroughWithoutOvershoot(const std::vector<KeyPoint>& points, const MonotoneCubic& cubic) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(cubic(points[i].angleDeg), points[i].logCandela, 1e-12) << "point " << i;
  }
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double x0 = points[i].angleDeg, x1 = points[i + 1].angleDeg;
    const double y0 = points[i].logCandela, y1 = points[i + 1].logCandela;
    const double lo = std::min(y0, y1) - 1e-12, hi = std::max(y0, y1) + 1e-12;
    double previous = y0;
    for (int s = 1; s <= 1000; ++s) {
      const double y = cubic(x0 + (x1 - x0) * s / 1000.0);
      EXPECT_GE(y, lo) << "between points " << i << " and " << i + 1;
      EXPECT_LE(y, hi) << "between points " << i << " and " << i + 1;
      if (y1 >= y0) {
        EXPECT_GE(y, previous - 1e-12);
      } else {
        EXPECT_LE(y, previous + 1e-12);
      }
      previous = y;
    }
  }
}

TEST(KeyPointShape, PassesThroughEveryPointWithoutOvershoot) {
  const std::vector<std::vector<KeyPoint>> sets = {
      // A spot's datasheet: steep, then a long flat tail.
      {{0, std::log(2000.0)}, {10, std::log(1900.0)}, {18, std::log(1000.0)}, {29, std::log(200.0)},
       {45, std::log(1.0)}, {90, std::log(0.5)}},
      // A batwing: up, a plateau, down; uneven steps, one plateau exactly flat.
      {{0, 3.0}, {2.5, 3.1}, {30, 5.0}, {35, 5.0}, {40, 4.9}, {41, 0.0}, {90, -5.0}},
      // Two points, the first above 0, the last below 90.
      {{12.5, 1.0}, {60, 4.0}},
  };
  for (const auto& points : sets) {
    std::vector<double> xs, ys;
    for (const KeyPoint& p : points) {
      xs.push_back(p.angleDeg);
      ys.push_back(p.logCandela);
    }
    ExpectThroughWithoutOvershoot(points, MonotoneCubic(xs, ys));
    const Curve curve = KeyPointCurve(points);
    for (const KeyPoint& p : points) {
      if (p.angleDeg == std::floor(p.angleDeg)) {
        EXPECT_DOUBLE_EQ(curve[static_cast<int>(p.angleDeg)], p.logCandela);
      }
    }
  }
  // Before the first point the value is held; beyond the last the line
  // through the last two goes on (3 per 47.5 degrees).
  const std::vector<KeyPoint> two = {{12.5, 1.0}, {60, 4.0}};
  const Curve curve = KeyPointCurve(two);
  EXPECT_DOUBLE_EQ(curve[0], 1.0);
  EXPECT_DOUBLE_EQ(curve[12], 1.0);
  EXPECT_NEAR(curve[90], 4.0 + 30 * 3.0 / 47.5, 1e-12);
}

TEST(KeyPointShape, RefusesPointsThatMakeNoCurve) {
  const auto refusal = [](std::vector<KeyPoint> points) { return Refusal([&] { KeyPointCurve(points); }); };
  EXPECT_EQ(refusal({{0, 1}}), "At least two key points are needed");
  EXPECT_EQ(refusal({{0, 1}, {30, 2}, {30, 3}}), "Point 3: the angles must increase");
  EXPECT_EQ(refusal({{0, 1}, {95, 2}}), "Point 2: the angle must lie within 0..90\u00B0");
  EXPECT_EQ(refusal({{0, kNaN}, {30, 2}}), "Point 1: the intensity must be a positive number of candela");
}

TEST(CosineAndUniform, AreTheirFormulasAtTheirLevel) {
  // Lambertian of 1000 cd: I(60°) = 500 cd over a spill of 0.1 cd.
  const Curve lambert = CosinePowerCurve(1, {ShapeLevel::Figure::Peak, 1000});
  EXPECT_NEAR(std::exp(lambert[60]), 0.1 + (1000 - 0.1) * 0.5, 1e-9);
  EXPECT_NEAR(ComputePhotometry(lambert).beamAngleDeg, 120, 0.2);
  const Curve cos4 = CosinePowerCurve(4, {ShapeLevel::Figure::Flux, 1200});
  ExpectLevelMet(cos4, {ShapeLevel::Figure::Flux, 1200});
  ExpectFallsSmoothlyFrom(cos4, 0);
  // Uniform 1000 lm: 1000 / 2 pi cd everywhere (the zones add up to 2 pi sr).
  const Curve uniform = UniformCurve({ShapeLevel::Figure::Flux, 1000});
  for (const double value : uniform) EXPECT_NEAR(std::exp(value), 1000 / (2 * std::numbers::pi), 1e-10);
  EXPECT_NE(Refusal([] { CosinePowerCurve(-1, {}); }).find("exponent"), std::string::npos);
  EXPECT_NE(Refusal([] { UniformCurve({ShapeLevel::Figure::Peak, 0}); }).find("peak must be a positive"),
            std::string::npos);
}

}  // namespace
