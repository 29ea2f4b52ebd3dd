#pragma once
// Editing the curve on the Diagrams window's polar diagram: the pointer's
// place on the diagram mapped to a sample and a value (the angle from the
// centre, the candela from the radius on the diagram's scale), and the
// editing step there, the same step as on the chart (the sample set, then
// SmoothCurve at the "Area of editing"). The drag's sequence (its undo
// step, the ticks) is EditorController's.

#include <cstdint>
#include <optional>

#include "model/Curve.h"
#include "model/PolarScale.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

// A sample and the natural-log candela an edit there sets.
struct EditTarget {
  int sample = 0;
  double value = 0;
  friend bool operator==(const EditTarget&, const EditTarget&) = default;
};

// The polar diagram as drawn: its centre and outer radius in the window's
// pixels, and its scale.
struct PolarFrame {
  double centreX = 0;
  double centreY = 0;
  double radius = 1;
  PolarScale scale;
};

// The sample and value under (x, y): the angle between straight down and
// the line from the centre, on either side, rounded to a whole degree; the
// candela of the distance from the centre on the scale (taken at the outer
// ring beyond it), floored at 0.001 cd as the files' values are. None above
// the horizontal (an angle beyond 90.5 degrees) and at the centre itself.
std::optional<EditTarget> PolarTargetAt(const PolarFrame& frame, double x, double y);

// One editing step at `target` with reach p: erases the chart on `canvas`
// by drawing it in `background`, sets the sample, smooths the curve
// (SmoothCurve) and draws the chart in red, as a tick on the chart does. A
// p outside -50..50 throws std::out_of_range before anything changes.
void EditCurveAt(TCanvas& canvas, TColor background, Curve& curve, const EditTarget& target, std::int32_t p);

// The drag on the diagram: whether one is under way, and the target under
// its pointer (none while the pointer is off the diagram).
struct PolarDrag {
  bool active = false;
  std::optional<EditTarget> target;
};

// Timer step on the shared model: while `drag` is active with a target,
// EditCurveAt on `canvas` with IntensityCurve and the "Area of editing".
void EditCurveOnDiagram(const PolarDrag& drag, TCanvas& canvas, TColor background);
