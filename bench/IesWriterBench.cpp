#include <benchmark/benchmark.h>

#include "formats/IesWriter.h"
#include "model/LightModel.h"

namespace {

// The text of a whole file for a curve over the editing range.
void BM_FormatIesFile(benchmark::State& state) {
  Curve curve{};
  for (std::size_t n = 0; n < curve.size(); ++n) curve[n] = -6.9 + 0.39 * static_cast<double>(n);
  for (auto _ : state) benchmark::DoNotOptimize(FormatIesFile(curve));
}
BENCHMARK(BM_FormatIesFile);

// Real texts that need long exact expansions (tiny intensities).
void BM_FormatIesRealTiny(benchmark::State& state) {
  const long double value = 1e-300L / 3;
  for (auto _ : state) benchmark::DoNotOptimize(FormatIesReal(value));
}
BENCHMARK(BM_FormatIesRealTiny);

}  // namespace
