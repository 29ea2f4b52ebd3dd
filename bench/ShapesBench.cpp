// The Shape window's costs: making each kind of curve from its numbers
// (the solving included), and one whole preview through the controller:
// the curve made, put on trial and the main window repainted in full
// (chart, sliders, wall preview, readout) on a framebuffer. The window
// previews on every change, so this is what one keystroke costs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/EditorController.h"
#include "model/Shapes.h"
#include "platform/MainWindow.h"

namespace {

const ShapeLevel kPeak{ShapeLevel::Figure::Peak, 2000};
const ShapeLevel kFlux{ShapeLevel::Figure::Flux, 800};

Curve MakeCase(int which) {
  static const std::vector<KeyPoint> points = {
      {0, std::log(1000.0)}, {20, std::log(800.0)}, {40, std::log(100.0)}, {60, std::log(5.0)}, {90, 0.0}};
  switch (which) {
    case 0: return SpotCurve({36, 58, kPeak});
    case 1: return SpotCurve({36, 58, kFlux});
    case 2: return SpotCurve({5, 8, kPeak});
    case 3: return SpotCurve({120, 180, kFlux});
    case 4: return BatwingCurve({35, 2, 70, kPeak});
    case 5: return BatwingCurve({35, 2, 70, kFlux});
    case 6: return KeyPointCurve(points);
    case 7: return CosinePowerCurve(1, kPeak);
    default: return UniformCurve(kFlux);
  }
}

const char* const kCaseNames[] = {"spot 36/58, 2000 cd", "spot 36/58, 800 lm", "spot 5/8",
                                  "flood 120/180, 800 lm", "batwing 35/2/70, 2000 cd", "batwing 35/2/70, 800 lm",
                                  "5 key points", "Lambertian", "uniform"};

void BM_MakeShape(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(MakeCase(which));
  state.SetLabel(kCaseNames[which]);
}
BENCHMARK(BM_MakeShape)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

class RepaintingView : public EditorView {
 public:
  explicit RepaintingView(EditorController*& controller) : controller_(controller) {}
  void RepaintAll() override { controller_->Paint(); }
  void StartTicks() override {}
  void StopTicks() override {}
  std::optional<std::string> ChooseSaveName() override { return std::nullopt; }
  std::optional<std::string> ChooseLoadName() override { return std::nullopt; }

 private:
  EditorController*& controller_;
};

// One change in the Shape window: a spot's field typed anew, made and shown
// (the main window repainted whole, as the controller's RepaintAll does).
void BM_ShapePreview(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(821 * 521, 0xFFF0F0F0u);
  TCanvas canvas({reinterpret_cast<std::uint8_t*>(pixels.data()), 821, 521, 821 * 4, PixelLayout::Xrgb32});
  AttachMainWindow(&canvas, clBtnFace);
  EditorController* self = nullptr;
  RepaintingView view(self);
  EditorController controller(view);
  self = &controller;
  controller.Start();
  int step = 0;
  for (auto _ : state) {
    controller.PreviewCurve(SpotCurve({36, 50.0 + step % 20, kPeak}));
    ++step;
  }
  controller.CancelPreview();
  AttachMainWindow(nullptr, clBtnFace);
}
BENCHMARK(BM_ShapePreview)->Unit(benchmark::kMillisecond);

}  // namespace
