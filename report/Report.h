#pragma once
// The photometric report, a datasheet of two A4 pages. Page 1: the
// luminaire's description and the date, what the figures are of (a
// measured file's own data, a drawn curve, a loaded file's curve once
// edited), the figures, the polar diagram, the logarithmic chart with its
// decades fitted to the distribution, the cone diagram and the zonal lumen
// table. Page 2: the tables (efficacy, LOR, CIE flux code, zonal lumens
// over the sphere, luminance, coefficients of utilisation, spacing
// criterion) and the illuminance on the floor below one luminaire.
// Written as PDF (vector, through QPdfWriter, two pages) or SVG (through Qt
// SVG's QSvgGenerator, the two pages one below the other). Needs a
// QGuiApplication (for the fonts); the offscreen platform does.

#include <QRectF>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/LuminaireInfo.h"
#include "model/Curve.h"
#include "photometric/PhotometricData.h"
#include "report/DiagramPainting.h"

class QPainter;

enum class ReportFormat { Pdf, Svg };

// The format that the file name's ending calls for: ".pdf" or ".svg", in
// any case; nothing for any other name.
std::optional<ReportFormat> ReportFormatForFileName(std::string_view fileName);

// The name a report is written under when the user chose `chosenName` in a
// dialog: as it stands when it ends in ".pdf" or ".svg" (any case), else
// with ".pdf" appended.
std::string ReportFileName(const std::string& chosenName);

// What the pages describe. A field of `luminaire` left empty takes the
// file's own where a measured file is reported.
struct ReportContent {
  Curve curve;
  LuminaireInfo luminaire;
  IssueDate date;
  // The loaded file's whole data while the curve is the one Load drew from
  // it (the report is then of the file), the file's name, and whether the
  // curve was edited since.
  std::shared_ptr<const PhotometricData> file = {};
  std::string fileName = {};
  bool edited = false;
  DiagramUnits units = DiagramUnits::Candela;
  double mountingHeightM = 2.5;  // of the illuminance picture
};

// A page in units of a tenth of a millimetre: 2100 x 2970.
inline constexpr QSizeF kReportPageSize{2100, 2970};
inline constexpr int kReportPages = 2;
// Paints page `pageNumber` (1 or 2) into `page` (scaled alike in both
// directions).
void PaintReportPage(QPainter& painter, const QRectF& page, const ReportContent& content, int pageNumber = 1);

// The bytes of the report in `format`. Throws std::runtime_error when the
// page cannot be painted.
std::string FormatReport(ReportFormat format, const ReportContent& content);

// Writes the report to `fileName` (used as it stands) in the format of its
// ending, through the same atomic replacement as Save (WriteWholeFile):
// throws EInOutError when it cannot be written, leaving the file as it was,
// and std::invalid_argument for a name that ends in neither ".pdf" nor
// ".svg".
void WriteReportFile(const std::string& fileName, const ReportContent& content);
