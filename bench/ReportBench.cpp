// The report of a measured-size file (361 C-planes of 181 gamma angles):
// its diagrams' data, both pages written as PDF and as SVG; and the
// diagrams window's frame of such a file while it is shown unedited.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <string>

#include "formats/Lm63Photometry.h"
#include "report/DiagramPainting.h"
#include "report/Report.h"

namespace {

// 361 C-planes (0..360 by 1) of 181 gamma angles (0..180 by 1), a wall
// luminaire's kind of table: every plane different, light above and below.
std::shared_ptr<const PhotometricData> FullSphere() {
  std::string text =
      "IESNA:LM-63-2002\r\n[TEST] bench\r\n[MANUFAC] bench\r\n[LUMINAIRE] bench wall\r\nTILT=NONE\r\n"
      "1 1000 1 181 361 1 2 0 0 0\r\n1 1 20\r\n";
  for (int v = 0; v <= 180; ++v) text += std::to_string(v) + (v % 10 == 9 ? "\r\n" : " ");
  text += "\r\n";
  for (int h = 0; h <= 360; ++h) text += std::to_string(h) + (h % 10 == 9 ? "\r\n" : " ");
  text += "\r\n";
  for (int h = 0; h <= 360; ++h) {
    for (int v = 0; v <= 180; ++v) {
      const double value = 100 + 80 * std::cos(v * 3.14159265358979 / 180) + 30 * std::cos(h * 3.14159265358979 / 180);
      // Whole candela: std::to_string of a double would follow the locale.
      text += std::to_string(static_cast<int>(value)) + (v % 10 == 9 ? "\r\n" : " ");
    }
    text += "\r\n";
  }
  return std::make_shared<const PhotometricData>(ReadLm63Photometry(text));
}

const std::shared_ptr<const PhotometricData>& File() {
  static const std::shared_ptr<const PhotometricData> file = FullSphere();
  return file;
}

ReportContent Content() {
  ReportContent content{Curve{}, {}, {2026, 12, 17}};
  content.file = File();
  content.fileName = "bench.ies";
  return content;
}

void BM_ReportDiagramData361x181(benchmark::State& state) {
  const DiagramSubject subject{Curve{}, File(), "bench.ies", false};
  for (auto _ : state) benchmark::DoNotOptimize(DiagramDataOf(subject));
}
BENCHMARK(BM_ReportDiagramData361x181)->Unit(benchmark::kMillisecond);

void BM_ReportPdf361x181(benchmark::State& state) {
  const ReportContent content = Content();
  for (auto _ : state) benchmark::DoNotOptimize(FormatReport(ReportFormat::Pdf, content));
}
BENCHMARK(BM_ReportPdf361x181)->Unit(benchmark::kMillisecond);

void BM_ReportSvg361x181(benchmark::State& state) {
  const ReportContent content = Content();
  for (auto _ : state) benchmark::DoNotOptimize(FormatReport(ReportFormat::Svg, content));
}
BENCHMARK(BM_ReportSvg361x181)->Unit(benchmark::kMillisecond);

// The window's frame of the unedited file: the data as the window keeps it
// (computed once), painted at the window's default size.
void BM_PaintDiagramSheetFile361x181(benchmark::State& state) {
  const DiagramData data = DiagramDataOf(DiagramSubject{Curve{}, File(), "bench.ies", false});
  QImage image(840, 584, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    PaintDiagramSheet(painter, QRectF(8, 8, image.width() - 16, image.height() - 48), data);
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_PaintDiagramSheetFile361x181)->Unit(benchmark::kMillisecond);

}  // namespace
