#include "model/PolarDiagram.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// m * 10^e, formed so that ring values such as 0.2 or 1 come out as the
// doubles nearest to them (10^k is exact for k up to 22).
double SeriesValue(long double m, int e) {
  if (e >= 0) return static_cast<double>(m * std::pow(10.0L, e));
  return static_cast<double>(m / std::pow(10.0L, -e));
}

std::optional<double> HalfCone(double coneDeg) {
  if (!std::isfinite(coneDeg)) return std::nullopt;
  return coneDeg / 2;
}

// The directions of the whole degrees 0..90, (sin a, cos a): fixed, so
// computed once.
const std::array<DiagramPoint, kCurveSamples>& WholeDegreeDirections() {
  static const std::array<DiagramPoint, kCurveSamples> table = [] {
    std::array<DiagramPoint, kCurveSamples> t{};
    for (int a = 0; a < kCurveSamples; ++a) t[static_cast<std::size_t>(a)] = PolarPoint(a, 1.0);
    return t;
  }();
  return table;
}

}  // namespace

DiagramPoint PolarPoint(double angleDeg, double radius) {
  const long double a = angleDeg * kPi / 180.0L;
  return {static_cast<double>(radius * std::sin(a)), static_cast<double>(radius * std::cos(a))};
}

std::vector<double> PolarRings(double peakCd) {
  const double peak = std::isfinite(peakCd) && peakCd > 0 ? peakCd : 1.0;
  // The first exponent tried gives steps below peak / kMaxPolarRings.
  int e = static_cast<int>(std::floor(std::log10(peak / kMaxPolarRings))) - 1;
  for (int tries = 0; tries < 12; ++tries, ++e) {
    for (const int m : {1, 2, 5}) {
      std::vector<double> rings;
      for (int n = 1; n <= kMaxPolarRings; ++n) {
        const double ring = SeriesValue(static_cast<long double>(m) * n, e);
        if (!std::isfinite(ring) || !(ring > 0)) break;
        rings.push_back(ring);
        // A ring a rounding error below the peak counts as at it.
        if (ring >= peak * (1 - 1e-12)) return rings;
      }
    }
  }
  return {peak};  // only near the ends of a double's range
}

PolarDiagram ComputePolarDiagram(const Curve& curve, const PhotometricFigures& figures) {
  PolarDiagram diagram;
  diagram.ringsCd = PolarRings(figures.peakCd);
  for (int a = -90; a <= 90; a += 15) diagram.spokesDeg.push_back(a);
  if (std::isnan(figures.peakCd)) return diagram;
  const double full = diagram.FullScaleCd();
  diagram.curve.reserve(2 * kCurveSamples - 1);
  for (int a = -(kCurveSamples - 1); a < kCurveSamples; ++a) {
    const std::size_t k = static_cast<std::size_t>(a < 0 ? -a : a);
    const long double radius = std::exp(curve[k]) / full;
    const DiagramPoint direction = WholeDegreeDirections()[k];
    diagram.curve.push_back({static_cast<double>((a < 0 ? -radius : radius) * direction.x),
                             static_cast<double>(radius * direction.y)});
  }
  diagram.beamHalfDeg = HalfCone(figures.beamAngleDeg);
  diagram.fieldHalfDeg = HalfCone(figures.fieldAngleDeg);
  return diagram;
}
