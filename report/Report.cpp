/*
 * Builds the two-page photometric report and writes it as PDF or SVG. FormatReport opens a
 * QBuffer, paints every page through PaintReportPage and returns the buffer's bytes.
 * PaintReportPage scales the 2100 x 2970 page into the given rectangle and derives DiagramData
 * from the content. It then paints either page 1 (PaintFirstPage) or the tables page, and adds a
 * footer to both. Page 1 places the luminaire's fields first, then a rule and the figures. Below
 * these, two columns of diagrams are spread down to the footer. WriteReportFile picks the format
 * from the name's ending before any byte is written.
 */
#include "report/Report.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "datasheet/DatasheetTables.h"
#include "photometric/CurveData.h"
#include "formats/FileNameEnding.h"
#include "platform/FileReplace.h"
#include "model/SheetNumbers.h"
#include "report/DiagramPainting.h"
#include "report/DiagramStyle.h"
#include "report/PageText.h"
#include "report/TablesPage.h"

namespace {

// Page units are tenths of a millimetre, so the printable width is 2100 - 2 * 150 = 1800 on both
// pages.
constexpr double kMargin = 150;  // 15 mm
// SVG user units are tenths of a millimetre: 254 a inch.
constexpr int kSvgResolution = 254;

std::string WattsText(const LuminaireInfo& info) {
  // An absent value and a NaN or infinite one both print "not given".
  if (!info.inputWatts || !std::isfinite(*info.inputWatts)) return "not given";
  return SheetQuantity(*info.inputWatts, "W");
}

// A label and its value on one line; the value cut with an ellipsis where
// it would reach past `width`.
void FieldLine(QPainter& painter, double x, double y, double width, const QString& label, const QString& value) {
  // The label takes a fixed 260 units and the value gets what is left less 4. For a column of 870
  // that leaves 606 before the value is elided.
  constexpr double kLabelWidth = 260;
  painter.setFont(FontOfSize(32, true));
  painter.drawText(QRectF(x, y, kLabelWidth, 46), Qt::AlignLeft | Qt::AlignVCenter, label);
  const QFont font = FontOfSize(32);
  painter.setFont(font);
  const QString shown = QFontMetricsF(font).elidedText(value, Qt::ElideRight, width - kLabelWidth - 4);
  painter.drawText(QRectF(x + kLabelWidth, y, width - kLabelWidth, 46), Qt::AlignLeft | Qt::AlignVCenter, shown);
}


DiagramData ReportDataOf(const ReportContent& content) {
  // The curve, the loaded file, its name and the edited flag decide, inside DiagramDataOf, whether
  // the page is of the file or of the curve.
  DiagramSubject subject{content.curve, content.file, content.fileName, content.edited};
  return DiagramDataOf(subject, content.units);
}

// For example, 24 C-planes and 37 vertical angles give "Type C photometry, 24 C-planes × 37 γ
// angles; " followed by the origin text and ". Project1". Exactly one plane drops the plural "s".
std::string FooterText(const DiagramData& data) {
  std::string text = "Type C photometry";
  if (data.file) {
    const PhotometricData& file = *data.file->data;
    text += ", " + std::to_string(file.horizontal.size()) + " C-plane" + (file.horizontal.size() == 1 ? "" : "s") +
            " \u00D7 " + std::to_string(file.vertical.size()) + " \u03B3 angles";
  } else {
    text += ", one curve for every vertical plane, 0..90\u00B0";
  }
  return text + "; " + OriginText(data) + ". Project1";
}

// The luminaire's fields as the page prints them: those given, else the
// measured file's own.
LuminaireInfo ShownLuminaire(const ReportContent& content, const DiagramData& data) {
  // Fields the user gave win. Without a measured file the content's fields are returned unchanged.
  LuminaireInfo info = content.luminaire;
  if (!data.file) return info;
  const FileMetadata& m = data.file->metadata;
  // A field counts as empty when its one-line form is empty, so a value of only line breaks is
  // also replaced by the file's.
  const auto fill = [](std::string& field, const std::string& fromFile) {
    if (OneLineText(field).empty()) field = fromFile;
  };
  fill(info.luminaire, m.luminaire);
  fill(info.manufacturer, m.manufacturer);
  fill(info.lamp, m.lamp);
  // Watts come from the file only when none were given and the file's value is positive.
  if (!info.inputWatts && m.inputWatts > 0) info.inputWatts = m.inputWatts;
  return info;
}

std::string GivenOr(const std::string& text) { return text.empty() ? std::string("not given") : text; }

void PaintFirstPage(QPainter& painter, const ReportContent& content, const DiagramData& data) {
  const double width = kReportPageSize.width() - 2 * kMargin;
  painter.setFont(FontOfSize(64, true));
  painter.drawText(QRectF(kMargin, kMargin, width, 80), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Photometric report"));
  painter.setFont(FontOfSize(30));
  painter.setPen(QColor(70, 70, 70));
  painter.drawText(QRectF(kMargin, kMargin + 84, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("Of what: ") + Q(OriginText(data)));
  painter.setPen(Qt::black);

  const LuminaireInfo info = ShownLuminaire(content, data);
  // A drawn curve shows defaults (FieldText) for empty fields, while a measured file shows "not
  // given".
  const bool drawn = !data.file;
  // Two columns 60 apart: (1800 - 60) / 2 = 870 each, and the right one starts at 150 + 870 + 60 =
  // 1080.
  const double column = (width - 60) / 2;
  const double rightColumn = kMargin + column + 60;
  double y = kMargin + 140;
  const double step = 48;
  const auto left = [&](const char* label, const std::string& value, double at) {
    FieldLine(painter, kMargin, at, column, QString::fromUtf8(label), Q(value));
  };
  const auto right = [&](const char* label, const std::string& value, double at) {
    FieldLine(painter, rightColumn, at, column, QString::fromUtf8(label), Q(value));
  };
  left("Luminaire", drawn ? FieldText(info.luminaire, kDefaultLuminaire) : GivenOr(OneLineText(info.luminaire)), y);
  left("Manufacturer",
       drawn ? FieldText(info.manufacturer, kDefaultManufacturer) : GivenOr(OneLineText(info.manufacturer)), y + step);
  left("Lamp", drawn ? FieldText(info.lamp, kDefaultLamp) : GivenOr(OneLineText(info.lamp)), y + 2 * step);
  right("Input watts", WattsText(info), y);
  right("Date", IssueDateText(content.date), y + step);
  // Rows in the taller field column, which is the left one: three without a file, five with one.
  // This sets where the rule is drawn.
  double rows = 3;
  if (data.file) {
    const FileMetadata& m = data.file->metadata;
    left("Catalogue no.", GivenOr(m.catalogueNumber), y + 3 * step);
    const std::string lamps =
        m.absolute ? std::string("absolute photometry")
                   : SheetNumber(m.lampCount) + " \u00D7 " + SheetQuantity(m.lumensPerLamp, "lm");
    left("Lamps", lamps, y + 4 * step);
    right("Test report", GivenOr(m.testReport), y + 2 * step);
    right("Laboratory", GivenOr(m.laboratory), y + 3 * step);
    right("Issue date", GivenOr(m.issueDate), y + 4 * step);
    rows = 5;
  }
  // For example, with a file y = 290 + 5 * 48 + 14 = 544; without one it is 290 + 144 + 14 = 448.
  y += rows * step + 14;
  painter.setPen(QPen(QColor(120, 120, 120), 2));
  painter.drawLine(QPointF(kMargin, y), QPointF(kMargin + width, y));
  y += 20;
  // The figures are 1400 wide, with a height kept to kFiguresSize's aspect ratio. The next line
  // moves y past them by the same height.
  PaintFigures(painter, QRectF(kMargin, y, 1400, 1400 * kFiguresSize.height() / kFiguresSize.width()), data);
  y += 1400 * kFiguresSize.height() / kFiguresSize.width() + 20;

  // Two columns, each of its diagrams at the column's width, spread down to
  // the footer.
  const double bottom = kReportPageSize.height() - kMargin - 70;
  // Each item is drawn at the column's width and its own aspect ratio. The space left down to the
  // footer is shared equally between the gaps, but a gap is never under 20. For example, heights
  // 800 and 500 starting at y = 800 with bottom 2750 give a gap of 650. A single item gets no gap.
  const auto spread = [&](double x, const std::vector<std::pair<QSizeF, std::function<void(const QRectF&)>>>& items) {
    double used = 0;
    for (const auto& item : items) used += column * item.first.height() / item.first.width();
    const double gap = items.size() > 1 ? std::max(20.0, (bottom - y - used) / static_cast<double>(items.size() - 1)) : 0;
    double at = y;
    for (const auto& item : items) {
      const double height = column * item.first.height() / item.first.width();
      item.second(QRectF(x, at, column, height));
      at += height + gap;
    }
  };
  spread(kMargin, {{PolarSizeOf(data), [&](const QRectF& box) { PaintPolarDiagram(painter, box, data); }},
                   {kConeSize, [&](const QRectF& box) { PaintConeDiagram(painter, box, data); }}});
  // A measured file's zonal table is computed from its whole data; a curve uses the diagram's own
  // zonal table.
  if (data.file) {
    spread(rightColumn,
           {{kFittedLogChartSize, [&](const QRectF& box) { PaintFittedLogChart(painter, box, data); }},
            {kFileZonalSize, [&](const QRectF& box) {
               PaintFileZonalTable(painter, box, ComputeDatasheetTables(*data.file->data));
             }}});
  } else {
    spread(rightColumn,
           {{kFittedLogChartSize, [&](const QRectF& box) { PaintFittedLogChart(painter, box, data); }},
            {kZonalSize, [&](const QRectF& box) { PaintZonalTable(painter, box, data); }}});
  }
}

}  // namespace

std::optional<ReportFormat> ReportFormatForFileName(std::string_view fileName) {
  // The ending is matched in any case, so "A.PDF" gives Pdf.
  if (EndsWithIgnoringCase(fileName, ".pdf")) return ReportFormat::Pdf;
  if (EndsWithIgnoringCase(fileName, ".svg")) return ReportFormat::Svg;
  return std::nullopt;
}

std::string ReportFileName(const std::string& chosenName) {
  // "plan.SVG" stays as it is, while "plan.png" becomes "plan.png.pdf".
  return ReportFormatForFileName(chosenName) ? chosenName : chosenName + ".pdf";
}

void PaintReportPage(QPainter& painter, const QRectF& page, const ReportContent& content, int pageNumber) {
  // The save and restore keep this page's transform, pen and hints from reaching the caller's
  // painter. SVG output paints both pages on one painter.
  painter.save();
  // The same scale is used both ways, so the page keeps its aspect ratio. A 1050 x 1485 rectangle
  // gives 0.5.
  const double scale = std::min(page.width() / kReportPageSize.width(), page.height() / kReportPageSize.height());
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The whole page is filled white before anything is drawn, so the output has no transparent
  // background.
  painter.fillRect(QRectF(QPointF(0, 0), kReportPageSize), Qt::white);
  painter.setPen(Qt::black);
  const DiagramData data = ReportDataOf(content);
  // The tables of the file, or of the curve taken as a one-plane file.
  const PhotometricData curveData = data.file ? PhotometricData{} : PhotometricDataOfCurve(content.curve);
  const PhotometricData& subject = data.file ? *data.file->data : curveData;
  // Page 2 is the tables page; any other number paints page 1.
  if (pageNumber == 2) {
    PaintTablesPage(painter, ShownLuminaire(content, data), data, subject, ComputeDatasheetTables(subject),
                    ComputeFloorIlluminance(subject, content.mountingHeightM));
  } else {
    PaintFirstPage(painter, content, data);
  }
  // The footer shares one rectangle on every page: the description is aligned left and the page
  // count right.
  const double width = kReportPageSize.width() - 2 * kMargin;
  painter.setFont(FontOfSize(26));
  painter.setPen(QColor(90, 90, 90));
  painter.drawText(QRectF(kMargin, kReportPageSize.height() - kMargin - 40, width, 40),
                   Qt::AlignLeft | Qt::AlignVCenter, Q(FooterText(data)));
  painter.drawText(QRectF(kMargin, kReportPageSize.height() - kMargin - 40, width, 40),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Page %1 of %2").arg(pageNumber).arg(kReportPages));
  painter.restore();
}

std::string FormatReport(ReportFormat format, const ReportContent& content) {
  QBuffer buffer;
  // The writer or generator streams into this in-memory buffer, and its bytes become the return
  // value.
  buffer.open(QIODevice::WriteOnly);
  const DiagramData data = ReportDataOf(content);
  const LuminaireInfo shown = ShownLuminaire(content, data);
  const QString title = QStringLiteral("Photometric report: ") + Q(FieldText(shown.luminaire, kDefaultLuminaire));
  if (format == ReportFormat::Pdf) {
    QPdfWriter writer(&buffer);
    // A4 with no margins and 600 dpi. writer.width() and height() then cover the whole sheet in
    // device pixels, and PaintReportPage scales into that.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Project1"));
    QPainter painter;
    // Failing to begin painting throws std::runtime_error, and nothing is returned.
    if (!painter.begin(&writer)) throw std::runtime_error("The report page could not be painted");
    for (int number = 1; number <= kReportPages; ++number) {
      // Every page after the first needs newPage before it is painted.
      if (number > 1) writer.newPage();
      PaintReportPage(painter, QRectF(0, 0, writer.width(), writer.height()), content, number);
    }
    painter.end();
  } else {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // The pages one below the other.
    const QSizeF all(kReportPageSize.width(), kReportPageSize.height() * kReportPages);
    generator.setSize(all.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), all));
    generator.setResolution(kSvgResolution);
    // QSvgGenerator writes the title and the description as they are: they
    // go in as XML text (the texts on the page it escapes itself).
    generator.setTitle(title.toHtmlEscaped());
    generator.setDescription(Q(OriginText(ReportDataOf(content))).toHtmlEscaped());
    QPainter painter;
    if (!painter.begin(&generator)) throw std::runtime_error("The report page could not be painted");
    for (int number = 1; number <= kReportPages; ++number) {
      PaintReportPage(painter, QRectF(QPointF(0, kReportPageSize.height() * (number - 1)), kReportPageSize), content,
                      number);
    }
    painter.end();
  }
  return buffer.data().toStdString();
}

void WriteReportFile(const std::string& fileName, const ReportContent& content) {
  const std::optional<ReportFormat> format = ReportFormatForFileName(fileName);
  // A name with any other ending throws before the report is painted or the file touched.
  if (!format) throw std::invalid_argument("A report is written as .pdf or .svg");
  WriteWholeFile(fileName, FormatReport(*format, content));
}
