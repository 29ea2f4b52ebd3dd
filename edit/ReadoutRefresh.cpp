#include "edit/ReadoutRefresh.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "edit/CurveEditing.h"
#include "edit/FileNotice.h"
#include "edit/PolarEditing.h"
#include "model/EditForecast.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "model/WindowLayout.h"
#include "platform/MainWindow.h"

namespace {

ReadoutState windowReadout;
bool pointerInWindow = false;
std::optional<EditTarget> diagramTarget;

std::optional<TPoint> RecordedPointer() {
  if (!pointerInWindow) return std::nullopt;
  return TPoint{PointerX, PointerY};
}

void RefreshWindowReadout(bool always) {
  if (!diagramTarget) {
    RefreshReadoutOn(MainWindowCanvas(), MainWindowColor(), windowReadout, IntensityCurve, RecordedPointer(), always);
    return;
  }
  // The pointer on the Diagrams window's polar diagram: its sample, with
  // what a click and a hold there would make of it.
  TCanvas& canvas = MainWindowCanvas();
  const EditTarget& target = *diagramTarget;
  std::optional<PointedSample> sample =
      PointedSample{target.sample, std::exp(IntensityCurve[static_cast<std::size_t>(target.sample)]), std::exp(target.value)};
  const std::int32_t reach = ViewParams[vpAreaOfEditing];
  if (reach >= kViewParamMin && reach <= kViewParamMax) {
    const EditForecast forecast = ForecastEdit(IntensityCurve, target.sample, target.value, reach);
    sample->clickCd = std::exp(forecast.click);
    sample->holdCd = std::exp(forecast.hold);
  }
  ReadoutText text = ReadoutTextFor(canvas, ComputePhotometry(IntensityCurve), sample);
  if (!always && windowReadout.shown == text) return;
  DrawReadoutOn(canvas, text, MainWindowColor());
  windowReadout.shown = std::move(text);
}

}  // namespace

std::optional<PointedSample> SampleUnderPointer(const Curve& curve, const std::optional<TPoint>& pointer) {
  if (!pointer || !InChartBox(pointer->x, pointer->y)) return std::nullopt;
  const int k = EditedSample(pointer->x);
  return PointedSample{k, std::exp(curve[static_cast<std::size_t>(k)]), std::exp(EditedValue(pointer->y))};
}

std::optional<PointedSample> ForecastUnderPointer(const Curve& curve, const std::optional<TPoint>& pointer,
                                                  std::int32_t reach) {
  std::optional<PointedSample> sample = SampleUnderPointer(curve, pointer);
  // A reach out of range (only a broken model holds one) makes the tick
  // fail with its message; the readout then shows the row's own value.
  if (!sample || reach < kViewParamMin || reach > kViewParamMax) return sample;
  const EditForecast forecast = ForecastEdit(curve, sample->angleDeg, EditedValue(pointer->y), reach);
  sample->clickCd = std::exp(forecast.click);
  sample->holdCd = std::exp(forecast.hold);
  return sample;
}

ReadoutText ReadoutTextNow(const TCanvas& canvas, const Curve& curve, const std::optional<TPoint>& pointer) {
  const PhotometricFigures figures = ComputePhotometry(curve);
  ReadoutText text = ReadoutTextFor(canvas, figures, ForecastUnderPointer(curve, pointer, ViewParams[vpAreaOfEditing]));
  // With no sample under the pointer, the last line is the loaded file's
  // notice, in its fullest form that fits the strip, or else the intensity
  // straight down and the peak against it.
  if (text.sample.empty()) {
    for (const std::string& form : FileNoticeForms()) {
      if (canvas.TextWidth(form) <= kStripRight - kStripLeft) {
        text.sample = form;
        break;
      }
    }
  }
  if (text.sample.empty()) text.sample = NadirLine(std::exp(curve[0]), figures.peakCd);
  return text;
}

bool RefreshReadoutOn(TCanvas& canvas, TColor background, ReadoutState& state, const Curve& curve,
                      const std::optional<TPoint>& pointer, bool always) {
  ReadoutText text = ReadoutTextNow(canvas, curve, pointer);
  if (!always && state.shown == text) return false;
  DrawReadoutOn(canvas, text, background);
  state.shown = std::move(text);
  return true;
}

void DrawReadout() { RefreshWindowReadout(true); }

void ReadoutPointerMoved() {
  diagramTarget.reset();
  pointerInWindow = true;
  RefreshWindowReadout(false);
}

void ReadoutPointerLeft() {
  pointerInWindow = false;
  RefreshWindowReadout(false);
}

void ReadoutTick() {
  // Only an edit changes the text during a tick, and only a pointer in the
  // chart box, or on the polar diagram, edits.
  if ((DragActive && InChartBox(PointerX, PointerY)) || PolarDragActive()) RefreshWindowReadout(false);
}

void ReadoutDiagramTarget(std::optional<EditTarget> target) {
  diagramTarget = target;
  RefreshWindowReadout(false);
}
