#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "formats/TableFile.h"

namespace {

// A drawn-looking curve: smooth, far from 1 cd and near it.
Curve Shaped() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[k] = 9.0 - 0.12 * k + 0.4 * std::sin(k / 6.0);
  return curve;
}

void BM_FormatCurveTable(benchmark::State& state) {
  const Curve curve = Shaped();
  for (auto _ : state) benchmark::DoNotOptimize(FormatCurveTable(curve, ','));
}
BENCHMARK(BM_FormatCurveTable);

void BM_ParseCurveTable(benchmark::State& state) {
  const std::string table = FormatCurveTable(Shaped(), ',');
  for (auto _ : state) benchmark::DoNotOptimize(ParseCurveTable(table));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_ParseCurveTable);

}  // namespace
