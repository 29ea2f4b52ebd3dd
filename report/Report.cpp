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
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "platform/FileReplace.h"
#include "report/DiagramPainting.h"

namespace {

constexpr double kMargin = 150;  // 15 mm
// SVG user units are tenths of a millimetre: 254 a inch.
constexpr int kSvgResolution = 254;

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

QFont PageFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The text as the page shows it: UTF-8 decoded (a byte that is no UTF-8
// becomes U+FFFD), and every character that XML 1.0 does not allow (control
// characters but tab, line feed and carriage return; U+FFFE and U+FFFF)
// replaced by U+FFFD, so that the SVG that carries the text parses.
QString Q(const std::string& text) {
  QString shown = QString::fromStdString(text);
  for (QChar& c : shown) {
    const char16_t code = c.unicode();
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
    if (!allowed) c = QChar(QChar::ReplacementCharacter);
  }
  return shown;
}

std::string WattsText(const LuminaireInfo& info) {
  if (!info.inputWatts || !std::isfinite(*info.inputWatts)) return "not given";
  return QString::number(*info.inputWatts, 'f', QLocale::FloatingPointShortest).toStdString() + " W";
}

// A label and its value on one line; the value cut with an ellipsis where
// it would reach past `width`.
void FieldLine(QPainter& painter, double y, double width, const QString& label, const QString& value) {
  painter.setFont(PageFont(34, true));
  painter.drawText(QRectF(kMargin, y, 380, 46), Qt::AlignLeft | Qt::AlignVCenter, label);
  const QFont font = PageFont(34);
  painter.setFont(font);
  const QString shown = QFontMetricsF(font).elidedText(value, Qt::ElideRight, width - 380);
  painter.drawText(QRectF(kMargin + 380, y, width - 380, 46), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// Paints the page on `device`, mapped from page units to its whole area.
void PaintOn(QPaintDevice& device, const ReportContent& content) {
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("The report page could not be painted");
  PaintReportPage(painter, QRectF(0, 0, device.width(), device.height()), content);
  painter.end();
}

}  // namespace

std::optional<ReportFormat> ReportFormatForFileName(std::string_view fileName) {
  if (EndsWithNoCase(fileName, ".pdf")) return ReportFormat::Pdf;
  if (EndsWithNoCase(fileName, ".svg")) return ReportFormat::Svg;
  return std::nullopt;
}

std::string ReportFileName(const std::string& chosenName) {
  return ReportFormatForFileName(chosenName) ? chosenName : chosenName + ".pdf";
}

void PaintReportPage(QPainter& painter, const QRectF& page, const ReportContent& content) {
  painter.save();
  const double scale = std::min(page.width() / kReportPageSize.width(), page.height() / kReportPageSize.height());
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(QPointF(0, 0), kReportPageSize), Qt::white);
  painter.setPen(Qt::black);

  const double width = kReportPageSize.width() - 2 * kMargin;
  painter.setFont(PageFont(64, true));
  painter.drawText(QRectF(kMargin, kMargin, width, 80), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Photometric report"));
  const LuminaireInfo& info = content.luminaire;
  double y = kMargin + 110;
  FieldLine(painter, y, width, QStringLiteral("Luminaire"), Q(FieldText(info.luminaire, kDefaultLuminaire)));
  FieldLine(painter, y += 48, width, QStringLiteral("Manufacturer"),
            Q(FieldText(info.manufacturer, kDefaultManufacturer)));
  FieldLine(painter, y += 48, width, QStringLiteral("Lamp"), Q(FieldText(info.lamp, kDefaultLamp)));
  FieldLine(painter, y += 48, width, QStringLiteral("Input watts"), Q(WattsText(info)));
  FieldLine(painter, y += 48, width, QStringLiteral("Date"), Q(IssueDateText(content.date)));
  painter.setPen(QPen(QColor(120, 120, 120), 2));
  painter.drawLine(QPointF(kMargin, y + 62), QPointF(kMargin + width, y + 62));

  const DiagramData data = DiagramDataOf(content.curve);
  const double half = (width - 60) / 2;
  const double left = kMargin;
  const double right = kMargin + half + 60;
  y += 90;
  PaintFigures(painter, QRectF(left, y, width * 0.75, width * 0.75 * kFiguresSize.height() / kFiguresSize.width()),
               data);
  y += 220;
  PaintPolarDiagram(painter, QRectF(left, y, half, half * kPolarSize.height() / kPolarSize.width()), data);
  painter.setFont(PageFont(28, true));
  painter.setPen(Qt::black);
  painter.drawText(QRectF(right, y - 20, half, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Intensity (cd, logarithmic) against the angle from straight down"));
  PaintLogChart(painter, QRectF(right, y + 30, half, half * kLogChartSize.height() / kLogChartSize.width()),
                content.curve);
  y += 900;
  PaintConeDiagram(painter, QRectF(left, y, half, half * kConeSize.height() / kConeSize.width()), data);
  PaintZonalTable(painter, QRectF(right, y, half, half * kZonalSize.height() / kZonalSize.width()), data);

  painter.setFont(PageFont(26));
  painter.setPen(QColor(90, 90, 90));
  painter.drawText(QRectF(kMargin, kReportPageSize.height() - kMargin - 40, width, 40),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Type C distribution, the same in every vertical plane; zonal flux by 1\u00B0 "
                                  "zones. Drawn with Project1, not measured."));
  painter.restore();
}

std::string FormatReport(ReportFormat format, const ReportContent& content) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  const QString title = QStringLiteral("Photometric report: ") +
                        Q(FieldText(content.luminaire.luminaire, kDefaultLuminaire));
  if (format == ReportFormat::Pdf) {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Project1"));
    PaintOn(writer, content);
  } else {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kReportPageSize.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), kReportPageSize));
    generator.setResolution(kSvgResolution);
    // QSvgGenerator writes the title and the description as they are: they
    // go in as XML text (the texts on the page it escapes itself).
    generator.setTitle(title.toHtmlEscaped());
    generator.setDescription(QStringLiteral("Drawn with Project1, not measured.").toHtmlEscaped());
    PaintOn(generator, content);
  }
  return buffer.data().toStdString();
}

void WriteReportFile(const std::string& fileName, const ReportContent& content) {
  const std::optional<ReportFormat> format = ReportFormatForFileName(fileName);
  if (!format) throw std::invalid_argument("A report is written as .pdf or .svg");
  WriteWholeFile(fileName, FormatReport(*format, content));
}
