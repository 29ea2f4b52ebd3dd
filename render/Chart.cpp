#include "render/Chart.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include "model/LightModel.h"
#include "platform/MainWindow.h"

namespace {

constexpr long double kRowLimit = 1e9L;

// The row of the angle labels, under the frame.
constexpr int kAngleLabelTop = 375;

// Label of the intensity grid line for 10^n: "1E+0", "1E-3", "1E+12".
std::string DecadeLabel(int n) {
  return std::string("1E") + (n >= 0 ? "+" : "-") + std::to_string(n >= 0 ? n : -n);
}

void DrawFrame(TCanvas& canvas) {
  canvas.Brush.Style = bsClear;
  canvas.Pen.Color = clBlack;
  canvas.Rectangle(kChartLeft, kChartTop, kChartRight, kChartBottom);
}

void DrawAngleLine(TCanvas& canvas, int x) {
  canvas.MoveTo(x, kChartTop);
  canvas.LineTo(x, kChartBottom);
}

// The grid lines of the decades 1E-3..1E+12 with their labels right of the
// frame: the same in both views.
void DrawValueGrid(TCanvas& canvas) {
  const long double ln10 = std::log(10.0L);
  for (int n = -3; n <= 12; ++n) {
    const int y = kChartZeroRow - static_cast<int>(std::rint(10.0L * n * ln10));
    canvas.MoveTo(kChartLeft, y);
    canvas.LineTo(kChartRight, y);
    canvas.TextOut(380, y - 5, DecadeLabel(n));
  }
}

// The polyline through the samples, sample k at kChartLeft + columnStep * k.
void DrawCurve(TCanvas& canvas, std::span<const double> curve, int columnStep, TColor curveColor) {
  canvas.Pen.Color = curveColor;
  canvas.MoveTo(kChartLeft, ChartRow(curve[0]));
  for (std::size_t i = 0; i < curve.size(); ++i)
    canvas.LineTo(kChartLeft + columnStep * static_cast<int>(i), ChartRow(curve[i]));
}

}  // namespace

// std::rint rounds in the default mode, halves to even, like nearbyint, and
// compiles to one instruction instead of a library call.
int ChartRow(double value) {
  long double scaled = std::rint(kChartRowsPerUnit * static_cast<long double>(value));
  if (!(scaled <= kRowLimit)) scaled = kRowLimit;  // also NaN
  if (scaled < -kRowLimit) scaled = -kRowLimit;
  return kChartZeroRow - static_cast<int>(scaled);
}

void DrawChartOn(TCanvas& canvas, const Curve& curve, TColor curveColor) {
  DrawFrame(canvas);
  for (int k = 0; k <= 9; ++k) {
    DrawAngleLine(canvas, kChartLeft + 40 * k);
    canvas.TextOut(40 * k + 5, kAngleLabelTop, std::to_string(10 * k));
  }
  DrawValueGrid(canvas);
  DrawCurve(canvas, curve, kChartColumnStep, curveColor);
}

void DrawWideChartOn(TCanvas& canvas, const WideCurve& curve, TColor curveColor) {
  DrawFrame(canvas);
  for (int degrees = 0; degrees < kWideCurveSamples; degrees += kWideChartGridDegrees) {
    const int x = WideChartColumn(degrees);
    DrawAngleLine(canvas, x);
    if (degrees == 90) DrawAngleLine(canvas, x + 1);
    const std::string label = std::to_string(degrees);
    canvas.TextOut(x - canvas.TextWidth(label) / 2, kAngleLabelTop, label);
  }
  DrawValueGrid(canvas);
  DrawCurve(canvas, curve, kWideChartColumnStep, curveColor);
}

void DrawChart(TColor curveColor) { DrawChartOn(MainWindowCanvas(), IntensityCurve, curveColor); }
