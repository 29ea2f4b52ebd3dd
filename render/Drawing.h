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
// The image's top-left corner on the window.
inline constexpr int kPreviewLeft = 420;
inline constexpr int kPreviewTop = 0;

// One pass of the wall preview: computes every pixel of `image` (400 x 500,
// 24 bits a pixel; std::invalid_argument otherwise) as the grey light of
// `curve` on the wall, row by row from the top, with the brightness and the
// distance from the wall given (-50..50 each; values outside are taken at
// the nearer bound). After rows 69, 89, ..., 489 it draws a lime line across
// the next row and "Created by Tellun" in white at (315, 456) on the image
// and copies the image to `window` at (420, 0); at the end the text and the
// copy once more. The image canvas keeps the lime pen, clear brush and
// white font colour afterwards. See render/PreviewEvaluator.h for the
// pixels.
void RenderPreviewOn(TBitmap& image, TCanvas& window, const Curve& curve, std::int32_t brightness,
                     std::int32_t awayFromWall);
// RenderPreviewOn with PreviewBitmap, the main window, IntensityCurve and
// ViewParams.
void RenderPreview();
