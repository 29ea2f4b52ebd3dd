#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "formats/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "formats/Lm63Photometry.h"
#include "formats/StrictNumber.h"

namespace {

// A measured-size LM-63-2002 file: 361 C-planes (0..360 by 1) of 181
// vertical angles (0..180 by 1), every value different.
std::string FullSphereFile() {
  std::string text = "IESNA:LM-63-2002\r\n[TEST] bench\r\n[MANUFAC] bench\r\nTILT=NONE\r\n1 1000 1 181 361 1 2 0 0 0\r\n1 1 20\r\n";
  for (int v = 0; v <= 180; ++v) text += std::to_string(v) + (v % 20 == 19 ? "\r\n" : " ");
  text += "\r\n";
  for (int h = 0; h <= 360; ++h) text += std::to_string(h) + (h % 20 == 19 ? "\r\n" : " ");
  for (int h = 0; h <= 360; ++h) {
    text += "\r\n";
    for (int v = 0; v <= 180; ++v) {
      const double value = 1000 * std::exp(-v / 40.0) * (1.5 + std::cos(h * 0.0174533)) + 0.125 * ((h + v) % 7);
      text += ExactNumberText(value) + (v % 10 == 9 ? "\r\n" : " ");
    }
  }
  return text + "\r\n";
}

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
