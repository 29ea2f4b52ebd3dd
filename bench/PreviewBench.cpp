// The wall preview: the tool's pass against the plain step-by-step pass of
// the same formulas, side by side, each a whole pass into PreviewBitmap with
// its 23 copies going to an off-screen window surface; for a drawn curve and
// for a whole distribution of 73 planes by 181 angles.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "render/Preview.h"
#include "render/PreviewEvaluator.h"
#include "render/WholePreview.h"
#include "render/WholePreviewEvaluator.h"
#include "support/PreviewReference.h"
#include "support/WholePreviewReference.h"

namespace {

struct BenchSetting {
  const char* label;
  Curve curve;
  int brightness;
  int awayFromWall;
};

// 0: the state after start-up. 1: a lobe bright enough to light the whole
// wall below the source in shades of grey, so that few pixels are settled
// as black or white without evaluation. 2 to 5: what a strange file can
// give: one entry of 1e10 cd among entries at the reader's floor of
// 0.001 cd, and every entry at 1e200 cd; and, through the reader's
// extrapolation of the logarithms, one logarithm of 1e10 among logarithms
// of 0 (1 cd), and every logarithm at 1e200.
constexpr int kSettingCount = 6;

BenchSetting Setting(std::int64_t index) {
  Curve curve;
  switch (index) {
    case 0:
      return {"flat curve, all parameters 0", Curve{}, 0, 0};
    case 1:
      for (int k = 0; k < kCurveSamples; ++k) curve[k] = 6.0 * std::exp(-std::pow((k - 30) / 12.0, 2)) - 2.0;
      return {"lobe, B 20, W 0", curve, 20, 0};
    case 2:
      curve.fill(std::log(0.001));
      curve[45] = std::log(1e10);
      return {"1e10 cd at 45 degrees, 0.001 cd elsewhere", curve, 0, 0};
    case 3:
      curve.fill(std::log(1e200));
      return {"1e200 cd everywhere", curve, 0, 0};
    case 4:
      curve.fill(0.0);
      curve[45] = 1e10;
      return {"logarithm 1e10 at 45 degrees, 0 elsewhere", curve, 0, 0};
    default:
      curve.fill(1e200);
      return {"logarithm 1e200 everywhere", curve, 0, 0};
  }
}

void AllSettings(benchmark::internal::Benchmark* b) {
  for (int k = 0; k < kSettingCount; ++k) b->Arg(k);
}

class OffscreenWindow {
 public:
  OffscreenWindow()
      : pixels_(821 * 521),
        canvas_({reinterpret_cast<std::uint8_t*>(pixels_.data()), 821, 521, 821 * 4, PixelLayout::Xrgb32}) {}
  TCanvas& Canvas() { return canvas_; }

 private:
  std::vector<std::uint32_t> pixels_;
  TCanvas canvas_;
};

void PrepareBitmap() {
  PreviewBitmap.SetWidth(kPreviewWidth);
  PreviewBitmap.SetHeight(kPreviewHeight);
}

void BM_RenderPreview(benchmark::State& state) {
  const BenchSetting s = Setting(state.range(0));
  OffscreenWindow window;
  PrepareBitmap();
  for (auto _ : state) {
    RenderPreviewOn(PreviewBitmap, window.Canvas(), s.curve, s.brightness, s.awayFromWall);
    benchmark::DoNotOptimize(PreviewBitmap.ScanLine(0));
  }
  state.SetLabel(std::string(s.label) + ", " + BestPreviewKernel().name);
}
BENCHMARK(BM_RenderPreview)->Apply(AllSettings)->Unit(benchmark::kMillisecond);

// The plain pass, every pixel and sub-position in turn, in extended
// precision (the reference image) or in double precision throughout.
template <class Real>
void BM_PlainPass(benchmark::State& state) {
  const BenchSetting s = Setting(state.range(0));
  OffscreenWindow window;
  PrepareBitmap();
  for (auto _ : state) {
    BasicReferencePreview<Real>(s.curve, s.brightness, s.awayFromWall).Pass(PreviewBitmap, window.Canvas());
    benchmark::DoNotOptimize(PreviewBitmap.ScanLine(0));
  }
  state.SetLabel(s.label);
}
BENCHMARK(BM_PlainPass<long double>)->Name("BM_RenderPreviewReference")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPass<double>)->Name("BM_RenderPreviewPlainDouble")->Apply(AllSettings)->Unit(benchmark::kMillisecond);

// The pixels alone, without the progress display and copies, by kernel.
void BM_PreviewRows(benchmark::State& state) {
  const BenchSetting s = Setting(state.range(0));
  const PreviewKernel& kernel = PreviewKernels()[static_cast<std::size_t>(state.range(1))];
  if (!kernel.supported()) {
    state.SkipWithError("this processor lacks the instruction set");
    return;
  }
  std::vector<std::uint8_t> row(3 * kPreviewWidth);
  for (auto _ : state) {
    PreviewEvaluator evaluator(s.curve, s.brightness, s.awayFromWall, kernel);
    for (int y = 0; y < kPreviewHeight; ++y) evaluator.RenderRow(y, row.data());
    benchmark::DoNotOptimize(row.data());
  }
  state.SetLabel(std::string(s.label) + ", " + kernel.name);
}
BENCHMARK(BM_PreviewRows)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The 23 copies of a pass alone.
void BM_PreviewCopies(benchmark::State& state) {
  OffscreenWindow window;
  PrepareBitmap();
  for (auto _ : state)
    for (int k = 0; k < 23; ++k) window.Canvas().Draw(kPreviewLeft, kPreviewTop, PreviewBitmap);
}
BENCHMARK(BM_PreviewCopies)->Unit(benchmark::kMillisecond);

// --- The whole distribution ---------------------------------------------------

// A measured-size file's distribution: 73 C-planes (0..360 by 5) of 181
// vertical angles (0..180 by 1), asymmetric (a lobe toward C0 and C30,
// weaker toward C180), with uplight brightest toward C90; every value
// different.
PhotometricData WholeDistribution() {
  PhotometricData data;
  for (int h = 0; h <= 360; h += 5) data.horizontal.push_back(h);
  for (int v = 0; v <= 180; ++v) data.vertical.push_back(v);
  for (double c : data.horizontal) {
    const double rad = c * std::numbers::pi / 180;
    for (double g : data.vertical) {
      const double down = 1500 * (1.3 + std::cos(rad - 0.5)) * std::exp(-std::pow((g - 35) / 25, 2));
      const double up = g > 90 ? 120 * (1.2 + std::sin(rad)) * std::sin((g - 90) * std::numbers::pi / 90) : 0.0;
      data.candela.push_back(down + up + 0.01 * (c + g));
    }
  }
  return data;
}

struct WholeSetting {
  const char* label;
  int brightness;
  int awayFromWall;
};

// 0: grey over most of the wall below the source and a dimmer glow above;
// 1: brighter and nearer, so that more of it is white.
WholeSetting WholeSettingOf(std::int64_t index) {
  return index == 0 ? WholeSetting{"73 x 181, B 10, W 0", 10, 0} : WholeSetting{"73 x 181, B 30, W -20", 30, -20};
}

// The label, with how many pixels of the image are neither black nor white.
std::string WholeLabel(const WholeSetting& s, const PhotometricData& data) {
  WholePreviewEvaluator evaluator(data, s.brightness, s.awayFromWall);
  std::vector<std::uint8_t> row(3 * kPreviewWidth);
  int grey = 0;
  for (int y = 0; y < kPreviewHeight; ++y) {
    evaluator.RenderRow(y, row.data());
    for (int x = 0; x < kPreviewWidth; ++x) grey += row[3 * x] != 0 && row[3 * x] != 255;
  }
  return std::string(s.label) + ", " + std::to_string(grey) + " grey pixels";
}

void BM_RenderWholePreview(benchmark::State& state) {
  const WholeSetting s = WholeSettingOf(state.range(0));
  const PhotometricData data = WholeDistribution();
  OffscreenWindow window;
  PrepareBitmap();
  for (auto _ : state) {
    RenderWholePreviewOn(PreviewBitmap, window.Canvas(), data, s.brightness, s.awayFromWall);
    benchmark::DoNotOptimize(PreviewBitmap.ScanLine(0));
  }
  state.SetLabel(WholeLabel(s, data) + ", " + BestPreviewKernel().name);
}
BENCHMARK(BM_RenderWholePreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plain pass written the obvious way: each sub-position's C and gamma,
// the planes and angles on either side found by binary search, the table
// read bilinearly, in double precision (or in extended precision: the
// reference image).
template <class Real>
void BM_WholePlainPass(benchmark::State& state) {
  const WholeSetting s = WholeSettingOf(state.range(0));
  const PhotometricData data = WholeDistribution();
  OffscreenWindow window;
  PrepareBitmap();
  for (auto _ : state) {
    BasicWholeReferencePreview<Real>(data, s.brightness, s.awayFromWall).Pass(PreviewBitmap, window.Canvas());
    benchmark::DoNotOptimize(PreviewBitmap.ScanLine(0));
  }
  state.SetLabel(s.label);
}
BENCHMARK(BM_WholePlainPass<double>)->Name("BM_RenderWholePreviewPlainDouble")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePlainPass<long double>)->Name("BM_RenderWholePreviewReference")->Arg(0)->Unit(benchmark::kMillisecond);

// The pixels alone, by kernel, the evaluator's set-up included.
void BM_WholePreviewRows(benchmark::State& state) {
  const WholeSetting s = WholeSettingOf(state.range(0));
  const PreviewKernel& kernel = PreviewKernels()[static_cast<std::size_t>(state.range(1))];
  if (!kernel.supported()) {
    state.SkipWithError("this processor lacks the instruction set");
    return;
  }
  const PhotometricData data = WholeDistribution();
  std::vector<std::uint8_t> row(3 * kPreviewWidth);
  for (auto _ : state) {
    WholePreviewEvaluator evaluator(data, s.brightness, s.awayFromWall, kernel);
    for (int y = 0; y < kPreviewHeight; ++y) evaluator.RenderRow(y, row.data());
    benchmark::DoNotOptimize(row.data());
  }
  state.SetLabel(std::string(s.label) + ", " + kernel.name);
}
BENCHMARK(BM_WholePreviewRows)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
