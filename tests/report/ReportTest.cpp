// The diagrams painted through QPainter and the report written as PDF and
// SVG, read back as a reader of those formats would.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "model/PhotometryText.h"
#include "platform/InOutError.h"
#include "report/DiagramPainting.h"
#include "report/Report.h"
#include "support/PdfText.h"
#include "support/TempFolder.h"

namespace {

// A spot of 1000 cd falling off as cos^20 (beam 30.0 degrees).
Curve Spot() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) {
    curve[static_cast<std::size_t>(k)] = std::log(1000 * std::pow(std::cos(k * std::numbers::pi / 180), 20) + 1e-3);
  }
  return curve;
}

ReportContent SpotReport() {
  return {Spot(), {"Downlight 12", "Lumen & Co", "LED 2700 K", 18.5}, {2026, 3, 14}};
}

bool Reddish(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 120 && qBlue(pixel) < 120; }

QImage Painted(const std::function<void(QPainter&, const QRectF&)>& paint, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  paint(painter, QRectF(QPointF(0, 0), size));
  return image;
}

TEST(DiagramPainting, FlatCurveIsPaintedOnTheOuterRingOfThePolarDiagram) {
  const DiagramData flat = DiagramDataOf(Curve{});
  // Twice the logical size: the centre at (520, 88), the outer ring 460 below.
  const QImage image = Painted([&](QPainter& p, const QRectF& box) { PaintPolarDiagram(p, box, flat); },
                               (kPolarSize * 2).toSize());
  EXPECT_TRUE(Reddish(image.pixel(520, 88 + 460)));
  EXPECT_TRUE(Reddish(image.pixel(520 + 460, 88)) || Reddish(image.pixel(520 + 459, 89)));
  EXPECT_FALSE(Reddish(image.pixel(520, 88 + 230)));
  const DiagramPoint at45 = PolarPoint(45, 460);
  EXPECT_TRUE(Reddish(image.pixel(static_cast<int>(std::lround(520 + at45.x)), static_cast<int>(std::lround(88 + at45.y)))));
}

TEST(DiagramPainting, EveryPanelPaintsOnASmallAndAWideDeviceAndKeepsThePainter) {
  // Curves without figures and with extreme values are painted without a
  // fault, and the painter's transform is left as it was.
  Curve strange{};
  strange[7] = std::nan("");
  Curve huge{};
  huge.fill(700);
  for (const Curve& curve : {Curve{}, Spot(), strange, huge}) {
    const DiagramData data = DiagramDataOf(curve);
    for (const QSize size : {QSize(40, 30), QSize(2000, 300)}) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      const QTransform before = painter.transform();
      PaintDiagramSheet(painter, QRectF(QPointF(0, 0), size), data);
      PaintLogChart(painter, QRectF(QPointF(0, 0), size), curve);
      EXPECT_EQ(painter.transform(), before);
    }
  }
}

TEST(Report, FileNamesChooseTheFormat) {
  EXPECT_EQ(ReportFormatForFileName("a.pdf"), ReportFormat::Pdf);
  EXPECT_EQ(ReportFormatForFileName("A.PDF"), ReportFormat::Pdf);
  EXPECT_EQ(ReportFormatForFileName("dir/b.Svg"), ReportFormat::Svg);
  EXPECT_EQ(ReportFormatForFileName("b.svgz"), std::nullopt);
  EXPECT_EQ(ReportFormatForFileName("pdf"), std::nullopt);
  EXPECT_EQ(ReportFileName("sheet"), "sheet.pdf");
  EXPECT_EQ(ReportFileName("sheet.SVG"), "sheet.SVG");
  EXPECT_EQ(ReportFileName("sheet.ies"), "sheet.ies.pdf");
}

TEST(Report, PdfHoldsTheFieldsTheDateAndTheFiguresAsADatasheetPrintsThem) {
  TempFolder folder;
  const std::string file = folder / "report.pdf";
  WriteReportFile(file, SpotReport());
  const std::string bytes = ReadWholeFile(file);
  ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
  const std::string text = PdfText(file);
  // 1000 cos^20: 2 pi 1000 / 21 = 299 lm; the decades fitted to 1.37 ..
  // 1000 cd (the smallest at or above 1e-3 of the peak, at 44 degrees):
  // from 1 to 10 000.
  for (const char* expected : {"Photometric report", "Downlight 12", "Lumen & Co", "LED 2700 K", "18.5 W",
                               "2026-03-14", "Flux 299 lm", "Peak 1 000 cd at 0\u00B0",
                               "beam 30.0\u00B0, field 53.9\u00B0", "Zonal lumens", "0\u201330\u00B0", "Polar diagram",
                               "10 000", "lx", "drawn, not measured", "Page 1 of 2", "Page 2 of 2"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
  }
  for (const char* absent : {"1E+12", "E+", "1E+5"}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  const std::size_t zone = text.find(" 0\u201390\u00B0");  // not 80-90
  ASSERT_NE(zone, std::string::npos);
  const std::size_t next = text.find_first_not_of(' ', zone + std::string(" 0\u201390\u00B0").size());
  EXPECT_EQ(text.compare(next, 6, "299 lm"), 0) << text.substr(zone, 60);
  EXPECT_NE(text.find("100 %"), std::string::npos) << text;
}

TEST(Report, EmptyFieldsSayTheCurveWasDrawn) {
  TempFolder folder;
  const std::string file = folder / "drawn.PDF";
  WriteReportFile(file, {Curve{}, {}, {2026, 12, 17}});
  const std::string text = PdfText(file);
  EXPECT_NE(text.find("not measured"), std::string::npos) << text;
  EXPECT_NE(text.find("not given"), std::string::npos) << text;
  EXPECT_NE(text.find("Flux 6.28 lm"), std::string::npos) << text;
  EXPECT_NE(text.find("Peak 1 cd at 0\u00B0"), std::string::npos) << text;
  EXPECT_NE(text.find("beam > 180\u00B0, field > 180\u00B0"), std::string::npos) << text;
}

// The points of every polyline in an SVG document, which must parse.
std::vector<std::vector<QPointF>> SvgPolylines(const std::string& svg) {
  std::vector<std::vector<QPointF>> lines;
  QXmlStreamReader reader(QByteArray::fromStdString(svg));
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QStringLiteral("polyline")) continue;
    std::vector<QPointF> points;
    for (const QString& pair : reader.attributes().value(QStringLiteral("points")).toString().split(
             QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QStringList xy = pair.split(QLatin1Char(','));
      if (xy.size() == 2) points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
    lines.push_back(points);
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line " << reader.lineNumber();
  return lines;
}

TEST(Report, SvgParsesAndHoldsThePolarCurve) {
  TempFolder folder;
  const std::string file = folder / "report.svg";
  WriteReportFile(file, {Curve{}, {"Flat", "", "", std::nullopt}, {2026, 12, 17}});
  const std::string svg = ReadWholeFile(file);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("210mm"), std::string::npos);  // A4
  // The polar curve is the one polyline of 181 points: for the flat curve
  // half a circle, mirrored about the downward axis.
  std::vector<QPointF> polar;
  for (const auto& line : SvgPolylines(svg)) {
    if (line.size() == 181) {
      EXPECT_TRUE(polar.empty()) << "two polylines of 181 points";
      polar = line;
    }
  }
  ASSERT_EQ(polar.size(), 181u);
  const QPointF centre((polar.front().x() + polar.back().x()) / 2, polar.front().y());
  const double radius = polar[90].y() - centre.y();
  EXPECT_GT(radius, 10);
  for (std::size_t i = 0; i < polar.size(); ++i) {
    EXPECT_NEAR(std::hypot(polar[i].x() - centre.x(), polar[i].y() - centre.y()), radius, 0.01 * radius) << i;
    EXPECT_NEAR(polar[i].x() - centre.x(), centre.x() - polar[180 - i].x(), 0.01 * radius) << i;
  }
  // The chart's curve is there too, 91 points; the SVG holds both pages.
  EXPECT_NE(svg.find("viewBox=\"0 0 2100 5940\""), std::string::npos);
  bool chart = false;
  for (const auto& line : SvgPolylines(svg)) chart = chart || line.size() == 91;
  EXPECT_TRUE(chart);
}

TEST(Report, FailedWriteLeavesTheFileAndABadEndingIsRefused) {
  TempFolder folder;
  EXPECT_THROW(WriteReportFile(folder / "missing-folder/report.pdf", SpotReport()), EInOutError);
  EXPECT_THROW(WriteReportFile(folder / "report.png", SpotReport()), std::invalid_argument);
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
