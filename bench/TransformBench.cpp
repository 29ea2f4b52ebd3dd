// The transforms of the whole distribution on the measured-size file (361
// C-planes of 181 vertical angles) and on 73 planes of 181 (every 5
// degrees round the circle): each one a few milliseconds at most.

#include <benchmark/benchmark.h>

#include <string>

#include "formats/Lm63Photometry.h"
#include "photometric/Transforms.h"
#include "FullSphereFile.h"

namespace {

const PhotometricData& Full361() {
  static const PhotometricData data = ReadLm63Photometry(FullSphereFile());
  return data;
}

// The same distribution on planes 5 degrees apart.
const PhotometricData& Full73() {
  static const PhotometricData data = Resample(Full361(), 5, 1);
  return data;
}

const PhotometricData& DataOf(const benchmark::State& state) { return state.range(0) == 361 ? Full361() : Full73(); }

void BM_Rotate(benchmark::State& state) {
  const PhotometricData& data = DataOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Rotate(data, 37.5));
}
BENCHMARK(BM_Rotate)->Arg(361)->Arg(73)->Unit(benchmark::kMillisecond);

void BM_Mirror(benchmark::State& state) {
  const PhotometricData& data = DataOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Mirror(data, MirrorAxis::C90C270));
}
BENCHMARK(BM_Mirror)->Arg(361)->Arg(73)->Unit(benchmark::kMillisecond);

void BM_Tilt(benchmark::State& state) {
  const PhotometricData& data = DataOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Tilt(data, 30));
}
BENCHMARK(BM_Tilt)->Arg(361)->Arg(73)->Unit(benchmark::kMillisecond);

void BM_SymmetriseQuadrant(benchmark::State& state) {
  const PhotometricData& data = DataOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Symmetrise(data, SymmetryKind::Quadrant));
}
BENCHMARK(BM_SymmetriseQuadrant)->Arg(361)->Arg(73)->Unit(benchmark::kMillisecond);

void BM_SymmetriseRotational(benchmark::State& state) {
  const PhotometricData& data = DataOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Symmetrise(data, SymmetryKind::Rotational));
}
BENCHMARK(BM_SymmetriseRotational)->Arg(361)->Arg(73)->Unit(benchmark::kMillisecond);

void BM_Resample(benchmark::State& state) {
  const PhotometricData& data = DataOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Resample(data, 2.5, 0.5));
}
BENCHMARK(BM_Resample)->Arg(361)->Arg(73)->Unit(benchmark::kMillisecond);

void BM_Reduce(benchmark::State& state) {
  const PhotometricData& data = DataOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(Reduce(data));
}
BENCHMARK(BM_Reduce)->Arg(361)->Arg(73)->Unit(benchmark::kMillisecond);

}  // namespace
