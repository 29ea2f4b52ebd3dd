// The forecast of a click and of a hold against the editing step itself,
// run tick by tick on a copy of the curve.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "model/EditForecast.h"
#include "model/Smoothing.h"

namespace {

double AfterTicks(Curve curve, int c, double value, std::int32_t p, int ticks) {
  for (int n = 0; n < ticks; ++n) {
    curve[c] = value;
    SmoothCurve(curve, c, p);
  }
  return curve[c];
}

Curve Bent() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[k] = 6.0 * std::cos(k / 15.0) - 2.0 + 0.3 * std::sin(k * 1.7);
  return curve;
}

struct Case {
  int c;
  double value;
  std::int32_t p;
};

TEST(EditForecast, ClickAndHoldAreWhatTheTicksMake) {
  const Curve flat = [] {
    Curve curve;
    curve.fill(std::log(0.233));
    return curve;
  }();
  for (const Curve& start : {flat, Bent()}) {
    for (const Case& x : {Case{50, std::log(99.5), 0}, Case{0, 9.0, 0}, Case{90, -4.0, 0}, Case{45, 12.0, 50},
                          Case{3, -6.9, -50}, Case{88, 20.0, 50}, Case{20, 1.0, -17}}) {
      const EditForecast forecast = ForecastEdit(start, x.c, x.value, x.p);
      EXPECT_NEAR(forecast.click, AfterTicks(start, x.c, x.value, x.p, 150), 1e-9) << x.c << " " << x.p;
      EXPECT_NEAR(forecast.hold, AfterTicks(start, x.c, x.value, x.p, 1000), 1e-9) << x.c << " " << x.p;
    }
  }
}

TEST(EditForecast, RefusesASampleOrAReachOutOfRange) {
  const Curve curve{};
  EXPECT_THROW(ForecastEdit(curve, -1, 0.0, 0), std::out_of_range);
  EXPECT_THROW(ForecastEdit(curve, 91, 0.0, 0), std::out_of_range);
  EXPECT_THROW(ForecastEdit(curve, 10, 0.0, 51), std::out_of_range);
}

}  // namespace
