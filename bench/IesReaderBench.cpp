#include <benchmark/benchmark.h>

#include <string>

#include "formats/IesReader.h"

namespace {

// A file in the tool's own layout: 91 angles and 91 candela values.
std::string WriterLayoutFile() {
  std::string text = "IESNA:\r\nTILT=NONE\r\n1 853.00 1 91 1 1 2 -0.090 0.000 0.000\r\n1.0 1.0 75.00\r\n";
  for (int n = 0; n <= 90; ++n) text += (n % 10 == 0 ? "\r\n" : "") + std::to_string(n) + ".00 ";
  text += "\r\n0.00";
  for (int n = 0; n <= 90; ++n) text += std::string(n % 5 == 0 ? "\r\n" : "") + " 1.23456789012345E+0003 ";
  return text + "\r\n";
}

// A standard file with 181 vertical angles and 361 horizontal planes.
std::string ManyPlanesFile() {
  std::string text = "IESNA:LM-63-2002\r\nTILT=NONE\r\n1 1000 1 181 361 1 2 0 0 0\r\n1 1 20\r\n";
  for (int v = 0; v <= 180; ++v) text += std::to_string(v) + " ";
  text += "\r\n";
  for (int h = 0; h <= 360; ++h) text += std::to_string(h) + " ";
  for (int h = 0; h <= 360; ++h) {
    text += "\r\n";
    for (int v = 0; v <= 180; ++v) text += std::to_string(1000 + h - v) + ".5 ";
  }
  return text + "\r\n";
}

void BM_ParseWriterLayout(benchmark::State& state) {
  const std::string file = WriterLayoutFile();
  for (auto _ : state) benchmark::DoNotOptimize(ParseIesCurve(file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ParseWriterLayout);

void BM_ParseManyPlanes(benchmark::State& state) {
  const std::string file = ManyPlanesFile();
  for (auto _ : state) benchmark::DoNotOptimize(ParseIesCurve(file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ParseManyPlanes);

// The largest declared counts, with nothing after the header: refused.
void BM_ParseLargestCountsNoData(benchmark::State& state) {
  const std::string file = "TILT=NONE\r\n1 1000 1 999 100000 1 2 0 0 0 1 1 1\r\n";
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(ParseIesCurve(file));
    } catch (const EInOutError& error) {
      benchmark::DoNotOptimize(error.ErrorCode);
    }
  }
}
BENCHMARK(BM_ParseLargestCountsNoData);

}  // namespace
