/*
 * The conversions the readers share: extended-precision intermediates rounded to double
 * explicitly, candela turned into clamped logarithms, and piecewise-linear resampling onto the
 * whole-degree curve. PlaneMean accumulates weighted sums plane by plane; MeanCurve then divides
 * by the total weight, takes logarithms and resamples.
 */
#include "formats/Resample.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "formats/AngleSets.h"

double RoundToDouble(long double value) {
  // DBL_MAX plus half a unit in its last place: from here on a value rounds
  // to infinity.
  constexpr long double kOverflow =
      static_cast<long double>(std::numeric_limits<double>::max()) + 0x1p970L;
  if (value >= kOverflow) return std::numeric_limits<double>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(value);
}

double LogCandela(long double candela) {
  if (!(candela >= kMinCandela)) candela = kMinCandela;
  return RoundToDouble(std::log(candela));
}

Curve ResampleToWholeDegrees(std::span<const double> angles, std::span<const double> logValues) {
  const std::size_t n = angles.size();
  Curve curve{};
  std::size_t j = 0;
  for (int i = 0; i < kCurveSamples; ++i) {
    while (i > angles[j] && j < n - 1) ++j;
    const std::size_t k = j == 0 ? 0 : j - 1;
    double width = RoundToDouble(static_cast<long double>(angles[j]) - angles[k]);
    // Width is zero when j and k are both 0 (where the value difference is also zero) or when two
    // angles repeat; 1 keeps the division finite.
    if (width == 0) width = 1;
    const double fraction = RoundToDouble((static_cast<long double>(i) - angles[k]) / width);
    curve[i] = RoundToDouble((static_cast<long double>(logValues[j]) - logValues[k]) * fraction + logValues[k]);
  }
  return curve;
}

PlaneMean::PlaneMean(std::span<const double> horizontal, std::size_t verticalCount)
    : weights_(horizontal.size(), 1.0L), sums_(verticalCount, 0.0L) {
  const std::size_t n = horizontal.size();
  bool increasing = n >= 2;
  for (std::size_t h = 1; h < n && increasing; ++h) increasing = Increases(horizontal[h - 1], horizontal[h]);
  // Horizontal {0, 90, 180} gives weights 45, 90, 45 and a total of 180; otherwise every weight
  // stays 1.
  if (increasing) {
    for (std::size_t h = 0; h < n; ++h) {
      const long double below = horizontal[h == 0 ? 0 : h - 1];
      const long double above = horizontal[h + 1 == n ? h : h + 1];
      weights_[h] = (above - below) / 2;
    }
  }
  for (const long double weight : weights_) totalWeight_ += weight;
}

Curve PlaneMean::MeanCurve(std::span<const double> vertical) const {
  std::vector<double> values(sums_.size());
  for (std::size_t v = 0; v < sums_.size(); ++v) values[v] = LogCandela(sums_[v] / totalWeight_);
  return ResampleToWholeDegrees(vertical, values);
}
