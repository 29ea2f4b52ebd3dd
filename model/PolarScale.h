#pragma once
// The radial scale of the polar diagram as the Diagrams window shows it:
// linear (a factor of 2 is half the radius) or logarithmic over whole
// decades, zoomed into a part of its range, and held still while a drag
// on the diagram is under way. Maps radius to candela and back.

#include <optional>

#include "model/Curve.h"
#include "model/Photometry.h"
#include "model/PolarDiagram.h"

// The zoom steps: linear, the outer ring is at the rings' top for peak /
// factor (1, 2, 4, 8, 16); logarithmic, the scale spans 5, 4, 3, 2 or 1
// decades below its top decade.
inline constexpr int kPolarZoomSteps = 5;

struct PolarScaleChoice {
  bool logarithmic = false;
  int zoom = 0;  // 0..kPolarZoomSteps-1; out of range is taken as the nearest
};

// A scale fixed to its numbers: the candela at the outer ring and, when
// logarithmic, at the centre.
struct PolarScale {
  bool logarithmic = false;
  double fullCd = 1;
  double centreCd = 0;  // logarithmic only: the bottom of the range, > 0

  // Radius (0 centre, 1 outer ring) of an intensity, kept within 0..1.
  double RadiusOf(double candela) const;
  // The intensity at radius r (0..1; beyond it is taken as 1).
  double CandelaAt(double r) const;
};

// The scale that `choice` gives for a curve of peak `peakCd`.
PolarScale FitPolarScale(const PolarScaleChoice& choice, double peakCd);

// The polar diagram of `curve` on `scale`: the rings (linear: the 1-2-5
// rings up to the full scale; logarithmic: one a decade), their radii, and
// the curve's points cut at the outer ring; spokes and cones as
// ComputePolarDiagram gives them.
PolarDiagram PolarDiagramOnScale(const Curve& curve, const PhotometricFigures& figures, const PolarScale& scale);

// The sections diagram (ComputeSectionsDiagram) of `sections` at the
// vertical angles `gammaDeg` on `scale`: its rings as PolarDiagramOnScale
// gives them, every point at the radius of its value on the scale.
PolarDiagram SectionsDiagramOnScale(const std::vector<double>& gammaDeg, const std::vector<SectionValues>& sections,
                                    double beamDeg, double fieldDeg, const PolarScale& scale);
