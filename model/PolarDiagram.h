#pragma once
// The polar diagram of a distribution: the section through the luminaire in
// a vertical plane, 0 degrees straight down, the curve on both sides of the
// downward axis (the distribution is the same in every plane) out to the
// horizontal. Plain geometry, with no drawing surface: positions are in
// units of the diagram's radius, centre (0, 0) at the luminaire, x to the
// right and y downwards as on a page.

#include <optional>
#include <string>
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

  // The vertical sections of a measured file, drawn instead of `curve`:
  // each one's label and its points (the right half at the vertical angles
  // a, then the left half at -a), in units of the full radius. With
  // fullCircle the diagram runs 0..180 degrees (the spokes round the whole
  // circle), else 0..90 below the luminaire.
  struct Section {
    std::string label;
    std::vector<DiagramPoint> right;
    std::vector<DiagramPoint> left;
  };
  std::vector<Section> sections;
  bool fullCircle = false;

  double FullScaleCd() const { return ringsCd.empty() ? 1.0 : ringsCd.back(); }
};

// The diagram of `curve`; `scale` multiplies every intensity (1 for
// candela, 1000 / flux for cd/klm), rings and curve alike.
PolarDiagram ComputePolarDiagram(const Curve& curve, const PhotometricFigures& figures, double scale = 1);

// The values of one section: at the vertical angles `gammaDeg` (0..180),
// `right` in the plane drawn on the right (C0, C90) and `left` in its
// opposite, already in the diagram's unit.
struct SectionValues {
  std::string label;
  std::vector<double> right;
  std::vector<double> left;
};
// The diagram of a measured file's sections; the rings reach the largest
// value of any section; the cones are half of `beamDeg` and `fieldDeg`
// where those are finite. A full circle when any vertical angle is above 90
// degrees with light there.
PolarDiagram ComputeSectionsDiagram(const std::vector<double>& gammaDeg, const std::vector<SectionValues>& sections,
                                    double beamDeg, double fieldDeg);
