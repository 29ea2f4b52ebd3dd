#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "cli/TablesCommand.h"
#include "datasheet/DatasheetTables.h"
#include "formats/Lm63Photometry.h"
#include "formats/StrictNumber.h"

namespace {

// A measured-size LM-63-2002 file: 361 C-planes (0..360 by 1) of 181
// vertical angles (0..180 by 1), every value different, with a luminous
// opening and watts.
const PhotometricData& Data() {
  static const PhotometricData data = [] {
    std::string text = "IESNA:LM-63-2002\r\n[TEST] bench\r\n[MANUFAC] bench\r\nTILT=NONE\r\n1 1000 1 181 361 1 2 0.3 0.6 0.05\r\n1 1 20\r\n";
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
    return ReadLm63Photometry(text + "\r\n");
  }();
  return data;
}

// What --tables does for one file once it is read: every table, the
// illuminance at the nadir and the JSON line.
void BM_Tables361x181(benchmark::State& state) {
  const PhotometricData& data = Data();
  for (auto _ : state) {
    const DatasheetTables tables = ComputeDatasheetTables(data);
    const double nadir = IntensityAt(data, 0, 0) / (kDefaultMountingHeightM * kDefaultMountingHeightM);
    benchmark::DoNotOptimize(TablesJsonLine("bench.ies", tables, kDefaultMountingHeightM, nadir, {}, RoomResult{}));
  }
}
BENCHMARK(BM_Tables361x181)->Unit(benchmark::kMillisecond);

void BM_TablesText361x181(benchmark::State& state) {
  const PhotometricData& data = Data();
  for (auto _ : state) {
    const DatasheetTables tables = ComputeDatasheetTables(data);
    benchmark::DoNotOptimize(TablesBlock("bench.ies", tables, kDefaultMountingHeightM, 1, {}, RoomResult{}));
  }
}
BENCHMARK(BM_TablesText361x181)->Unit(benchmark::kMillisecond);

// The floor's illuminance with its isolux lines, for the report's picture.
void BM_FloorIlluminance361x181(benchmark::State& state) {
  const PhotometricData& data = Data();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeFloorIlluminance(data, kDefaultMountingHeightM));
}
BENCHMARK(BM_FloorIlluminance361x181)->Unit(benchmark::kMillisecond);

// The room form's work for each change of a 91-value curve.
void BM_Room361x181(benchmark::State& state) {
  const PhotometricData& data = Data();
  const Room room;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeRoom(data, room));
}
BENCHMARK(BM_Room361x181)->Unit(benchmark::kMicrosecond);

}  // namespace
