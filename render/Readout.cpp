#include "render/Readout.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "model/PhotometryText.h"
#include "model/WindowLayout.h"

namespace {

constexpr int kStripWidth = kStripRight - kStripLeft;

std::ptrdiff_t BytesPerPixel(PixelLayout layout) { return layout == PixelLayout::Xrgb32 ? 4 : 3; }

}  // namespace

std::string FluxAndPeakLine(const PhotometricFigures& figures, bool withPeakAngle) {
  std::string line = SignificantText(figures.fluxLm) + " lm, peak " + SignificantText(figures.peakCd) + " cd";
  if (withPeakAngle) line += " at " + WholeAngleText(figures.peakAngleDeg);
  return line;
}

std::string ConesLine(const PhotometricFigures& figures, bool withPeakAngle) {
  std::string line = withPeakAngle ? "at " + WholeAngleText(figures.peakAngleDeg) + ", beam " : "beam ";
  return line + ConeAngleText(figures.beamAngleDeg) + ", field " + ConeAngleText(figures.fieldAngleDeg);
}

std::string SampleLine(const PointedSample& sample, bool withFirstUnit) {
  std::string line = WholeAngleText(sample.angleDeg) + ": " + SignificantText(sample.intensityCd);
  if (!sample.hereCd) return line + " cd";
  if (withFirstUnit) line += " cd";
  return line + ", here " + SignificantText(*sample.hereCd) + " cd";
}

std::vector<std::string> ForecastLineForms(const PointedSample& sample) {
  const std::string at = WholeAngleText(sample.angleDeg) + ": " + SignificantText(sample.intensityCd);
  const std::string click = SignificantText(sample.clickCd.value_or(sample.intensityCd));
  const std::string hold = SignificantText(sample.holdCd.value_or(sample.intensityCd));
  return {at + " cd > click " + click + " cd, hold " + hold + " cd", at + " > click " + click + ", hold " + hold + " cd",
          at + " > click " + click + ", hold " + hold, at + " > " + click + " > " + hold + " cd",
          at + " > " + click + " > " + hold, WholeAngleText(sample.angleDeg) + ": > " + click + " > " + hold,
          at + " cd"};
}

std::string NadirLine(double nadirCd, double peakCd) {
  const double ratio = nadirCd > 0 ? peakCd / nadirCd : std::numeric_limits<double>::quiet_NaN();
  return "I(0" + std::string(kDegreeSign) + ") " + SignificantText(nadirCd) + " cd, peak/nadir " + SignificantText(ratio);
}

ReadoutText ReadoutTextOf(const PhotometricFigures& figures, const std::optional<PointedSample>& sample,
                          const std::function<bool(const std::string&)>& fits) {
  ReadoutText text;
  text.figures = FluxAndPeakLine(figures, true);
  const bool angleOnFirstLine = fits(text.figures);
  if (!angleOnFirstLine) text.figures = FluxAndPeakLine(figures, false);
  text.cones = ConesLine(figures, !angleOnFirstLine);
  if (sample && sample->clickCd) {
    const std::vector<std::string> forms = ForecastLineForms(*sample);
    text.sample = forms.back();
    for (const std::string& form : forms) {
      if (fits(form)) {
        text.sample = form;
        break;
      }
    }
  } else if (sample) {
    text.sample = SampleLine(*sample);
    if (!fits(text.sample)) text.sample = SampleLine(*sample, false);
  }
  return text;
}

ReadoutText ReadoutTextFor(const TCanvas& canvas, const PhotometricFigures& figures,
                           const std::optional<PointedSample>& sample) {
  return ReadoutTextOf(figures, sample,
                       [&](const std::string& line) { return canvas.TextWidth(line) <= kStripWidth; });
}

void DrawReadoutOn(TCanvas& canvas, const ReadoutText& text, TColor background) {
  canvas.Brush.Color = background;
  canvas.FillRect({kStripLeft, kStripTop, kStripRight, kStripBottom});
  canvas.Brush.Style = bsClear;

  // The text goes through a canvas on the strip's pixels alone, so that a
  // glyph reaching past the strip is cut at its edge.
  const PixelSurface& whole = canvas.Surface();
  const int left = std::clamp(kStripLeft, 0, whole.width);
  const int top = std::clamp(kStripTop, 0, whole.height);
  const int right = std::clamp(kStripRight, 0, whole.width);
  const int bottom = std::clamp(kStripBottom, 0, whole.height);
  if (whole.data == nullptr || left >= right || top >= bottom) return;
  PixelSurface strip = whole;
  strip.data = whole.data + top * whole.stride + left * BytesPerPixel(whole.layout);
  strip.width = right - left;
  strip.height = bottom - top;
  TCanvas stripCanvas(strip);
  stripCanvas.Font = canvas.Font;
  stripCanvas.Brush.Style = bsClear;
  const int x = kStripLeft - left;
  int y = kStripTop - top;
  for (const std::string* line : {&text.figures, &text.cones, &text.sample}) {
    stripCanvas.TextOut(x, y, *line);
    y += kReadoutLineHeight;
  }
}
