#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "model/EditForecast.h"
#include "model/Smoothing.h"
#include "model/WideCurve.h"

namespace {

TEST(WideCurve, HalvesJoinAtTheirAnglesAndComeApartWhole) {
  Curve lower;
  UpperHalf upper;
  for (int k = 0; k < kCurveSamples; ++k) lower[k] = k;          // angle k
  for (int k = 0; k < kUpperHalfSamples; ++k) upper[k] = 91 + k;  // angle 91 + k
  const WideCurve wide = WideCurveOf(lower, upper);
  for (int angle = 0; angle <= 180; ++angle) ASSERT_EQ(wide[angle], angle) << "angle " << angle;
  EXPECT_EQ(LowerHalf(wide), lower);
  EXPECT_EQ(UpperHalfOf(wide), upper);
}

// The wide view's forecast against its editing step run tick by tick: the
// sample after 150 and after 1000 ticks.
TEST(WideCurve, ForecastOfClickAndHoldIsWhatTheWideTicksMake) {
  WideCurve bent;
  for (int k = 0; k < kWideCurveSamples; ++k) bent[k] = 6.0 * std::cos(k / 25.0) - 2.0 + 0.3 * std::sin(k * 1.7);
  const struct {
    int c;
    double value;
    std::int32_t p;
  } cases[] = {{120, 9.0, 0}, {180, -4.0, 50}, {90, 20.0, -50}, {2, 1.0, 17}};
  for (const auto& x : cases) {
    const EditForecast forecast = ForecastWideEdit(bent, x.c, x.value, x.p);
    WideCurve curve = bent;
    for (int tick = 1; tick <= kHoldTicks; ++tick) {
      curve[x.c] = x.value;
      SmoothWideCurve(curve, x.c, x.p);
      if (tick == kClickTicks) {
        EXPECT_NEAR(forecast.click, curve[x.c], 1e-9) << x.c << " " << x.p;
      }
    }
    EXPECT_NEAR(forecast.hold, curve[x.c], 1e-9) << x.c << " " << x.p;
  }
  EXPECT_THROW(ForecastWideEdit(bent, -1, 0.0, 0), std::out_of_range);
  EXPECT_THROW(ForecastWideEdit(bent, 181, 0.0, 0), std::out_of_range);
  EXPECT_THROW(ForecastWideEdit(bent, 100, 0.0, -51), std::out_of_range);
}

}  // namespace
