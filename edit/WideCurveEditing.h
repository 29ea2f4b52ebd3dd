#pragma once
// Editing the wide view's curve (0..180 degrees) with the mouse: one step
// per timer tick while the left button is held over the chart, as
// edit/CurveEditing.h does for the 0..90 view. Maps the pointer to a sample
// and a value, changes the curve (SmoothWideCurve) and redraws the wide
// chart.

#include <cstdint>

#include "model/WideCurve.h"
#include "model/WindowLayout.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

// The sample that pointer column x edits in the wide view: (x - 10) / 2
// rounded to the nearest whole number, a half going to the even sample,
// held within 0..180 (so 10 -> 0, 11 -> 0, 12 -> 1, 13 -> 2, 369 -> 180).
constexpr int EditedWideSample(int x) {
  if (x <= kChartLeft) return 0;
  const int q = (x - kChartLeft) / kWideChartColumnStep;
  const int r = (x - kChartLeft) % kWideChartColumnStep;
  const int k = q + (r == 1 && q % 2 == 1 ? 1 : 0);
  return k < kWideCurveSamples - 1 ? k : kWideCurveSamples - 1;
}

// The sample that pointer column x (10..369) edits in `view`: EditedSample
// in the 0..90 view, EditedWideSample in the wide view.
int EditedSampleIn(ChartView view, int x);

// One editing step of the wide view at `sample` (0..180) to `value`
// (natural-log candela) with reach p: erases the wide chart on `canvas` by
// drawing it in `background`, sets the sample, smooths the curve
// (SmoothWideCurve) and draws the wide chart in red. A p outside -50..50
// throws std::out_of_range before anything is drawn or changed.
void EditWideSampleOn(TCanvas& canvas, TColor background, WideCurve& curve, int sample, double value,
                      std::int32_t p);

// One editing step of the pointer at (x, y) with reach p in the wide view:
// when the pointer lies in the chart box, erases the wide chart on `canvas`
// by drawing it in `background`, sets the sample under the pointer
// (EditedWideSample) to the pointer's value (EditedValue), smooths the curve
// (SmoothWideCurve) and draws the wide chart in red. Elsewhere it does
// nothing and draws nothing. A p outside -50..50 throws std::out_of_range
// before anything is drawn or changed.
void EditWideCurveOn(TCanvas& canvas, TColor background, WideCurve& curve, int x, int y, std::int32_t p);
