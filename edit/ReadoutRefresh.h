#pragma once
// Keeping the photometry readout in step with the curve and the pointer:
// drawn in full by every paint, and redrawn after a move, an editing tick,
// Reset or Load only when its text has changed.

#include <cstdint>
#include <optional>

#include "edit/PolarEditing.h"
#include "model/Curve.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "render/Readout.h"

// What the readout last drew on a window; nothing before the first draw.
struct ReadoutState {
  std::optional<ReadoutText> shown;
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

// The readout's text for `curve` and `pointer`, laid out for the font of
// `canvas`, the forecasts at the current "Area of editing"; with no sample
// under the pointer, the last line is the loaded file's notice
// (edit/FileNotice.h) where there is one, otherwise I(0°) and the
// peak-to-nadir ratio (NadirLine).
ReadoutText ReadoutTextNow(const TCanvas& canvas, const Curve& curve, const std::optional<TPoint>& pointer);

// Draws the readout of `curve` and `pointer` on `canvas` (DrawReadoutOn)
// when its text differs from what `state` shows, or always when `always`
// (a full paint, which has cleared the strip), and records the text in
// `state`. Returns whether it drew.
bool RefreshReadoutOn(TCanvas& canvas, TColor background, ReadoutState& state, const Curve& curve,
                      const std::optional<TPoint>& pointer, bool always);

// Entry points on the main window, IntensityCurve and the recorded pointer;
// the state, and whether the pointer is over the window, are this module's.
// Full paint: draws the readout whatever it showed.
void DrawReadout();
// After a move has stored PointerX, PointerY: the pointer is over the window.
void ReadoutPointerMoved();
// The pointer has left the window: the sample line goes.
void ReadoutPointerLeft();
// Timer step: while DragActive with the pointer in the chart box (where the
// tick edits), or during a drag on the polar diagram, redraws when the tick
// changed the text.
void ReadoutTick();
// The pointer over the Diagrams window's polar diagram at `target` (none:
// it is off the diagram): while there is one, the sample line is that
// sample's, with the forecasts of a click and a hold there.
void ReadoutDiagramTarget(std::optional<EditTarget> target);
// What the main window's readout shows now; nothing before its first draw.
const std::optional<ReadoutText>& WindowReadoutShown();
