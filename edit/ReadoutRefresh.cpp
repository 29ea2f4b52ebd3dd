#include "edit/ReadoutRefresh.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "edit/CurveEditing.h"
#include "edit/PolarEditing.h"
#include "edit/WideCurveEditing.h"
#include "model/EditForecast.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "model/WindowLayout.h"

namespace {

// The forecast of the step that edits `curve`: the 0..90 view's or the
// wide view's.
EditForecast ForecastOn(const Curve& curve, const EditTarget& target, std::int32_t reach) {
  return ForecastEdit(curve, target.sample, target.value, reach);
}
EditForecast ForecastOn(const WideCurve& curve, const EditTarget& target, std::int32_t reach) {
  return ForecastWideEdit(curve, target.sample, target.value, reach);
}

// The sample `target` points at, with what a click and a hold there would
// make of it. A reach out of range (only a broken model holds one) makes
// the tick fail with its message; the readout then shows the value the
// pointer sets in place of the forecasts.

template <class Samples>
PointedSample ForecastSample(const Samples& curve, const EditTarget& target, std::int32_t reach) {
  PointedSample sample{target.sample, std::exp(curve[static_cast<std::size_t>(target.sample)]), std::exp(target.value)};
  if (reach < kViewParamMin || reach > kViewParamMax) return sample;
  const EditForecast forecast = ForecastOn(curve, target, reach);
  sample.clickCd = std::exp(forecast.click);
  sample.holdCd = std::exp(forecast.hold);
  return sample;
}

// The readout's text with `sample` under the pointer, the figures of
// `curve`: with no sample under the pointer, the last line is the loaded
// file's notice, in its fullest form that fits the strip, or else the
// intensity straight down and the peak against it.
ReadoutText ReadoutTextWith(const TCanvas& canvas, const Curve& curve, const std::optional<PointedSample>& sample,
                            const std::vector<std::string>& notice) {
  const PhotometricFigures figures = ComputePhotometry(curve);
  ReadoutText text = ReadoutTextFor(canvas, figures, sample);
  if (text.sample.empty()) {
    for (const std::string& form : notice) {
      if (canvas.TextWidth(form) <= kStripRight - kStripLeft) {
        text.sample = form;
        break;
      }
    }
  }
  if (text.sample.empty()) text.sample = NadirLine(std::exp(curve[0]), figures.peakCd);
  return text;
}

bool RefreshWith(TCanvas& canvas, TColor background, ReadoutState& state, ReadoutText text, bool always) {
  if (!always && state.shown == text) return false;
  DrawReadoutOn(canvas, text, background);
  state.shown = std::move(text);
  return true;
}

std::optional<TPoint> RecordedPointer(const WindowReadout& readout) {
  if (!readout.pointerInWindow) return std::nullopt;
  return TPoint{PointerX, PointerY};
}

void RefreshWindowReadout(TCanvas& canvas, TColor background, WindowReadout& readout,
                          const std::vector<std::string>& notice, bool always) {
  if (!readout.diagramTarget) {
    if (readout.wide != nullptr) {
      RefreshReadoutOn(canvas, background, readout.state, *readout.wide, RecordedPointer(readout), ChartView::Wide,
                       always, notice);
      return;
    }
    RefreshReadoutOn(canvas, background, readout.state, IntensityCurve, RecordedPointer(readout), always, notice);
    return;
  }
  // The pointer on the Diagrams window's polar diagram: its sample.
  RefreshWith(canvas, background, readout.state,
              ReadoutTextFor(canvas, ComputePhotometry(IntensityCurve),
                             ForecastSample(IntensityCurve, *readout.diagramTarget, ViewParams[vpAreaOfEditing])),
              always);
}

}  // namespace

std::optional<PointedSample> SampleUnderPointer(const Curve& curve, const std::optional<TPoint>& pointer) {
  if (!pointer || !InChartBox(pointer->x, pointer->y)) return std::nullopt;
  const int k = EditedSample(pointer->x);
  return PointedSample{k, std::exp(curve[static_cast<std::size_t>(k)]), std::exp(EditedValue(pointer->y))};
}

std::optional<PointedSample> ForecastUnderPointer(const Curve& curve, const std::optional<TPoint>& pointer,
                                                  std::int32_t reach) {
  if (!pointer || !InChartBox(pointer->x, pointer->y)) return std::nullopt;
  return ForecastSample(curve, {EditedSample(pointer->x), EditedValue(pointer->y)}, reach);
}

std::optional<PointedSample> SampleUnderPointer(const WideCurve& curve, const std::optional<TPoint>& pointer,
                                                ChartView view) {
  if (!pointer || !InChartBox(pointer->x, pointer->y)) return std::nullopt;
  const int k = EditedSampleIn(view, pointer->x);
  return PointedSample{k, std::exp(curve[static_cast<std::size_t>(k)]), std::exp(EditedValue(pointer->y))};
}

std::optional<PointedSample> ForecastUnderPointer(const WideCurve& curve, const std::optional<TPoint>& pointer,
                                                  std::int32_t reach, ChartView view) {
  if (view == ChartView::Lower) return ForecastUnderPointer(LowerHalf(curve), pointer, reach);
  if (!pointer || !InChartBox(pointer->x, pointer->y)) return std::nullopt;
  return ForecastSample(curve, {EditedWideSample(pointer->x), EditedValue(pointer->y)}, reach);
}

ReadoutText ReadoutTextNow(const TCanvas& canvas, const Curve& curve, const std::optional<TPoint>& pointer,
                           const std::vector<std::string>& notice) {
  return ReadoutTextWith(canvas, curve, ForecastUnderPointer(curve, pointer, ViewParams[vpAreaOfEditing]), notice);
}

ReadoutText ReadoutTextNow(const TCanvas& canvas, const WideCurve& curve, const std::optional<TPoint>& pointer,
                           ChartView view, const std::vector<std::string>& notice) {
  return ReadoutTextWith(canvas, LowerHalf(curve), ForecastUnderPointer(curve, pointer, ViewParams[vpAreaOfEditing], view),
                         notice);
}

bool RefreshReadoutOn(TCanvas& canvas, TColor background, ReadoutState& state, const Curve& curve,
                      const std::optional<TPoint>& pointer, bool always, const std::vector<std::string>& notice) {
  return RefreshWith(canvas, background, state, ReadoutTextNow(canvas, curve, pointer, notice), always);
}

bool RefreshReadoutOn(TCanvas& canvas, TColor background, ReadoutState& state, const WideCurve& curve,
                      const std::optional<TPoint>& pointer, ChartView view, bool always,
                      const std::vector<std::string>& notice) {
  return RefreshWith(canvas, background, state, ReadoutTextNow(canvas, curve, pointer, view, notice), always);
}

void DrawReadout(TCanvas& canvas, TColor background, WindowReadout& readout, const std::vector<std::string>& notice) {
  RefreshWindowReadout(canvas, background, readout, notice, true);
}

void ReadoutPointerMoved(TCanvas& canvas, TColor background, WindowReadout& readout,
                         const std::vector<std::string>& notice) {
  readout.diagramTarget.reset();
  readout.pointerInWindow = true;
  RefreshWindowReadout(canvas, background, readout, notice, false);
}

void ReadoutPointerLeft(TCanvas& canvas, TColor background, WindowReadout& readout,
                        const std::vector<std::string>& notice) {
  readout.pointerInWindow = false;
  RefreshWindowReadout(canvas, background, readout, notice, false);
}

void ReadoutTick(TCanvas& canvas, TColor background, WindowReadout& readout, const std::vector<std::string>& notice,
                 bool polarDragging) {
  // Only an edit changes the text during a tick, and only a pointer in the
  // chart box, or on the polar diagram, edits.
  if ((DragActive && InChartBox(PointerX, PointerY)) || polarDragging)
    RefreshWindowReadout(canvas, background, readout, notice, false);
}

void ReadoutDiagramTarget(TCanvas& canvas, TColor background, WindowReadout& readout,
                          const std::vector<std::string>& notice, std::optional<EditTarget> target) {
  readout.diagramTarget = target;
  RefreshWindowReadout(canvas, background, readout, notice, false);
}
