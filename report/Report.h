#pragma once
// The photometric report: one A4 page with the luminaire's description and
// the date, the figures, the polar diagram, the logarithmic chart, the cone
// diagram and the zonal lumen table, written as PDF (vector, through
// QPdfWriter) or SVG (through Qt SVG's QSvgGenerator). Needs a
// QGuiApplication (for the fonts); the offscreen platform does.

#include <QRectF>
#include <optional>
#include <string>
#include <string_view>

#include "ies/LuminaireInfo.h"
#include "model/Curve.h"

class QPainter;

enum class ReportFormat { Pdf, Svg };

// The format that the file name's ending calls for: ".pdf" or ".svg", in
// any case; nothing for any other name.
std::optional<ReportFormat> ReportFormatForFileName(std::string_view fileName);

// The name a report is written under when the user chose `chosenName` in a
// dialog: as it stands when it ends in ".pdf" or ".svg" (any case), else
// with ".pdf" appended.
std::string ReportFileName(const std::string& chosenName);

// What the page describes.
struct ReportContent {
  Curve curve;
  LuminaireInfo luminaire;
  IssueDate date;
};

// The page in units of a tenth of a millimetre: 2100 x 2970.
inline constexpr QSizeF kReportPageSize{2100, 2970};
// Paints the page into `page` (scaled alike in both directions).
void PaintReportPage(QPainter& painter, const QRectF& page, const ReportContent& content);

// The bytes of the report in `format`. Throws std::runtime_error when the
// page cannot be painted.
std::string FormatReport(ReportFormat format, const ReportContent& content);

// Writes the report to `fileName` (used as it stands) in the format of its
// ending, through the same atomic replacement as Save (WriteWholeFile):
// throws EInOutError when it cannot be written, leaving the file as it was,
// and std::invalid_argument for a name that ends in neither ".pdf" nor
// ".svg".
void WriteReportFile(const std::string& fileName, const ReportContent& content);
