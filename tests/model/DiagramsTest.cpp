// The diagrams' geometry and numbers against their definitions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "model/ConeDiagram.h"
#include "model/Photometry.h"
#include "model/PolarDiagram.h"
#include "model/ZonalLumens.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

double Radians(double degrees) { return degrees * kPi / 180.0; }

Curve CurveOf(const std::function<double(int)>& candela) {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[static_cast<std::size_t>(k)] = std::log(candela(k));
  return curve;
}

// A spot: 1000 cd falling off as cos^20.
Curve Spot() {
  return CurveOf([](int k) { return 1000 * std::pow(std::cos(Radians(k)), 20) + 1e-3; });
}

PolarDiagram PolarOf(const Curve& curve) { return ComputePolarDiagram(curve, ComputePhotometry(curve)); }

TEST(PolarRings, OneTwoFiveStepsUpToTheFirstRingAtOrAboveThePeak) {
  struct Case {
    double peak;
    std::vector<double> rings;
  };
  const Case cases[] = {
      {1.0, {0.2, 0.4, 0.6, 0.8, 1.0}},
      {1100, {200, 400, 600, 800, 1000, 1200}},
      {1000, {200, 400, 600, 800, 1000}},
      {6, {1, 2, 3, 4, 5, 6}},
      {6.01, {2, 4, 6, 8}},
      {0.0123, {0.005, 0.01, 0.015}},
      {3.2e7, {5e6, 1e7, 1.5e7, 2e7, 2.5e7, 3e7, 3.5e7}},
  };
  for (const Case& c : cases) {
    const std::vector<double> rings = PolarRings(c.peak);
    if (c.rings.size() > static_cast<std::size_t>(kMaxPolarRings)) {
      // 3.2e7: 5e6 steps need 7 rings, so 1e7 steps it is.
      EXPECT_EQ(rings, (std::vector<double>{1e7, 2e7, 3e7, 4e7})) << c.peak;
      continue;
    }
    ASSERT_EQ(rings.size(), c.rings.size()) << c.peak;
    for (std::size_t i = 0; i < rings.size(); ++i) EXPECT_DOUBLE_EQ(rings[i], c.rings[i]) << c.peak << " ring " << i;
    EXPECT_GE(rings.back(), c.peak * (1 - 1e-12));
  }
  // Peaks with no scale of their own get the rings of 1 cd; the ends of a
  // double's range still give rings.
  EXPECT_EQ(PolarRings(0), PolarRings(1));
  EXPECT_EQ(PolarRings(std::nan("")), PolarRings(1));
  for (const double peak : {1e-320, 1e300, 1.7e308}) {
    const std::vector<double> rings = PolarRings(peak);
    ASSERT_FALSE(rings.empty()) << peak;
    EXPECT_TRUE(std::isfinite(rings.back())) << peak;
    EXPECT_GE(rings.back(), peak * (1 - 1e-12)) << peak;
  }
}

TEST(PolarDiagram, FlatCurveIsAHalfCircleOnTheOneCandelaRing) {
  const PolarDiagram diagram = PolarOf(Curve{});
  ASSERT_EQ(diagram.curve.size(), 181u);
  const double oneCdRadius = 1.0 / diagram.FullScaleCd();
  EXPECT_DOUBLE_EQ(oneCdRadius, 1.0);  // the 1 cd ring is the outer one
  for (const DiagramPoint& p : diagram.curve) {
    EXPECT_NEAR(std::hypot(p.x, p.y), oneCdRadius, 1e-15);
    EXPECT_GE(p.y, -1e-15);  // the lower half only
  }
  EXPECT_NEAR(diagram.curve.front().x, -1, 1e-15);
  EXPECT_NEAR(diagram.curve[90].y, 1, 1e-15);
  EXPECT_NEAR(diagram.curve.back().x, 1, 1e-15);
  EXPECT_FALSE(diagram.beamHalfDeg);  // the flat curve's cones are undefined
  EXPECT_FALSE(diagram.fieldHalfDeg);
  EXPECT_EQ(diagram.spokesDeg, (std::vector<int>{-90, -75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75, 90}));
}

TEST(PolarDiagram, CosineDistributionIsACircleThroughTheCentre) {
  const double i0 = 500;
  const PolarDiagram diagram = PolarOf(CurveOf([&](int k) { return i0 * std::cos(Radians(k)); }));
  ASSERT_EQ(diagram.curve.size(), 181u);
  // The circle of diameter I0 on the downward axis: centre (0, I0 / 2).
  const double r = i0 / diagram.FullScaleCd() / 2;
  for (const DiagramPoint& p : diagram.curve) EXPECT_NEAR(std::hypot(p.x, p.y - r), r, 1e-13);
  EXPECT_NEAR(std::hypot(diagram.curve.front().x, diagram.curve.front().y), 0, 1e-13);
}

TEST(PolarDiagram, CurveIsMirroredAndBeamLinesLieAtHalfTheBeam) {
  const Curve spot = Spot();
  const PhotometricFigures figures = ComputePhotometry(spot);
  const PolarDiagram diagram = ComputePolarDiagram(spot, figures);
  ASSERT_EQ(diagram.curve.size(), 181u);
  for (std::size_t i = 0; i < 181; ++i) {
    EXPECT_DOUBLE_EQ(diagram.curve[i].x, -diagram.curve[180 - i].x);
    EXPECT_DOUBLE_EQ(diagram.curve[i].y, diagram.curve[180 - i].y);
  }
  // The peak, 1000.001 cd, is just above the 1000 cd ring: 1200 cd is the
  // first ring at or above it.
  EXPECT_DOUBLE_EQ(diagram.FullScaleCd(), 1200);
  EXPECT_NEAR(diagram.curve[90].y, (1000 + 1e-3) / 1200, 1e-12);
  EXPECT_NEAR(diagram.curve[90].x, 0, 1e-15);
  ASSERT_TRUE(diagram.beamHalfDeg && diagram.fieldHalfDeg);
  EXPECT_DOUBLE_EQ(*diagram.beamHalfDeg, figures.beamAngleDeg / 2);
  EXPECT_DOUBLE_EQ(*diagram.fieldHalfDeg, figures.fieldAngleDeg / 2);
  // cos^20 falls to a half near 14.8 degrees.
  EXPECT_NEAR(*diagram.beamHalfDeg, std::acos(std::pow(0.5, 1.0 / 20)) * 180 / kPi, 0.05);
  const DiagramPoint end = PolarPoint(*diagram.beamHalfDeg, 1);
  EXPECT_NEAR(std::atan2(end.x, end.y) * 180 / kPi, *diagram.beamHalfDeg, 1e-12);
  const DiagramPoint left = PolarPoint(-*diagram.beamHalfDeg, 1);
  EXPECT_NEAR(std::atan2(left.x, left.y) * 180 / kPi, -*diagram.beamHalfDeg, 1e-12);
}

TEST(PolarDiagram, CurveWithoutFiguresHasNoPolyline) {
  Curve curve{};
  curve[3] = std::nan("");
  EXPECT_TRUE(PolarOf(curve).curve.empty());
  curve[3] = 1000;  // beyond a double's intensities
  EXPECT_TRUE(PolarOf(curve).curve.empty());
}

TEST(ConeDiagram, IlluminanceBelowAndDiametersByTheirDefinitions) {
  const Curve spot = Spot();
  const PhotometricFigures figures = ComputePhotometry(spot);
  const ConeDiagram cone = ComputeConeDiagram(spot, figures);
  ASSERT_EQ(cone.rows.size(), 5u);
  for (std::size_t i = 0; i < cone.rows.size(); ++i) {
    const ConeRow& row = cone.rows[i];
    const double h = static_cast<double>(i + 1);
    EXPECT_EQ(row.heightM, h);
    EXPECT_NEAR(row.illuminanceLx, 1000.001 / (h * h), 1e-9);
    EXPECT_NEAR(row.beamDiameterM, 2 * h * std::tan(Radians(figures.beamAngleDeg / 2)), 1e-12);
    EXPECT_NEAR(row.fieldDiameterM, 2 * h * std::tan(Radians(figures.fieldAngleDeg / 2)), 1e-12);
  }
  // A 90-degree cone at 2 m covers 4 m; cones of 180 degrees and more, or
  // undefined, have no diameter.
  EXPECT_NEAR(ConeDiameter(2, 90), 4, 1e-15);
  EXPECT_EQ(ConeDiameter(1, 180), kInf);
  EXPECT_EQ(ConeDiameter(1, kInf), kInf);
  EXPECT_TRUE(std::isnan(ConeDiameter(1, std::nan(""))));
  const ConeDiagram flat = ComputeConeDiagram(Curve{}, ComputePhotometry(Curve{}));
  EXPECT_EQ(flat.rows[0].beamDiameterM, kInf);
  EXPECT_DOUBLE_EQ(flat.rows[1].illuminanceLx, 0.25);
}

// The table's cells print as the readout prints: an undefined cone as
// "> 180°", a figure that is not there as "n/a", neither with a unit.
TEST(ConeDiagram, CellsPrintAsTheReadoutPrints) {
  const std::pair<double, const char*> metres[] = {
      {2.456, "2.46 m"}, {0.25, "0.250 m"}, {1234, "1.23E+3 m"}, {kInf, "> 180\u00B0"}, {std::nan(""), "n/a"},
      {-kInf, "n/a"},
  };
  for (const auto& [value, text] : metres) EXPECT_EQ(ConeCellText(value, " m"), text) << value;
  EXPECT_EQ(ConeCellText(std::nan(""), " lx"), "n/a");
  // The flat start curve's cones reach the horizontal.
  const ConeDiagram flat = ComputeConeDiagram(Curve{}, ComputePhotometry(Curve{}));
  EXPECT_EQ(ConeCellText(flat.rows[0].beamDiameterM, " m"), "> 180\u00B0");
  EXPECT_EQ(ConeCellText(flat.rows[1].illuminanceLx, " lx"), "0.250 lx");
}

TEST(ConeDiagram, HeightsSuitTheIntensity) {
  EXPECT_EQ(ConeHeightStep(1100), 1);
  EXPECT_EQ(ConeHeightStep(5000), 1);
  EXPECT_EQ(ConeHeightStep(20000), 2);
  EXPECT_EQ(ConeHeightStep(1e7), 5);
  EXPECT_EQ(ConeHeightStep(std::nan("")), 1);
  const Curve bright = CurveOf([](int k) { return 1.5e4 * std::cos(Radians(k)) + 1; });
  const ConeDiagram cone = ComputeConeDiagram(bright, ComputePhotometry(bright));
  EXPECT_EQ(cone.rows.front().heightM, 2);
  EXPECT_EQ(cone.rows.back().heightM, 10);
}

TEST(ZonalLumens, ZonesOfKnownCurvesAddUpToTheReadoutsFlux) {
  const std::function<double(int)> curves[] = {
      [](int) { return 1.0; },
      [](int k) { return 500 * std::cos(Radians(k)); },
      [](int k) { return 1000 * std::pow(std::cos(Radians(k)), 20) + 1e-3; },
      [](int k) { return k % 10 == 0 ? 1e6 : 1e-3; },  // all the light on the zone bounds
  };
  for (const auto& candela : curves) {
    const Curve curve = CurveOf(candela);
    const ZonalLumens zonal = ComputeZonalLumens(curve);
    const double flux = ComputePhotometry(curve).fluxLm;
    double sum = 0;
    for (const double zone : zonal.zoneLm) sum += zone;
    EXPECT_NEAR(zonal.totalLm, flux, 1e-14 * flux);
    EXPECT_NEAR(sum, flux, 1e-14 * flux);
    EXPECT_NEAR(zonal.cumulativeLm[3], flux, 1e-14 * flux);
    EXPECT_NEAR(zonal.cumulativeLm[0], zonal.zoneLm[0] + zonal.zoneLm[1] + zonal.zoneLm[2], 1e-14 * flux);
    EXPECT_DOUBLE_EQ(zonal.ShareOf(zonal.cumulativeLm[3]), 1.0);
  }
}

TEST(ZonalLumens, FlatCurveGivesTheSolidAngleOfEachZone) {
  // 1 cd everywhere: each zone's flux is its solid angle, 2 pi (cos a - cos b),
  // but for the half zones at 0 and 90 degrees, which the 1-degree rule
  // gives to the samples 0 and 90 only.
  const ZonalLumens zonal = ComputeZonalLumens(Curve{});
  for (int j = 0; j < kZoneCount; ++j) {
    const double expected = 2 * kPi * (std::cos(Radians(10 * j)) - std::cos(Radians(10 * j + 10)));
    EXPECT_NEAR(zonal.zoneLm[static_cast<std::size_t>(j)], expected, 1e-14) << j;
  }
  EXPECT_NEAR(zonal.totalLm, 2 * kPi, 1e-14);
  EXPECT_NEAR(zonal.ShareOf(zonal.cumulativeLm[2]), 0.5, 1e-14);  // cos 60 = 1/2
}

TEST(ZonalLumens, SplitsTheZoneOfASampleOnABound) {
  // Light only at 10 degrees: its 1-degree zone, 9.5..10.5, splits between
  // the first two zones by their solid angles.
  const Curve curve = CurveOf([](int k) { return k == 10 ? 1.0 : 1e-300; });
  const ZonalLumens zonal = ComputeZonalLumens(curve);
  EXPECT_NEAR(zonal.zoneLm[0], 2 * kPi * (std::cos(Radians(9.5)) - std::cos(Radians(10))), 1e-15);
  EXPECT_NEAR(zonal.zoneLm[1], 2 * kPi * (std::cos(Radians(10)) - std::cos(Radians(10.5))), 1e-15);
  EXPECT_LT(zonal.zoneLm[2], 1e-290);
}

TEST(ZonalLumens, CurveWithoutFiguresHasNone) {
  Curve curve{};
  curve[40] = std::nan("");
  const ZonalLumens zonal = ComputeZonalLumens(curve);
  EXPECT_TRUE(std::isnan(zonal.totalLm));
  EXPECT_TRUE(std::isnan(zonal.zoneLm[0]));
  EXPECT_TRUE(std::isnan(zonal.ShareOf(1)));
}

}  // namespace
