#pragma once
// The drawing routines: the intensity chart, the slider panel and the wall
// preview. Each has a form that works on the canvas and data it is given and
// a thin entry point that works on the main window and the shared model.

#include <cstdint>
#include <string>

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
// Slider i (0..2) lies 30 i pixels below the first: its text line at
// (10, 400 + 30 i); its track from column 150 to 249 on row 405 + 30 i with
// ticks at columns 150, 200 and 250; its knob a 9 x 9 outline centred on
// (200 + P, 405 + 30 i) for the value P (-50..50).

// The value text of a parameter P (-50..50): exp(P/20) in extended
// precision, two decimals (a half going away from zero), right-aligned in
// five characters, always with "." as the decimal point: " 0.08" for -50,
// " 1.00" for 0, "12.18" for 50. P outside -50..50 is taken as the nearer
// bound.
std::string ParamValueText(std::int32_t p);

// The slider whose zone holds the pointer (x, y): 146 < x < 255 and
// 391 + 30 i < y < 420 + 30 i; -1 when there is none.
int SliderAt(int x, int y);

// Paints the three sliders of `params` with knobs in `knobColor`: for each,
// its caption, " : ", the value text and twelve spaces, on a cell filled
// with `background`; then track and ticks in black and the knob. Afterwards
// the brush is clear and the pen has the knob colour.
void DrawParamPanelOn(TCanvas& canvas, const ViewParamArray& params, TColor knobColor,
                      TColor background);
// DrawParamPanelOn on the main window with ViewParams.
void DrawParamPanel(TColor knobColor);

// One slider step of the pointer at (x, y): when it lies in a slider's zone,
// erases the knobs (the panel in `background`), puts that slider's knob
// centre on column x within -50..50 and paints the panel with black knobs.
// Elsewhere it does nothing and draws nothing.
void DragSlidersOn(TCanvas& canvas, TColor background, ViewParamArray& params, int x, int y);
// Timer step on the shared model: while DragActive, DragSlidersOn on the
// main window with ViewParams, PointerX and PointerY.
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
