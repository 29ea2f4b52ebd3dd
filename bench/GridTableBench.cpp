#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "FullSphereFile.h"
#include "formats/FileReading.h"
#include "formats/GridTable.h"
#include "formats/Lm63Photometry.h"

namespace {

// The measured-size file's 361 planes of 181 values as a grid.
std::string FullSphereGrid() { return FormatGridTable(ReadLm63Photometry(FullSphereFile()), ',', false); }

void BM_FormatGridTable(benchmark::State& state) {
  const PhotometricData data = ReadLm63Photometry(FullSphereFile());
  for (auto _ : state) benchmark::DoNotOptimize(FormatGridTable(data, ',', false));
}
BENCHMARK(BM_FormatGridTable)->Unit(benchmark::kMillisecond);

void BM_ParseGridTable(benchmark::State& state) {
  const std::string grid = FullSphereGrid();
  for (auto _ : state) benchmark::DoNotOptimize(ParseGridTable(grid, ',', false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grid.size()));
}
BENCHMARK(BM_ParseGridTable)->Unit(benchmark::kMillisecond);

// A file's reading: the grid told from pairs, its data and its curve.
void BM_ReadGridFile(benchmark::State& state) {
  const std::string grid = FullSphereGrid();
  for (auto _ : state) benchmark::DoNotOptimize(ReadFileOnce(grid, "grid.csv"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grid.size()));
}
BENCHMARK(BM_ReadGridFile)->Unit(benchmark::kMillisecond);

}  // namespace
