#pragma once
// The polar diagram of a distribution: the section through the luminaire in
// a vertical plane, 0 degrees straight down, the curve on both sides of the
// downward axis (the distribution is the same in every plane) out to the
// horizontal. Plain geometry, with no drawing surface: positions are in
// units of the diagram's radius, centre (0, 0) at the luminaire, x to the
// right and y downwards as on a page.

#include <optional>
#include <vector>

#include "model/Curve.h"
#include "model/Photometry.h"

struct DiagramPoint {
  double x;
  double y;
};

// The point at `angleDeg` from straight down (negative to the left) and at
// `radius` from the centre: (radius sin a, radius cos a).
DiagramPoint PolarPoint(double angleDeg, double radius);

// The rings of a linear radial scale for a peak of `peakCd`: step, 2 step,
// ..., n step, where the step is the smallest value of the 1-2-5 series
// (..., 0.1, 0.2, 0.5, 1, 2, 5, 10, ...) that reaches the peak within at
// most kMaxPolarRings rings, and n step is the first ring at or above the
// peak. A peak that is 0 or not finite gets the rings of 1 cd.
inline constexpr int kMaxPolarRings = 6;
std::vector<double> PolarRings(double peakCd);

struct PolarDiagram {
  // Ring values in candela, inside out; the last is the full radius.
  std::vector<double> ringsCd;
  // The rings' radii (0..1) where the scale is not linear from 0 to the
  // last ring (model/PolarScale.h); empty: ring / FullScaleCd().
  std::vector<double> ringRadii;
  // The spokes' angles, every 15 degrees from -90 (left horizontal) to 90.
  std::vector<int> spokesDeg;
  // The curve, 181 points from -90 degrees through 0 to 90 degrees: the
  // point of angle a has radius I(|a|) / full radius. Empty when the curve
  // has no figures (a value that is not finite).
  std::vector<DiagramPoint> curve;
  // Half the beam and field angles: the lines from the centre at plus and
  // minus these; none where the cone is undefined.
  std::optional<double> beamHalfDeg;
  std::optional<double> fieldHalfDeg;

  double FullScaleCd() const { return ringsCd.empty() ? 1.0 : ringsCd.back(); }
};

PolarDiagram ComputePolarDiagram(const Curve& curve, const PhotometricFigures& figures);
