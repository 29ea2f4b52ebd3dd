#include "model/ConeDiagram.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "model/PhotometryText.h"

double ConeDiameter(double heightM, double coneDeg) {
  if (std::isnan(coneDeg) || std::isnan(heightM)) return std::numeric_limits<double>::quiet_NaN();
  if (!(coneDeg < 180)) return std::numeric_limits<double>::infinity();
  const long double half = coneDeg / 2 * std::numbers::pi_v<long double> / 180.0L;
  return static_cast<double>(2.0L * heightM * std::tan(half));
}

double ConeHeightStep(double intensity0Cd) {
  for (const double step : {1.0, 2.0}) {
    if (!(intensity0Cd / (step * step) > kConeMaxFirstLux)) return step;
  }
  return 5.0;
}

ConeDiagram ComputeConeDiagram(const Curve& curve, const PhotometricFigures& figures) {
  ConeDiagram diagram;
  diagram.intensity0Cd = std::isnan(figures.peakCd) ? figures.peakCd : std::exp(curve[0]);
  diagram.beamAngleDeg = figures.beamAngleDeg;
  diagram.fieldAngleDeg = figures.fieldAngleDeg;
  const double step = ConeHeightStep(diagram.intensity0Cd);
  for (int i = 1; i <= kConeHeights; ++i) {
    const double h = step * i;
    diagram.rows.push_back({h, diagram.intensity0Cd / (h * h), ConeDiameter(h, figures.beamAngleDeg),
                            ConeDiameter(h, figures.fieldAngleDeg)});
  }
  return diagram;
}

std::string ConeCellText(double value, const char* unit) {
  if (std::isfinite(value)) return SignificantText(value) + unit;
  if (value > 0) return ConeAngleText(value);
  return kNotAvailable;
}
