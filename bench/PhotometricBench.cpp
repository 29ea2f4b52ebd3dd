#include <benchmark/benchmark.h>

#include <string>

#include "formats/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "formats/Lm63Photometry.h"
#include "FullSphereFile.h"

namespace {

const std::string& File() {
  static const std::string file = FullSphereFile();
  return file;
}

void BM_Lm63ReadWhole361x181(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadLm63Photometry(File()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().size()));
}
BENCHMARK(BM_Lm63ReadWhole361x181)->Unit(benchmark::kMillisecond);

void BM_Lm63WriteWhole361x181(benchmark::State& state) {
  const PhotometricData data = ReadLm63Photometry(File());
  for (auto _ : state) benchmark::DoNotOptimize(WriteLm63Photometry(data));
}
BENCHMARK(BM_Lm63WriteWhole361x181)->Unit(benchmark::kMillisecond);

void BM_EulumdatWriteWhole361x181(benchmark::State& state) {
  const PhotometricData data = ReadLm63Photometry(File());
  for (auto _ : state) benchmark::DoNotOptimize(WriteEulumdatPhotometry(data, "bench.ldt"));
}
BENCHMARK(BM_EulumdatWriteWhole361x181)->Unit(benchmark::kMillisecond);

void BM_EulumdatReadWhole361x181(benchmark::State& state) {
  const std::string ldt = WriteEulumdatPhotometry(ReadLm63Photometry(File()), "bench.ldt");
  for (auto _ : state) benchmark::DoNotOptimize(ReadEulumdatPhotometry(ldt));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ldt.size()));
}
BENCHMARK(BM_EulumdatReadWhole361x181)->Unit(benchmark::kMillisecond);

void BM_FileFigures361x181(benchmark::State& state) {
  const PhotometricData data = ReadLm63Photometry(File());
  for (auto _ : state) benchmark::DoNotOptimize(ComputeFileFigures(data));
}
BENCHMARK(BM_FileFigures361x181)->Unit(benchmark::kMillisecond);

}  // namespace
