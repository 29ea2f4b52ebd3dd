#pragma once
// The cone diagram of a distribution: what it gives on a floor below the
// luminaire at a few mounting heights: the illuminance straight below,
// E = I(0) / h^2 lux, and the diameters of the beam and field cones,
// 2 h tan(angle / 2).

#include <vector>

#include "model/Curve.h"
#include "model/Photometry.h"

struct ConeRow {
  double heightM;
  double illuminanceLx;
  double beamDiameterM;   // +infinity where the cone is undefined
  double fieldDiameterM;
};

struct ConeDiagram {
  double intensity0Cd;  // I(0), straight down
  double beamAngleDeg;
  double fieldAngleDeg;
  // kConeHeights rows at step, 2 step, ... metres.
  std::vector<ConeRow> rows;
};

inline constexpr int kConeHeights = 5;

// 2 h tan(coneDeg / 2); +infinity for a cone of 180 degrees or more or one
// that is not finite (the light reaches the horizontal), NaN for NaN.
double ConeDiameter(double heightM, double coneDeg);

// The height step in metres for an intensity of `intensity0Cd` straight
// down: 1 m (heights 1 to 5 m), or 2 m or 5 m where the illuminance at the
// first height would exceed kConeMaxFirstLux at a smaller step (luminaires
// for high ceilings).
inline constexpr double kConeMaxFirstLux = 5000;
double ConeHeightStep(double intensity0Cd);

// A cell of the diagram's table as the readout prints its figures: a
// finite value in three significant digits with its unit ("2.46 m",
// "1.00E+3 lx"); a diameter of +infinity (the cone reaches the horizontal)
// as the readout prints that cone, "> 180°"; anything else not finite
// "n/a", without a unit.
#include <string>
std::string ConeCellText(double value, const char* unit);

ConeDiagram ComputeConeDiagram(const Curve& curve, const PhotometricFigures& figures);
