#include "model/PolarDiagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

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

PolarDiagram ComputePolarDiagram(const Curve& curve, const PhotometricFigures& figures, double scale) {
  PolarDiagram diagram;
  if (!std::isfinite(scale) || !(scale > 0)) scale = 1;
  diagram.ringsCd = PolarRings(figures.peakCd * scale);
  for (int a = -90; a <= 90; a += 15) diagram.spokesDeg.push_back(a);
  if (std::isnan(figures.peakCd)) return diagram;
  const double full = diagram.FullScaleCd();
  diagram.curve.reserve(2 * kCurveSamples - 1);
  for (int a = -(kCurveSamples - 1); a < kCurveSamples; ++a) {
    const std::size_t k = static_cast<std::size_t>(a < 0 ? -a : a);
    const long double radius = std::exp(curve[k]) * scale / full;
    const DiagramPoint direction = WholeDegreeDirections()[k];
    diagram.curve.push_back({static_cast<double>((a < 0 ? -radius : radius) * direction.x),
                             static_cast<double>(radius * direction.y)});
  }
  diagram.beamHalfDeg = HalfCone(figures.beamAngleDeg);
  diagram.fieldHalfDeg = HalfCone(figures.fieldAngleDeg);
  return diagram;
}

PolarDiagram ComputeSectionsDiagram(const std::vector<double>& gammaDeg, const std::vector<SectionValues>& sections,
                                    double beamDeg, double fieldDeg) {
  PolarDiagram diagram;
  double peak = 0;
  bool upward = false;
  for (const SectionValues& section : sections) {
    for (std::size_t v = 0; v < gammaDeg.size() && v < section.right.size() && v < section.left.size(); ++v) {
      for (const double value : {section.right[v], section.left[v]}) {
        if (!std::isfinite(value)) continue;
        peak = std::max(peak, value);
        if (gammaDeg[v] > 90 && value > 0) upward = true;
      }
    }
  }
  diagram.ringsCd = PolarRings(peak);
  diagram.fullCircle = upward;
  const int lastSpoke = upward ? 180 : 90;
  for (int a = -lastSpoke + (upward ? 15 : 0); a <= lastSpoke; a += 15) diagram.spokesDeg.push_back(a);
  const double full = diagram.FullScaleCd();
  for (const SectionValues& section : sections) {
    PolarDiagram::Section drawn{section.label, {}, {}};
    for (std::size_t v = 0; v < gammaDeg.size() && v < section.right.size() && v < section.left.size(); ++v) {
      const double right = std::isfinite(section.right[v]) ? std::max(0.0, section.right[v]) : 0.0;
      const double left = std::isfinite(section.left[v]) ? std::max(0.0, section.left[v]) : 0.0;
      drawn.right.push_back(PolarPoint(gammaDeg[v], right / full));
      drawn.left.push_back(PolarPoint(-gammaDeg[v], left / full));
    }
    diagram.sections.push_back(std::move(drawn));
  }
  diagram.beamHalfDeg = HalfCone(beamDeg);
  diagram.fieldHalfDeg = HalfCone(fieldDeg);
  return diagram;
}
