#include <benchmark/benchmark.h>

#include <vector>

#include "model/LightModel.h"
#include "render/Chart.h"

namespace {

void BM_DrawChart(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(821 * 521);
  TCanvas canvas({reinterpret_cast<std::uint8_t*>(pixels.data()), 821, 521, 821 * 4, PixelLayout::Xrgb32});
  Curve curve{};
  for (auto _ : state) {
    DrawChartOn(canvas, curve, clRed);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawChart);

}  // namespace

namespace {

// The wide view, 0..180 degrees, of a flat curve.
void BM_DrawWideChart(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(821 * 521);
  TCanvas canvas({reinterpret_cast<std::uint8_t*>(pixels.data()), 821, 521, 821 * 4, PixelLayout::Xrgb32});
  WideCurve curve{};
  for (auto _ : state) {
    DrawWideChartOn(canvas, curve, clRed);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawWideChart);

}  // namespace
