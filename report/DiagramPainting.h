#pragma once
// The diagrams drawn through QPainter, antialiased, on any paint device: the
// diagrams window, a PDF page and an SVG picture are painted by the same
// code. Each routine fits its drawing into `box` (device coordinates of the
// painter's current transform), scaled alike in both directions and
// centred, and leaves the painter's state as it found it.

#include <QPointF>
#include <QRectF>

#include "model/ConeDiagram.h"
#include "model/Curve.h"
#include "model/Photometry.h"
#include "model/PolarDiagram.h"
#include "model/ZonalLumens.h"

class QPainter;

// Everything the diagrams show of one curve, computed once for a drawing.
struct DiagramData {
  Curve curve;
  PhotometricFigures figures;
  PolarDiagram polar;
  ConeDiagram cone;
  ZonalLumens zonal;
};
DiagramData DiagramDataOf(const Curve& curve);

// The polar diagram: rings with their candela, spokes every 15 degrees with
// their angles, the mirrored curve, the beam and field lines with their
// angles. Drawn in a box of kPolarSize logical units.
inline constexpr QSizeF kPolarSize{520, 330};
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

// The readout's figures: flux, peak, beam and field, as the readout prints
// them.
inline constexpr QSizeF kFiguresSize{520, 80};
void PaintFigures(QPainter& painter, const QRectF& box, const DiagramData& data);

// The window's logarithmic chart redrawn as vectors, at the window's scale
// (4 units a degree, 10 units a unit of natural-log candela, the decades
// 1E-3 to 1E+12 labelled), the curve unrounded and cut at the frame.
inline constexpr QSizeF kLogChartSize{420, 392};
void PaintLogChart(QPainter& painter, const QRectF& box, const Curve& curve);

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
