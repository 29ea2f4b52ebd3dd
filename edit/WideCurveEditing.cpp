#include "edit/WideCurveEditing.h"

#include <cstddef>

#include "edit/CurveEditing.h"
#include "model/Smoothing.h"
#include "render/Chart.h"

int EditedSampleIn(ChartView view, int x) { return view == ChartView::Wide ? EditedWideSample(x) : EditedSample(x); }

void EditWideCurveOn(TCanvas& canvas, TColor background, WideCurve& curve, int x, int y, std::int32_t p) {
  if (!InChartBox(x, y)) return;
  CheckReach(p);
  const int c = EditedWideSample(x);
  DrawWideChartOn(canvas, curve, background);
  curve[static_cast<std::size_t>(c)] = EditedValue(y);
  SmoothWideCurve(curve, c, p);
  DrawWideChartOn(canvas, curve, clRed);
}
