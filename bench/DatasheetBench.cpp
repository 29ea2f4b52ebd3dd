#include <benchmark/benchmark.h>

#include <string>

#include "cli/TablesCommand.h"
#include "datasheet/DatasheetTables.h"
#include "formats/Lm63Photometry.h"
#include "FullSphereFile.h"

namespace {

// A measured-size LM-63-2002 file: 361 C-planes (0..360 by 1) of 181
// vertical angles (0..180 by 1), with a luminous opening.
const PhotometricData& Data() {
  static const PhotometricData data = ReadLm63Photometry(FullSphereFile("0.3 0.6 0.05"));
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
