// Editing a whole distribution of many C-planes through the controller:
// one tick of a held drag with the distribution made as it stands after
// it (as the Diagrams window asks for it), in all planes and in one plane,
// on files of 361 x 181 and 73 x 181 values; and a Load of such a file
// with the first paint of the window after it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "FullSphereFile.h"
#include "edit/EditorController.h"
#include "platform/FileReplace.h"
#include "support/EditorFixture.h"
#include "support/TempFolder.h"

namespace {

// The full-sphere file with every `step`-th plane: 361 planes at step 1,
// 73 at step 5.
std::string PlanesFile(const TempFolder& folder, int step) {
  const std::string name = folder.Path() + "/planes-" + std::to_string(step) + ".ies";
  if (step == 1) {
    WriteWholeFile(name, FullSphereFile());
    return name;
  }
  std::string text = "IESNA:LM-63-2002\r\n[TEST] bench\r\n[MANUFAC] bench\r\nTILT=NONE\r\n1 1000 1 181 " +
                     std::to_string(360 / step + 1) + " 1 2 0 0 0\r\n1 1 20\r\n";
  for (int v = 0; v <= 180; ++v) text += std::to_string(v) + " ";
  text += "\r\n";
  for (int h = 0; h <= 360; h += step) text += std::to_string(h) + " ";
  for (int h = 0; h <= 360; h += step) {
    text += "\r\n";
    for (int v = 0; v <= 180; ++v) {
      const double value = 1000 * std::exp(-v / 40.0) * (1.5 + std::cos(h * 0.0174533)) + 0.125 * ((h + v) % 7);
      text += ExactNumberText(value) + " ";
    }
  }
  WriteWholeFile(name, text + "\r\n");
  return name;
}

// Arguments: the plane step of the file (1: 361 planes, 5: 73), and the
// focus (0 all planes, 1 the plane C45 or the one nearest it).
void BM_WholeEditTick(benchmark::State& state) {
  TempFolder folder;
  ControllerOnTestWindow on;
  on.controller.LoadFile(PlanesFile(folder, static_cast<int>(state.range(0))));
  if (state.range(1) != 0) on.controller.SetFocus({45 / static_cast<std::size_t>(state.range(0))});
  on.controller.PointerMoved(100, 150);
  on.controller.LeftButtonDown();
  int step = 0;
  for (auto _ : state) {
    on.controller.PointerMoved(10 + (step * 7) % 360, 60 + (step * 13) % 300);
    on.controller.Tick();
    benchmark::DoNotOptimize(on.controller.WholeNow());
    ++step;
  }
  on.controller.LeftButtonUp();
}
BENCHMARK(BM_WholeEditTick)->Args({1, 0})->Args({1, 1})->Args({5, 0})->Args({5, 1})->Unit(benchmark::kMicrosecond);

// The end of a drag: the tick's change made a version of its own and the
// preview drawn again.
void BM_WholeLoadAndFirstPaint(benchmark::State& state) {
  TempFolder folder;
  const std::string file = PlanesFile(folder, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ControllerOnTestWindow on;
    on.controller.LoadFile(file);
    on.controller.Paint();
    benchmark::DoNotOptimize(on.window.Canvas());
  }
}
BENCHMARK(BM_WholeLoadAndFirstPaint)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
