#include "model/ZonalLumens.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr int kLastAngle = kCurveSamples - 1;

long double CosDegrees(long double degrees) { return std::cos(degrees * kPi / 180.0L); }

double ToDouble(long double value) {
  constexpr long double kMax = std::numeric_limits<double>::max();
  if (value > kMax) return std::numeric_limits<double>::infinity();
  if (value < -kMax) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(value);
}

}  // namespace

double ZonalLumens::ShareOf(double lm) const {
  if (!std::isfinite(totalLm) || !(totalLm > 0)) return std::numeric_limits<double>::quiet_NaN();
  return lm / totalLm;
}

ZonalLumens ComputeZonalLumens(const Curve& curve) {
  ZonalLumens result{};
  std::array<long double, kZoneCount> zones{};
  bool finite = true;
  for (int k = 0; k <= kLastAngle; ++k) {
    const double value = curve[static_cast<std::size_t>(k)];
    const double intensity = std::exp(value);  // as the readout rounds it
    if (!std::isfinite(value) || !std::isfinite(intensity)) finite = false;
    const long double lower = std::max(k - 0.5L, 0.0L);
    const long double upper = std::min(k + 0.5L, static_cast<long double>(kLastAngle));
    // Sample k lies on a zone bound when k is a multiple of 10: its zone
    // is split there.
    const int zone = std::min(k / 10, kZoneCount - 1);
    if (k % 10 == 0 && k > 0 && k < kLastAngle) {
      zones[static_cast<std::size_t>(zone - 1)] += intensity * 2.0L * kPi * (CosDegrees(lower) - CosDegrees(k));
      zones[static_cast<std::size_t>(zone)] += intensity * 2.0L * kPi * (CosDegrees(k) - CosDegrees(upper));
    } else {
      zones[static_cast<std::size_t>(zone)] += intensity * 2.0L * kPi * (CosDegrees(lower) - CosDegrees(upper));
    }
  }
  if (!finite) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    result.zoneLm.fill(kNaN);
    result.cumulativeLm.fill(kNaN);
    result.totalLm = kNaN;
    return result;
  }
  long double running = 0.0L;
  std::size_t next = 0;
  for (int j = 0; j < kZoneCount; ++j) {
    result.zoneLm[static_cast<std::size_t>(j)] = ToDouble(zones[static_cast<std::size_t>(j)]);
    running += zones[static_cast<std::size_t>(j)];
    if (next < kCumulativeLimitsDeg.size() && kCumulativeLimitsDeg[next] == 10 * (j + 1)) {
      result.cumulativeLm[next++] = ToDouble(running);
    }
  }
  result.totalLm = ToDouble(running);
  return result;
}
