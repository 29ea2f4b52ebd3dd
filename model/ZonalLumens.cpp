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

// The part of sample k's 1-degree zone in each 10-degree zone: one piece,
// or two for a sample on a bound (10, 20, ... 80 degrees), each with its
// solid angle. Fixed, so computed once.
struct ZonePiece {
  int zone;
  long double solidAngle;
};
struct SamplePieces {
  ZonePiece pieces[2];
  int count;
};
const std::array<SamplePieces, kCurveSamples>& ZonePieces() {
  static const std::array<SamplePieces, kCurveSamples> table = [] {
    std::array<SamplePieces, kCurveSamples> t{};
    const auto solidAngle = [](long double from, long double to) {
      return 2.0L * kPi * (CosDegrees(from) - CosDegrees(to));
    };
    for (int k = 0; k <= kLastAngle; ++k) {
      const long double lower = std::max(k - 0.5L, 0.0L);
      const long double upper = std::min(k + 0.5L, static_cast<long double>(kLastAngle));
      const int zone = std::min(k / 10, kZoneCount - 1);
      SamplePieces& entry = t[static_cast<std::size_t>(k)];
      if (k % 10 == 0 && k > 0 && k < kLastAngle) {
        entry = {{{zone - 1, solidAngle(lower, k)}, {zone, solidAngle(k, upper)}}, 2};
      } else {
        entry = {{{zone, solidAngle(lower, upper)}, {zone, 0.0L}}, 1};
      }
    }
    return t;
  }();
  return table;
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
  const auto& pieces = ZonePieces();
  for (int k = 0; k <= kLastAngle; ++k) {
    const double value = curve[static_cast<std::size_t>(k)];
    const double intensity = std::exp(value);  // as the readout rounds it
    if (!std::isfinite(value) || !std::isfinite(intensity)) finite = false;
    const SamplePieces& sample = pieces[static_cast<std::size_t>(k)];
    for (int i = 0; i < sample.count; ++i) {
      zones[static_cast<std::size_t>(sample.pieces[i].zone)] += intensity * sample.pieces[i].solidAngle;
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
