// The report as a datasheet of what is loaded: a measured file from its own
// data, a drawn or edited curve said to be one, the units, and a page whose
// labels stand clear of each other.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "formats/Lm63Photometry.h"
#include "formats/FileReading.h"
#include "platform/FileRead.h"
#include "report/DiagramPainting.h"
#include "report/Report.h"
#include "support/PdfText.h"
#include "support/TempFolder.h"

namespace {

// A luminaire of 100 cd in every direction: 400 pi = 1256.6 lm over the
// sphere, half of it upward; its lamp 2000 lm, so LOR 62.8 %.
const std::string kGlobe =
    "IESNA:LM-63-2002\r\n[TEST] T-77\r\n[TESTLAB] Lab of Spheres\r\n[ISSUEDATE] 2025-01-31\r\n"
    "[MANUFAC] Sphere Works\r\n[LUMCAT] G-1\r\n[LUMINAIRE] Globe 1\r\n[LAMP] LED 2000 lm\r\nTILT=NONE\r\n"
    "1 2000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 90 180\r\n0\r\n100 100 100\r\n";

std::shared_ptr<const PhotometricData> Parsed(const std::string& text) {
  return std::make_shared<const PhotometricData>(ReadLm63Photometry(text));
}

// A curve of I = 1000 cos^n: field angles from 168.5 (n = 1) down through
// 129.5 (n = 2.7, the field label that once stood on the 60 degree spoke).
Curve CosinePower(double n) {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) {
    curve[static_cast<std::size_t>(k)] = std::log(1000 * std::pow(std::cos(k * std::numbers::pi / 180), n) + 1e-3);
  }
  return curve;
}

ReportContent FileReport(const std::string& name, std::shared_ptr<const PhotometricData> data) {
  ReportContent content{Curve{}, {}, {2026, 12, 17}};
  content.file = std::move(data);
  content.fileName = name;
  return content;
}

// The text boxes of a drawing, each in device coordinates as drawn.
struct TextBox {
  QRectF box;
  QString text;
};

class TextBoxEngine : public QPaintEngine {
 public:
  TextBoxEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& changed) override {
    if (changed.state() & QPaintEngine::DirtyTransform) transform_ = changed.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QFontMetricsF metrics(item.font());
    const QRectF box(p.x(), p.y() - metrics.ascent(), item.width(), metrics.ascent() + metrics.descent());
    if (!item.text().trimmed().isEmpty()) boxes.push_back({transform_.mapRect(box), item.text()});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<TextBox> boxes;

 private:
  QTransform transform_;
};

class TextBoxDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable TextBoxEngine engine;

 protected:
  int metric(PaintDeviceMetric which) const override {
    switch (which) {
      case PdmWidth: return 2100;
      case PdmHeight: return 2970;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 254;
      case PdmDepth: return 32;
      case PdmNumColors: return 1 << 24;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }
};

// Every pair of text boxes on a page that overlap (shrunk by a tenth of a
// millimetre so that boxes that only touch do not count).
std::vector<std::string> Overlaps(const std::vector<TextBox>& boxes) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const QRectF a = boxes[i].box.adjusted(0.5, 0.5, -0.5, -0.5), b = boxes[j].box.adjusted(0.5, 0.5, -0.5, -0.5);
      if (a.intersects(b)) {
        found.push_back("\"" + boxes[i].text.toStdString() + "\" over \"" + boxes[j].text.toStdString() + "\"");
      }
    }
  }
  return found;
}

TEST(DatasheetReport, NoLabelStandsOverAnotherOnEitherPageOrOnTheWindowsSheet) {
  std::vector<std::pair<std::string, ReportContent>> cases;
  for (const double n : {1.0, 2.0, 2.7, 4.0, 20.0}) {
    cases.push_back({"cos^" + std::to_string(n), ReportContent{CosinePower(n), {"Spot", "Maker", "LED", 18.5},
                                                               {2026, 3, 14}}});
  }
  cases.push_back({"flat", ReportContent{Curve{}, {}, {2026, 3, 14}}});
  cases.push_back({"globe", FileReport("globe.ies", Parsed(kGlobe))});
  const FileReading highbay = ReadFileNamed(std::string(PROJECT1_TEST_DATA) + "/measured-highbay.ies");
  cases.push_back(
      {"highbay", FileReport("measured-highbay.ies", std::make_shared<const PhotometricData>(highbay.WholeOrThrow()))});
  for (const auto& [name, content] : cases) {
    for (int page = 1; page <= kReportPages; ++page) {
      TextBoxDevice device;
      {
        QPainter painter(&device);
        PaintReportPage(painter, QRectF(0, 0, 2100, 2970), content, page);
      }
      EXPECT_GT(device.engine.boxes.size(), 20u) << name;
      // The page is filled: above the footer, text reaches into the page's
      // bottom fifth.
      double lowest = 0;
      for (const TextBox& text : device.engine.boxes) {
        if (text.box.bottom() < 2970 - 150 - 60) lowest = std::max(lowest, text.box.bottom());
      }
      EXPECT_GT(lowest, 0.8 * 2970) << name << ", page " << page;
      for (const std::string& overlap : Overlaps(device.engine.boxes)) {
        ADD_FAILURE() << name << ", page " << page << ": " << overlap;
      }
    }
    TextBoxDevice sheet;
    {
      QPainter painter(&sheet);
      DiagramSubject subject{content.curve, content.file, content.fileName, false};
      PaintDiagramSheet(painter, QRectF(0, 0, 2100, 1360), DiagramDataOf(subject));
    }
    for (const std::string& overlap : Overlaps(sheet.engine.boxes)) ADD_FAILURE() << name << ", sheet: " << overlap;
  }
}

// The text of every <text> element of an SVG document, which must parse.
std::string SvgText(const std::string& svg, QString* viewBox) {
  std::string text;
  QXmlStreamReader reader(QByteArray::fromStdString(svg));
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QStringLiteral("svg")) *viewBox = reader.attributes().value(QStringLiteral("viewBox")).toString();
    if (reader.name() == QStringLiteral("text")) text += reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString() + "\n";
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return text;
}

TEST(DatasheetReport, AMeasuredFileIsReportedFromItsOwnDataInPdfAndSvg) {
  TempFolder folder;
  const ReportContent content = FileReport("/somewhere/globe.ies", Parsed(kGlobe));
  WriteReportFile(folder / "globe.pdf", content);
  WriteReportFile(folder / "globe.svg", content);
  const std::string pdf = PdfText(folder / "globe.pdf");
  QString viewBox;
  const std::string svg = SvgText(ReadWholeFile(folder / "globe.svg"), &viewBox);
  EXPECT_EQ(viewBox, QStringLiteral("0 0 2100 5940"));  // two A4 pages
  for (const std::string& text : {pdf, svg}) {
    // 400 pi lm, half of it each way; LOR 1256.6 / 2000.
    for (const char* expected :
         {"Globe 1", "Sphere Works", "G-1", "LED 2000 lm", "T-77", "Lab of Spheres", "2025-01-31", "20 W",
          "Flux 1 260 lm", "downward 628 lm (50 %)", "upward 628 lm (50 %)", "LOR 62.8 %", "the data of globe.ies",
          "1 \u00D7 2 000 lm", "all C-planes", "Page 2 of 2"}) {
      EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
    }
    EXPECT_EQ(text.find("not measured"), std::string::npos) << text;
    EXPECT_EQ(text.find("E+"), std::string::npos) << text;
  }
}

TEST(DatasheetReport, ACurveSaysWhetherItWasDrawnOrEditedFromAFile) {
  TempFolder folder;
  const struct {
    const char* fileName;
    bool edited;
    const char* said;
  } cases[] = {
      {"", false, "drawn, not measured"},
      {"/data/wall.ies", true, "edited from wall.ies: the curve of its mean plane, 0..90\u00B0"},
      {"/data/table.csv", false, "the curve read from table.csv, 0..90\u00B0"},
  };
  for (const auto& c : cases) {
    ReportContent content{CosinePower(2), {}, {2026, 12, 17}};
    content.fileName = c.fileName;
    content.edited = c.edited;
    WriteReportFile(folder / "curve.pdf", content);
    const std::string text = PdfText(folder / "curve.pdf");
    EXPECT_NE(text.find(c.said), std::string::npos) << c.said << "\n" << text;
    // 1000 cos^2: 2 pi 1000 / 3 = 2094 lm by the integral; the zonal sum
    // of whole degrees is within 0.1 % of it.
    EXPECT_NE(text.find("Flux 2 090 lm"), std::string::npos) << text;
    EXPECT_NE(text.find("Peak 1 000 cd at 0\u00B0"), std::string::npos) << text;
  }
}

TEST(DatasheetReport, CandelaPerKilolumenIsOfTheLampsOrOfTheOwnFlux) {
  // Relative photometry: per 1000 lamp lumens (2000 lm: half the candela).
  const DiagramData relative = DiagramDataOf(DiagramSubject{Curve{}, Parsed(kGlobe), "globe.ies", false},
                                             DiagramUnits::CandelaPerKlm);
  EXPECT_DOUBLE_EQ(relative.unitScale, 0.5);
  EXPECT_DOUBLE_EQ(relative.polar.FullScaleCd(), 50);
  // Absolute photometry: per 1000 lm of the luminaire's own 400 pi lm.
  std::string absoluteText = kGlobe;
  absoluteText.replace(absoluteText.find("1 2000 1 3"), 10, "1 -1 1 3");
  const DiagramData absolute = DiagramDataOf(
      DiagramSubject{Curve{}, Parsed(absoluteText), "globe.ies", false}, DiagramUnits::CandelaPerKlm);
  EXPECT_NEAR(absolute.unitScale, 1000 / (400 * std::numbers::pi), 1e-9);
  // A drawn curve: per 1000 lm of its own flux, 2 pi lm for 1 cd at every
  // angle: a peak of 159 cd/klm on rings up to 200.
  const DiagramData drawn = DiagramDataOf(Curve{}, DiagramUnits::CandelaPerKlm);
  EXPECT_NEAR(drawn.unitScale, 1000 / (2 * std::numbers::pi), 1e-9);
  EXPECT_DOUBLE_EQ(drawn.polar.FullScaleCd(), 200);
  EXPECT_DOUBLE_EQ(DiagramDataOf(Curve{}).polar.FullScaleCd(), 1);
  // A curve without light has no cd/klm: it stays in candela.
  Curve dark{};
  dark.fill(-800);
  EXPECT_EQ(DiagramDataOf(dark, DiagramUnits::CandelaPerKlm).units, DiagramUnits::Candela);

  TempFolder folder;
  ReportContent content = FileReport("globe.ies", Parsed(kGlobe));
  content.units = DiagramUnits::CandelaPerKlm;
  WriteReportFile(folder / "klm.pdf", content);
  const std::string text = PdfText(folder / "klm.pdf");
  EXPECT_NE(text.find("Polar diagram (cd/klm)"), std::string::npos) << text;
  EXPECT_NE(text.find("Peak 100 cd (50 cd/klm)"), std::string::npos) << text;
}

}  // namespace
