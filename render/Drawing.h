#pragma once
// The drawing routines: the intensity chart, the slider panel and the wall
// preview. Each has a form that works on the canvas and data it is given and
// a thin entry point that works on the main window and the shared model.

#include "model/LightModel.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

// --- Intensity chart -------------------------------------------------------
// Sample k is drawn at column 10 + 4k; value v (natural-log candela) at row
// 300 - round(10 v), halves to even, the product formed in extended
// precision. The frame is the rectangle (10, 10)-(370, 370).
inline constexpr int kChartLeft = 10;
inline constexpr int kChartTop = 10;
inline constexpr int kChartRight = 370;   // exclusive
inline constexpr int kChartBottom = 370;  // exclusive
inline constexpr int kChartZeroRow = 300;

// Column of sample `index` (0..90).
constexpr int ChartColumn(int index) { return kChartLeft + 4 * index; }
// Row of a value. Values so large that their row leaves [-1e9, 1e9] (and
// NaN, taken as +infinity) are held at that bound, so that any curve can be
// drawn; the canvas clips the rest.
int ChartRow(double value);

// Paints frame, grids, labels and the curve in `curveColor`, in that order,
// with the canvas's font colour left as it is. Afterwards the brush is clear
// and the pen has the curve colour. Painting with the background colour
// right after painting in another colour, with the same curve, erases
// exactly that curve's pixels.
void DrawChartOn(TCanvas& canvas, const Curve& curve, TColor curveColor);
// DrawChartOn on the main window with IntensityCurve.
void DrawChart(TColor curveColor);

// --- Parameter slider panel -------------------------------------------------
// Paints the three sliders of `params` with knobs in `knobColor`; text cells
// are filled with `background`.
void DrawParamPanelOn(TCanvas& canvas, const ViewParamArray& params, TColor knobColor,
                      TColor background);
// DrawParamPanelOn on the main window with ViewParams.
void DrawParamPanel(TColor knobColor);
// One timer tick's slider step: while the left button is held in a slider's
// zone, that slider follows the pointer's column.
void DragSliders();

// --- Wall preview -----------------------------------------------------------
// Recomputes PreviewBitmap from IntensityCurve and ViewParams and shows it on
// the main window at (420, 0).
void RenderPreview();
