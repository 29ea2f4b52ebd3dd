// One timer tick of a held drag, drawn into a window-sized framebuffer
// (the copy to the screen is not included).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "edit/CurveEditing.h"
#include "edit/ReadoutRefresh.h"
#include "edit/SliderDragging.h"
#include "edit/WideCurveEditing.h"
#include "model/EditForecast.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "render/Chart.h"
#include "render/ParamPanel.h"

namespace {

// Three bytes a pixel, rows of 2464 bytes (821 * 3 rounded up to a
// multiple of four), as the window's framebuffer holds them.
struct Framebuffer {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(2464 * 521, 0xF0u);
  TCanvas canvas{{pixels.data(), 821, 521, 2464, PixelLayout::Bgr24}};
};

// The pointer sweeps the chart back and forth along a wave, so that the
// curve is bent as in real use; the edit and its two chart draws.
void BM_EditTick(benchmark::State& state) {
  Framebuffer window;
  Curve curve{};
  DrawChartOn(window.canvas, curve, clRed);
  int step = 0;
  for (auto _ : state) {
    const int x = 10 + (step * 7) % 360;
    const int y = 60 + (step * 13) % 300;
    EditCurveOn(window.canvas, clBtnFace, curve, x, y, 0);
    benchmark::DoNotOptimize(window.pixels.data());
    ++step;
  }
}
BENCHMARK(BM_EditTick);

// The same sweep in the chart's wide view: the step over 181 samples and
// its two wide chart draws.
void BM_WideEditTick(benchmark::State& state) {
  Framebuffer window;
  WideCurve curve{};
  DrawWideChartOn(window.canvas, curve, clRed);
  int step = 0;
  for (auto _ : state) {
    const int x = 10 + (step * 7) % 360;
    const int y = 60 + (step * 13) % 300;
    EditWideCurveOn(window.canvas, clBtnFace, curve, x, y, 0);
    benchmark::DoNotOptimize(window.pixels.data());
    ++step;
  }
}
BENCHMARK(BM_WideEditTick);

// The same tick with the photometry readout after it: the figures, the text
// and, as the curve changes every tick, the strip drawn anew.
void BM_EditTickWithReadout(benchmark::State& state) {
  Framebuffer window;
  Curve curve{};
  DrawChartOn(window.canvas, curve, clRed);
  ReadoutState readout;
  int step = 0;
  for (auto _ : state) {
    const int x = 10 + (step * 7) % 360;
    const int y = 60 + (step * 13) % 300;
    EditCurveOn(window.canvas, clBtnFace, curve, x, y, 0);
    RefreshReadoutOn(window.canvas, clBtnFace, readout, curve, TPoint{x, y}, false);
    benchmark::DoNotOptimize(window.pixels.data());
    ++step;
  }
}
BENCHMARK(BM_EditTickWithReadout);

// The readout's parts alone on a drawn curve: the figures; the figures and
// the text; a refresh whose text has not changed (a move within one
// sample); a refresh that draws.
Curve BentCurve() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[static_cast<std::size_t>(k)] = 8.0 * std::cos(k / 20.0) - 1.0;
  return curve;
}

void BM_Photometry(benchmark::State& state) {
  const Curve curve = BentCurve();
  for (auto _ : state) benchmark::DoNotOptimize(ComputePhotometry(curve));
}
BENCHMARK(BM_Photometry);

void BM_ReadoutText(benchmark::State& state) {
  Framebuffer window;
  const Curve curve = BentCurve();
  for (auto _ : state) benchmark::DoNotOptimize(ReadoutTextNow(window.canvas, curve, TPoint{190, 200}));
}
BENCHMARK(BM_ReadoutText);

void BM_ReadoutRefresh(benchmark::State& state) {
  Framebuffer window;
  const Curve curve = BentCurve();
  ReadoutState readout;
  const bool draws = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    // Drawing: the pointer goes from sample to sample; not drawing: it
    // stays on one.
    const int x = draws ? 10 + 4 * (step % 91) : 190;
    benchmark::DoNotOptimize(RefreshReadoutOn(window.canvas, clBtnFace, readout, curve, TPoint{x, 200}, false));
    ++step;
  }
  state.SetLabel(draws ? "text changed, drawn" : "text unchanged");
}
BENCHMARK(BM_ReadoutRefresh)->Arg(0)->Arg(1);

// A held press on a slider: the panel erased and painted again.
void BM_SliderTick(benchmark::State& state) {
  Framebuffer window;
  ViewParamArray params{0, 0, 0};
  DrawParamPanelOn(window.canvas, params, clBlack, clBtnFace);
  int step = 0;
  for (auto _ : state) {
    DragSlidersOn(window.canvas, clBtnFace, params, 147 + step % 108, 405);
    benchmark::DoNotOptimize(window.pixels.data());
    ++step;
  }
}
BENCHMARK(BM_SliderTick);

}  // namespace

namespace {

// The hover figures alone: what a click and a one-second hold make of the
// sample under the pointer, on a drawn curve, once each column's linear
// forms are known (the pointer sweeps the columns as in BM_ReadoutRefresh).
void BM_HoverFigures(benchmark::State& state) {
  const Curve curve = BentCurve();
  for (int k = 0; k < kCurveSamples; ++k) benchmark::DoNotOptimize(ForecastEdit(curve, k, 3.0, 0));
  int step = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ForecastEdit(curve, step % kCurveSamples, 3.0, 0));
    ++step;
  }
}
BENCHMARK(BM_HoverFigures);

// A column met for the first time at a reach: its forms worked out (each
// iteration, over every repetition, a sample and reach not met before).
void BM_HoverFiguresFirstVisit(benchmark::State& state) {
  const Curve curve = BentCurve();
  static int slot = 0;
  for (auto _ : state) {
    const int c = slot % kCurveSamples;
    const std::int32_t p = static_cast<std::int32_t>(kViewParamMax - slot / kCurveSamples);
    benchmark::DoNotOptimize(ForecastEdit(curve, c, 3.0, p));
    ++slot;
  }
}
BENCHMARK(BM_HoverFiguresFirstVisit)->Iterations(1000);

// A wide view's column met for the first time at a reach: its forms over
// 181 samples worked out.
void BM_WideHoverFiguresFirstVisit(benchmark::State& state) {
  WideCurve curve{};
  for (int k = 0; k < kWideCurveSamples; ++k) curve[static_cast<std::size_t>(k)] = 8.0 * std::cos(k / 20.0) - 1.0;
  static int slot = 0;
  for (auto _ : state) {
    const int c = slot % kWideCurveSamples;
    const std::int32_t p = static_cast<std::int32_t>(kViewParamMax - slot / kWideCurveSamples);
    benchmark::DoNotOptimize(ForecastWideEdit(curve, c, 3.0, p));
    ++slot;
  }
}
BENCHMARK(BM_WideHoverFiguresFirstVisit)->Iterations(500);

}  // namespace
