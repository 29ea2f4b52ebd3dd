/*
 * Picks the sample a pointer column edits in either chart view, and carries out one wide-view
 * editing step: erase the old chart, set the sample, smooth the curve, redraw it in red.
 */
#include "edit/WideCurveEditing.h"

#include <cstddef>

#include "edit/CurveEditing.h"
#include "model/Smoothing.h"
#include "render/Chart.h"

int EditedSampleIn(ChartView view, int x) { return view == ChartView::Wide ? EditedWideSample(x) : EditedSample(x); }

void EditWideSampleOn(TCanvas& canvas, TColor background, WideCurve& curve, int sample, double value,
                      std::int32_t p) {
  // CheckReach comes first, so a p outside its range throws before the canvas or the curve
  // changes.
  CheckReach(p);
  // Drawing the unchanged curve in the background colour erases it, so it has to happen before the
  // sample is set.
  DrawWideChartOn(canvas, curve, background);
  curve[static_cast<std::size_t>(sample)] = value;
  SmoothWideCurve(curve, sample, p);
  DrawWideChartOn(canvas, curve, clRed);
}

void EditWideCurveOn(TCanvas& canvas, TColor background, WideCurve& curve, int x, int y, std::int32_t p) {
  if (!InChartBox(x, y)) return;
  EditWideSampleOn(canvas, background, curve, EditedWideSample(x), EditedValue(y), p);
}
