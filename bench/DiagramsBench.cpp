// The diagrams window's costs: the figures and geometry of one frame, the
// frame painted at the window's size, and the editing tick with the
// window's listener on the controller (the window open during a drag).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/EditorController.h"
#include "model/LightModel.h"
#include "platform/MainWindow.h"
#include "report/DiagramPainting.h"

namespace {

Curve DrawnCurve() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[static_cast<std::size_t>(k)] = 8.0 * std::cos(k / 20.0) - 1.0;
  return curve;
}

void BM_DiagramData(benchmark::State& state) {
  const Curve curve = DrawnCurve();
  for (auto _ : state) benchmark::DoNotOptimize(DiagramDataOf(curve));
}
BENCHMARK(BM_DiagramData);

// One frame of the window: the figures and geometry, then the sheet painted
// antialiased on an image of the window's size (the default 840 x 584, and
// twice that, as on a large or high-density screen).
void BM_PaintDiagramSheet(benchmark::State& state) {
  const Curve curve = DrawnCurve();
  const int scale = static_cast<int>(state.range(0));
  QImage image(840 * scale, 584 * scale, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    PaintDiagramSheet(painter, QRectF(8, 8, image.width() - 16, image.height() - 48), DiagramDataOf(curve));
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetLabel(std::to_string(image.width()) + " x " + std::to_string(image.height()));
}
BENCHMARK(BM_PaintDiagramSheet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

class NoView : public EditorView {
 public:
  void RepaintAll() override {}
  void StartTicks() override {}
  void StopTicks() override {}
  std::optional<std::string> ChooseSaveName() override { return std::nullopt; }
  std::optional<std::string> ChooseLoadName() override { return std::nullopt; }
};

// A held drag through the controller: a move and a tick, as the window
// delivers them, with the main window's drawing on a framebuffer; with
// range 1 the diagrams window's listener as well (it only gathers the
// change into the next frame; the frame's paint is BM_PaintDiagramSheet,
// at most one every 16 ms).
void BM_ControllerTick(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(821 * 521, 0xFFF0F0F0u);
  TCanvas canvas({reinterpret_cast<std::uint8_t*>(pixels.data()), 821, 521, 821 * 4, PixelLayout::Xrgb32});
  AttachMainWindow(&canvas, clBtnFace);
  NoView view;
  EditorController controller(view);
  controller.Start();
  QTimer frame;
  frame.setSingleShot(true);
  frame.setInterval(16);
  int changes = 0;
  const bool withWindow = state.range(0) != 0;
  if (withWindow) {
    controller.AddCurveListener([&] {
      ++changes;
      if (controller.Dragging() && !frame.isActive()) frame.start();
    });
  }
  controller.PointerMoved(100, 100);
  controller.LeftButtonDown();
  int step = 0;
  for (auto _ : state) {
    controller.PointerMoved(10 + (step * 7) % 360, 60 + (step * 13) % 300);
    controller.Tick();
    ++step;
  }
  controller.LeftButtonUp();
  AttachMainWindow(nullptr, clBtnFace);
  state.SetLabel(withWindow ? "diagrams window open" : "main window alone");
  benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_ControllerTick)->Arg(0)->Arg(1);

}  // namespace
