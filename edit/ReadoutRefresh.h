#pragma once
// Keeping the photometry readout in step with the curve and the pointer:
// drawn in full by every paint, and redrawn after a move, an editing tick,
// Reset or Load only when its text has changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/PolarEditing.h"
#include "model/Curve.h"
#include "model/WideCurve.h"
#include "model/WindowLayout.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "render/Readout.h"

// What the readout last drew on a window; nothing before the first draw.
struct ReadoutState {
  std::optional<ReadoutText> shown;
};

// The main window's readout: what it shows, whether the pointer is over the
// window, and the sample pointed at on the Diagrams window's polar diagram
// (none while the pointer is off it).
struct WindowReadout {
  ReadoutState state;
  bool pointerInWindow = false;
  std::optional<EditTarget> diagramTarget;
  // The curve of the chart's 0..180 view while that view is shown (its
  // owner keeps it up to date): the readout is then of it; null in the
  // 0..90 view, whose curve is IntensityCurve.
  const WideCurve* wide = nullptr;
};

// The sample under the pointer: while `pointer` (client pixels; nullopt when
// the pointer is not over the window) lies in the chart box, the sample that
// editing maps its column to (EditedSample), with e^curve[k] cd, and the
// intensity e^EditedValue(y) cd that a drag there would set; none
// elsewhere.
std::optional<PointedSample> SampleUnderPointer(const Curve& curve, const std::optional<TPoint>& pointer);

// SampleUnderPointer with what a click and a one-second hold there would
// make of the sample at reach `reach` (model/EditForecast.h).
std::optional<PointedSample> ForecastUnderPointer(const Curve& curve, const std::optional<TPoint>& pointer,
                                                  std::int32_t reach);

// The same on the samples of a wide curve, with the pointer's column mapped
// as `view` maps it (EditedSampleIn): in the wide view any sample 0..180,
// the forecasts those of the wide view's step (ForecastWideEdit); in the
// 0..90 view the samples 0..90 alone, exactly as the forms above on
// LowerHalf(curve).
std::optional<PointedSample> SampleUnderPointer(const WideCurve& curve, const std::optional<TPoint>& pointer,
                                                ChartView view);
std::optional<PointedSample> ForecastUnderPointer(const WideCurve& curve, const std::optional<TPoint>& pointer,
                                                  std::int32_t reach, ChartView view);

// The readout's text for `curve` and `pointer`, laid out for the font of
// `canvas`, the forecasts at the current "Area of editing"; with no sample
// under the pointer, the last line is the loaded file's notice `notice`
// (edit/FileNotice.h, fullest form first) where there is one, otherwise
// I(0°) and the peak-to-nadir ratio (NadirLine).
ReadoutText ReadoutTextNow(const TCanvas& canvas, const Curve& curve, const std::optional<TPoint>& pointer,
                           const std::vector<std::string>& notice = {});
// The same for a wide curve shown in `view`: the sample line from
// ForecastUnderPointer(curve, pointer, "Area of editing", view); the
// figures, and I(0°) and the peak-to-nadir ratio, those of LowerHalf(curve),
// as the 0..90 form gives them.
ReadoutText ReadoutTextNow(const TCanvas& canvas, const WideCurve& curve, const std::optional<TPoint>& pointer,
                           ChartView view, const std::vector<std::string>& notice = {});

// Draws the readout of `curve` and `pointer` on `canvas` (DrawReadoutOn)
// when its text differs from what `state` shows, or always when `always`
// (a full paint, which has cleared the strip), and records the text in
// `state`. Returns whether it drew.
bool RefreshReadoutOn(TCanvas& canvas, TColor background, ReadoutState& state, const Curve& curve,
                      const std::optional<TPoint>& pointer, bool always,
                      const std::vector<std::string>& notice = {});
// RefreshReadoutOn of a wide curve shown in `view` (its ReadoutTextNow).
bool RefreshReadoutOn(TCanvas& canvas, TColor background, ReadoutState& state, const WideCurve& curve,
                      const std::optional<TPoint>& pointer, ChartView view, bool always,
                      const std::vector<std::string>& notice = {});

// Entry points on the main window's readout `readout`, drawn on `canvas`
// in `background`, of IntensityCurve, the recorded pointer and the loaded
// file's `notice`.
// Full paint: draws the readout whatever it showed.
void DrawReadout(TCanvas& canvas, TColor background, WindowReadout& readout, const std::vector<std::string>& notice);
// After a move has stored PointerX, PointerY: the pointer is over the window.
void ReadoutPointerMoved(TCanvas& canvas, TColor background, WindowReadout& readout,
                         const std::vector<std::string>& notice);
// The pointer has left the window: the sample line goes.
void ReadoutPointerLeft(TCanvas& canvas, TColor background, WindowReadout& readout,
                        const std::vector<std::string>& notice);
// Timer step: while DragActive with the pointer in the chart box (where the
// tick edits), or while `polarDragging`, redraws when the tick changed the
// text.
void ReadoutTick(TCanvas& canvas, TColor background, WindowReadout& readout, const std::vector<std::string>& notice,
                 bool polarDragging);
// The pointer over the Diagrams window's polar diagram at `target` (none:
// it is off the diagram): while there is one, the sample line is that
// sample's, with the forecasts of a click and a hold there.
void ReadoutDiagramTarget(TCanvas& canvas, TColor background, WindowReadout& readout,
                          const std::vector<std::string>& notice, std::optional<EditTarget> target);
