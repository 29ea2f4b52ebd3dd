#pragma once
// The diagrams drawn through QPainter, antialiased, on any paint device: the
// diagrams window, a PDF page and an SVG picture are painted by the same
// code. Each routine fits its drawing into `box` (device coordinates of the
// painter's current transform), scaled alike in both directions and
// centred, and leaves the painter's state as it found it.

#include <QPointF>
#include <QRectF>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ConeDiagram.h"
#include "model/Curve.h"
#include "model/Photometry.h"
#include "model/PolarDiagram.h"
#include "model/ZonalLumens.h"
#include "photometric/DiagramSubject.h"
#include "photometric/FileFigures.h"
#include "photometric/FileMetadata.h"
#include "photometric/PhotometricData.h"
#include "photometric/PlaneSections.h"

class QPainter;

// The unit of the intensities drawn: candela, or candela per 1000 lumens
// (of the lamps for relative photometry; of the luminaire's own flux for
// absolute photometry and for a curve).
enum class DiagramUnits { Candela, CandelaPerKlm };
// "cd" or "cd/klm".
const char* UnitName(DiagramUnits units);

// Where the figures come from.
enum class DiagramOrigin {
  Drawn,         // drawn, never loaded
  MeasuredFile,  // the file's own data
  EditedFile,    // a loaded file changed since: its whole data as edited (or, of a
                 // file only the curve's reader takes, the curve)
  CurveOfFile,   // the curve read from a file the whole-file readers do not take
};

// A measured file's own figures, sections and fields.
struct FileDiagram {
  std::shared_ptr<const PhotometricData> data;
  FileFigures figures;
  FileMetadata metadata;
  std::vector<PlaneSection> sections;
};

// Everything the diagrams show of one curve, computed once for a drawing.
struct DiagramData {
  Curve curve;
  PhotometricFigures figures;
  PolarDiagram polar;
  ConeDiagram cone;
  ZonalLumens zonal;
  std::optional<FileDiagram> file;  // with MeasuredFile, and EditedFile of whole data
  DiagramOrigin origin = DiagramOrigin::Drawn;
  std::string sourceName;  // the file's name without its folder
  DiagramUnits units = DiagramUnits::Candela;
  double unitScale = 1;  // candela times this is the drawn unit
};
DiagramData DiagramDataOf(const Curve& curve, DiagramUnits units = DiagramUnits::Candela);
DiagramData DiagramDataOf(const DiagramSubject& subject, DiagramUnits units = DiagramUnits::Candela);

// What the figures are of, as the report says it: "drawn, not measured",
// "measured: NAME", "edited from NAME" (its whole data as edited), "edited
// from NAME: the curve of its mean plane, 0..90°" (a curve alone), "the
// curve read from NAME, 0..90°".
std::string OriginText(const DiagramData& data);

// The polar diagram: rings with their values, spokes every 15 degrees with
// their angles, the mirrored curve (or a file's C0-C180 and C90-C270
// sections, each labelled), the beam and field lines with their angles; no
// label over another. Drawn in a box of PolarSizeOf(data) logical units:
// kPolarSize below the luminaire, kPolarCircleSize round the whole circle
// (a file with upward light).
inline constexpr QSizeF kPolarSize{520, 330};
inline constexpr QSizeF kPolarCircleSize{520, 570};
QSizeF PolarSizeOf(const DiagramData& data);
void PaintPolarDiagram(QPainter& painter, const QRectF& box, const DiagramData& data);
// The polar diagram's centre (the luminaire) and outer radius in its box.
inline constexpr QPointF kPolarCentre{260, 44};
inline constexpr double kPolarRadius = 230;

// The cone diagram: the cones below the luminaire with, at each mounting
// height, the illuminance straight below and the beam and field diameters.
inline constexpr QSizeF kConeSize{520, 330};
void PaintConeDiagram(QPainter& painter, const QRectF& box, const DiagramData& data);

// The zonal lumen table: the flux and share of each 10-degree zone, then the
// cumulative 0-30, 0-40, 0-60 and 0-90 degrees.
inline constexpr QSizeF kZonalSize{520, 330};
void PaintZonalTable(QPainter& painter, const QRectF& box, const DiagramData& data);

// The figures: flux, peak, beam and field, as the readout prints them; for
// a measured file its whole flux with the downward and upward parts, the
// LOR, the peak and where it stands, in datasheet numbers.
inline constexpr QSizeF kFiguresSize{520, 80};
void PaintFigures(QPainter& painter, const QRectF& box, const DiagramData& data);

// The window's logarithmic chart redrawn as vectors, at the window's scale
// (4 units a degree, 10 units a unit of natural-log candela, the decades
// 1E-3 to 1E+12 labelled), the curve unrounded and cut at the frame.
inline constexpr QSizeF kLogChartSize{420, 392};
void PaintLogChart(QPainter& painter, const QRectF& box, const Curve& curve);

// The report's logarithmic chart: the decades fitted to the distribution
// (FittedDecades), 0..90 degrees for a curve, 0..180 for a file with
// upward light; a file's C0, C180, C90 and C270 planes, each labelled.
inline constexpr QSizeF kFittedLogChartSize{520, 420};
void PaintFittedLogChart(QPainter& painter, const QRectF& box, const DiagramData& data);

// The diagrams window's sheet: polar and cone diagrams above, the zonal
// table and the figures below.
inline constexpr QSizeF kSheetSize{1050, 680};
void PaintDiagramSheet(QPainter& painter, const QRectF& box, const DiagramData& data);
// Where PaintDiagramSheet in `box` puts the polar diagram's centre and
// outer radius, in the same coordinates as `box`.
struct PolarPlacement {
  QPointF centre;
  double radius;
};
PolarPlacement PolarPlacementInSheet(const QRectF& box);
