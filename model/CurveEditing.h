#pragma once
// Editing the curve with the mouse: one step per timer tick while the left
// button is held over the chart.
//
// Arithmetic: every value kept between steps (the new sample, each weight,
// each running sum, each smoothed value, each blend factor, each updated
// sample) is a double; each step that produces one (an exponential, a
// quotient, a product with its sum) is computed in long double (64-bit
// significand on x86-64) and rounded to a double once, when stored.

#include <cstdint>

#include "model/LightModel.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

// The chart box: client columns 10..369 and rows 10..369, the pixels that
// the chart's frame covers.
constexpr bool InChartBox(int x, int y) { return x >= 10 && x < 370 && y >= 10 && y < 370; }

// The sample that pointer column x (10..369) edits: (x - 10) / 4 rounded to
// the nearest whole number, a half going to the even sample; 0..90.
constexpr int EditedSample(int x) {
  const int q = (x - 10) / 4;
  const int r = (x - 10) % 4;
  return q + (r > 2 || (r == 2 && q % 2 == 1) ? 1 : 0);
}

// The value that pointer row y sets, in natural-log candela: (300 - y) / 10
// (29.0 at row 10, 0.0 at row 300, -6.9 at row 369).
double EditedValue(int y);

// Pulls `curve` toward its Gaussian-smoothed copy, fully at the edited
// sample c (0..90) and less with distance. p is the reach parameter ("Area
// of editing", -50..50). A c or p outside its range throws std::out_of_range
// and changes nothing. With A = exp(p/20) and B = exp(p/20 + 4):
// - smoothed_i is the mean of the unchanged curve's samples k = i + j that
//   exist, weighted by exp(-(j/2)^2 / A), summed in increasing j and
//   normalised by the sum of those weights;
// - sample i then becomes sample + exp(-(i - c)^2 / B) * (smoothed_i - sample).
void SmoothCurve(Curve& curve, int c, std::int32_t p);

// One editing step of the pointer at (x, y) with reach p: when the pointer
// lies in the chart box, erases the chart on `canvas` by drawing it in
// `background`, sets the sample under the pointer to the pointer's value,
// smooths the curve (SmoothCurve) and draws the chart in red. Elsewhere it
// does nothing and draws nothing. A p outside -50..50 throws
// std::out_of_range before anything is drawn or changed.
void EditCurveOn(TCanvas& canvas, TColor background, Curve& curve, int x, int y, std::int32_t p);

// Timer step on the shared model: while DragActive, EditCurveOn on the main
// window with IntensityCurve, PointerX, PointerY and the "Area of editing".
void EditCurve();
