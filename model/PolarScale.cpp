#include "model/PolarScale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kLinearZoom[kPolarZoomSteps] = {1, 2, 4, 8, 16};
constexpr int kLogDecades[kPolarZoomSteps] = {5, 4, 3, 2, 1};

int ZoomStep(int zoom) { return std::clamp(zoom, 0, kPolarZoomSteps - 1); }

}  // namespace

double PolarScale::RadiusOf(double candela) const {
  if (!(candela > 0)) return 0;
  double r = logarithmic ? std::log(candela / centreCd) / std::log(fullCd / centreCd) : candela / fullCd;
  if (std::isnan(r)) r = 0;
  return std::clamp(r, 0.0, 1.0);
}

double PolarScale::CandelaAt(double r) const {
  const double at = std::clamp(r, 0.0, 1.0);
  return logarithmic ? centreCd * std::pow(fullCd / centreCd, at) : fullCd * at;
}

PolarScale FitPolarScale(const PolarScaleChoice& choice, double peakCd) {
  const double peak = std::isfinite(peakCd) && peakCd > 0 ? peakCd : 1.0;
  PolarScale scale;
  scale.logarithmic = choice.logarithmic;
  if (!choice.logarithmic) {
    scale.fullCd = PolarRings(peak / kLinearZoom[ZoomStep(choice.zoom)]).back();
    return scale;
  }
  const int top = static_cast<int>(std::ceil(std::log10(peak) - 1e-12));
  scale.fullCd = std::pow(10.0, top);
  scale.centreCd = std::pow(10.0, top - kLogDecades[ZoomStep(choice.zoom)]);
  return scale;
}

namespace {

// The rings of `scale`: one a decade when logarithmic, else the 1-2-5
// rings up to its full value; with their radii.
void SetRingsOnScale(PolarDiagram& diagram, const PolarScale& scale) {
  diagram.ringsCd.clear();
  diagram.ringRadii.clear();
  if (scale.logarithmic) {
    const int decades = static_cast<int>(std::lround(std::log10(scale.fullCd / scale.centreCd)));
    for (int d = decades - 1; d >= 0; --d) diagram.ringsCd.push_back(scale.fullCd / std::pow(10.0, d));
  } else {
    diagram.ringsCd = PolarRings(scale.fullCd);
  }
  for (const double ring : diagram.ringsCd) diagram.ringRadii.push_back(scale.RadiusOf(ring));
}

}  // namespace

PolarDiagram SectionsDiagramOnScale(const std::vector<double>& gammaDeg, const std::vector<SectionValues>& sections,
                                    double beamDeg, double fieldDeg, const PolarScale& scale) {
  PolarDiagram diagram = ComputeSectionsDiagram(gammaDeg, sections, beamDeg, fieldDeg);
  SetRingsOnScale(diagram, scale);
  for (std::size_t s = 0; s < sections.size() && s < diagram.sections.size(); ++s) {
    PolarDiagram::Section& drawn = diagram.sections[s];
    for (std::size_t v = 0; v < drawn.right.size(); ++v) {
      drawn.right[v] = PolarPoint(gammaDeg[v], scale.RadiusOf(sections[s].right[v]));
      drawn.left[v] = PolarPoint(-gammaDeg[v], scale.RadiusOf(sections[s].left[v]));
    }
  }
  return diagram;
}

PolarDiagram PolarDiagramOnScale(const Curve& curve, const PhotometricFigures& figures, const PolarScale& scale) {
  PolarDiagram diagram = ComputePolarDiagram(curve, figures);
  SetRingsOnScale(diagram, scale);
  if (diagram.curve.empty()) return diagram;
  for (int a = -(kCurveSamples - 1); a < kCurveSamples; ++a) {
    const std::size_t k = static_cast<std::size_t>(a < 0 ? -a : a);
    diagram.curve[static_cast<std::size_t>(a + kCurveSamples - 1)] = PolarPoint(a, scale.RadiusOf(std::exp(curve[k])));
  }
  return diagram;
}
