#include "model/Scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/Photometry.h"

namespace {

Curve Shaped() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[k] = 7.0 - 0.08 * k + 0.3 * std::sin(k / 7.0);
  return curve;
}

std::string MessageOf(auto scale) {
  try {
    scale();
  } catch (const ScalingError& error) {
    return error.what();
  }
  return "(scaled)";
}

TEST(Scaling, ReachesTheFluxOrThePeakKeepingTheShape) {
  const Curve curve = Shaped();
  for (const double lumens : {1e-3, 6.283185307179586, 1500.0, 2.5e7}) {
    const Curve scaled = ScaledToFlux(curve, lumens);
    EXPECT_NEAR(LuminousFlux(scaled), lumens, lumens * 1e-14);
    // The same factor at every angle.
    const double shift = scaled[0] - curve[0];
    for (int k = 0; k < kCurveSamples; ++k) EXPECT_NEAR(scaled[k] - curve[k], shift, 1e-13) << k;
  }
  for (const double candela : {0.5, 1000.0, 1e12}) {
    const Curve scaled = ScaledToPeak(curve, candela);
    const PhotometricFigures figures = ComputePhotometry(scaled);
    EXPECT_NEAR(figures.peakCd, candela, candela * 1e-14);
    EXPECT_EQ(figures.peakAngleDeg, ComputePhotometry(curve).peakAngleDeg);
    EXPECT_NEAR(figures.beamAngleDeg, ComputePhotometry(curve).beamAngleDeg, 1e-9);
  }
  // The flat start curve emits 2 pi lm at 1 cd: 1000 lm is 1000 / 2 pi cd.
  const Curve flat = ScaledToFlux(Curve{}, 1000);
  EXPECT_NEAR(std::exp(flat[45]), 1000 / (2 * 3.14159265358979323846), 1e-10);
}

TEST(Scaling, RefusesNumbersAndCurvesItCannotScale) {
  const Curve curve = Shaped();
  const double inf = std::numeric_limits<double>::infinity();
  // Subnormal targets (1e-320, the smallest double) would scale every value
  // to a subnormal or to 0.
  for (const double bad : {0.0, -5.0, inf, -inf, std::nan(""), 1e-320, 4.9e-324, -1e-320}) {
    EXPECT_EQ(MessageOf([&] { ScaledToFlux(curve, bad); }), "The flux must be a positive number of lumens") << bad;
    EXPECT_EQ(MessageOf([&] { ScaledToPeak(curve, bad); }), "The peak must be a positive number of candela") << bad;
  }
  Curve dark{};
  dark.fill(-800);  // every intensity below the smallest double
  EXPECT_EQ(MessageOf([&] { ScaledToFlux(dark, 100); }), "The curve emits no light: it cannot be scaled");
  EXPECT_EQ(MessageOf([&] { ScaledToPeak(dark, 100); }), "The curve emits no light: it cannot be scaled");
  Curve strange = curve;
  strange[30] = std::nan("");
  EXPECT_EQ(MessageOf([&] { ScaledToFlux(strange, 100); }),
            "The curve has no figures (a sample is not finite or too large): it cannot be scaled");
  Curve bright{};
  bright.fill(709);  // each intensity a double, their flux beyond one
  EXPECT_EQ(MessageOf([&] { ScaledToFlux(bright, 100); }), "The curve's flux is too large to scale");
  EXPECT_NEAR(ComputePhotometry(ScaledToPeak(bright, 100)).peakCd, 100, 1e-12);

  // A normal target whose factor takes a sample out of the normal numbers:
  // the curve spans e^7.3 to e^0 cd, so a peak of 1e-305 cd puts its
  // weakest sample near 6.7e-309 cd, a subnormal; 1e-300 cd keeps it
  // normal. At the other end 1e307 cd for the peak keeps every sample, but
  // a flux whose peak would pass the largest double does not.
  Curve wide{};
  for (int k = 0; k < kCurveSamples; ++k) wide[k] = 7.3 * (1 - k / 90.0);
  const std::string outOfRange = "The scaled intensities are out of a number's range: the curve cannot be scaled to that ";
  EXPECT_EQ(MessageOf([&] { ScaledToPeak(wide, 1e-305); }), outOfRange + "peak");
  EXPECT_EQ(MessageOf([&] { ScaledToPeak(wide, 1e-300); }), "(scaled)");
  EXPECT_EQ(MessageOf([&] { ScaledToPeak(wide, 1e307); }), "(scaled)");
  EXPECT_EQ(MessageOf([&] { ScaledToFlux(wide, 1.7e308); }), outOfRange + "flux");
  EXPECT_EQ(MessageOf([&] { ScaledToFlux(wide, 1e-306); }), outOfRange + "flux");
}

}  // namespace
