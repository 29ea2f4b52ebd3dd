#pragma once
// The logarithmic intensity chart with the curve.

#include "model/Curve.h"
#include "model/WideCurve.h"
#include "model/WindowLayout.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

// Row of a value v (natural-log candela): kChartZeroRow - round(10 v),
// halves to even, the product formed in extended precision. Values so large
// that their row leaves [-1e9, 1e9] (and NaN, taken as +infinity) are held
// at that bound, so that any curve can be drawn; the canvas clips the rest.
int ChartRow(double value);

// Paints frame, grids, labels and the curve in `curveColor`, in that order,
// with the canvas's font colour left as it is. Afterwards the brush is clear
// and the pen has the curve colour. Painting with the background colour
// right after painting in another colour, with the same curve, erases
// exactly that curve's pixels.
void DrawChartOn(TCanvas& canvas, const Curve& curve, TColor curveColor);
// DrawChartOn on the main window with IntensityCurve.
void DrawChart(TColor curveColor);

// The degrees between two angle grid lines of the wide view: lines and
// labels at 0, 30, ..., 180, 60 pixels apart.
inline constexpr int kWideChartGridDegrees = 30;

// The wide view, 0..180 degrees, in the same box and order as DrawChartOn,
// with the same frame, value grid and labels: sample k at WideChartColumn(k)
// (two columns a degree). The angle grid lines stand every
// kWideChartGridDegrees from column 10 to column 370 (one right of the
// frame, as 90 degrees in DrawChartOn), each labelled with its degrees
// centred under it on row 375; the 90-degree line, the horizontal, is
// drawn two columns wide (190 and 191). Afterwards the brush is clear and
// the pen has the curve colour; drawing in the background colour right
// after drawing in another, with the same curve, erases exactly that
// curve's pixels.
void DrawWideChartOn(TCanvas& canvas, const WideCurve& curve, TColor curveColor);
