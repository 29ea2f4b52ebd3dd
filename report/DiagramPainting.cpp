#include "report/DiagramPainting.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstddef>
#include <string>

#include "model/PhotometryText.h"
#include "model/WindowLayout.h"
#include "render/Readout.h"

namespace {

const QColor kCurveColor(200, 0, 0);
const QColor kBeamColor(0, 80, 200);
const QColor kFieldColor(0, 128, 64);
const QColor kGridColor(176, 176, 176);
const QColor kTextColor(0, 0, 0);

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFont FontOfSize(int pixels, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Saves the painter's state and maps a box of `logical` units into `box`,
// alike in both directions and centred; restores on destruction.
class FittedBox {
 public:
  FittedBox(QPainter& painter, const QRectF& box, const QSizeF& logical) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    const double scale = std::min(box.width() / logical.width(), box.height() / logical.height());
    painter_.translate(box.center());
    painter_.scale(scale, scale);
    painter_.translate(-logical.width() / 2, -logical.height() / 2);
  }
  ~FittedBox() { painter_.restore(); }
  FittedBox(const FittedBox&) = delete;
  FittedBox& operator=(const FittedBox&) = delete;

 private:
  QPainter& painter_;
};

void Title(QPainter& painter, const QString& text) {
  painter.setFont(FontOfSize(16, true));
  painter.setPen(kTextColor);
  painter.drawText(QRectF(8, 2, 504, 24), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QString Text(double value, const char* unit) { return Q(SignificantText(value)) + QString::fromUtf8(unit); }

// A cone's line from the centre at plus and minus `half` degrees, labelled
// at its end on the right.
void ConeLines(QPainter& painter, QPointF centre, double radius, double half, const QColor& color,
               Qt::PenStyle style, const QString& label, double labelRadius) {
  painter.setPen(QPen(color, 1.6, style));
  for (const double sign : {-1.0, 1.0}) {
    const DiagramPoint end = PolarPoint(sign * half, radius);
    painter.drawLine(centre, centre + QPointF(end.x, end.y));
  }
  const DiagramPoint at = PolarPoint(half, labelRadius);
  painter.setFont(FontOfSize(12));
  painter.setPen(color);
  painter.drawText(QRectF(centre.x() + at.x + 4, centre.y() + at.y - 8, 140, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   label);
}

}  // namespace

DiagramData DiagramDataOf(const Curve& curve) {
  DiagramData data{curve, ComputePhotometry(curve), {}, {}, {}};
  data.polar = ComputePolarDiagram(curve, data.figures);
  data.cone = ComputeConeDiagram(curve, data.figures);
  data.zonal = ComputeZonalLumens(curve);
  return data;
}

PolarPlacement PolarPlacementInSheet(const QRectF& box) {
  // The sheet's fit, then the polar diagram's box at the sheet's origin at
  // its own size (a fit of scale 1).
  const double scale = std::min(box.width() / kSheetSize.width(), box.height() / kSheetSize.height());
  const QPointF origin = box.center() - QPointF(kSheetSize.width() / 2, kSheetSize.height() / 2) * scale;
  return {origin + kPolarCentre * scale, kPolarRadius * scale};
}

void PaintPolarDiagram(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const FittedBox fitted(painter, box, kPolarSize);
  Title(painter, QStringLiteral("Polar diagram (cd)"));
  const PolarDiagram& polar = data.polar;
  const QPointF centre = kPolarCentre;
  const double radius = kPolarRadius;

  // The rings, each half a circle below the luminaire, labelled on the
  // downward axis.
  painter.setFont(FontOfSize(11));
  for (std::size_t i = 0; i < polar.ringsCd.size(); ++i) {
    const double ring = polar.ringsCd[i];
    const double r = radius * (i < polar.ringRadii.size() ? polar.ringRadii[i] : ring / polar.FullScaleCd());
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 180 * 16, 180 * 16);
    painter.setPen(kTextColor);
    painter.drawText(QRectF(centre.x() + 3, centre.y() + r - 14, 90, 13), Qt::AlignLeft | Qt::AlignBottom,
                     Q(SignificantText(ring)));
  }
  // The spokes, with their angles outside the outer ring.
  for (const int angle : polar.spokesDeg) {
    const DiagramPoint end = PolarPoint(angle, radius);
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(centre, centre + QPointF(end.x, end.y));
    const DiagramPoint at = PolarPoint(angle, radius + 14);
    painter.setPen(kTextColor);
    painter.drawText(QRectF(centre.x() + at.x - 20, centre.y() + at.y - 7, 40, 14), Qt::AlignCenter,
                     Q(WholeAngleText(std::abs(angle))));
  }

  if (polar.fieldHalfDeg) {
    ConeLines(painter, centre, radius, *polar.fieldHalfDeg, kFieldColor, Qt::DashLine,
              QStringLiteral("field ") + Q(ConeAngleText(data.figures.fieldAngleDeg)), radius * 0.92);
  }
  if (polar.beamHalfDeg) {
    ConeLines(painter, centre, radius, *polar.beamHalfDeg, kBeamColor, Qt::SolidLine,
              QStringLiteral("beam ") + Q(ConeAngleText(data.figures.beamAngleDeg)), radius * 0.78);
  }

  QPolygonF line;
  line.reserve(static_cast<qsizetype>(polar.curve.size()));
  for (const DiagramPoint& p : polar.curve) line << centre + QPointF(radius * p.x, radius * p.y);
  painter.setPen(QPen(kCurveColor, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(line);
  if (polar.curve.empty()) {
    painter.setPen(kTextColor);
    painter.setFont(FontOfSize(14));
    painter.drawText(QRectF(centre.x() - 100, centre.y() + 60, 200, 20), Qt::AlignCenter,
                     QStringLiteral("no curve: ") + QString::fromUtf8(kNotAvailable));
  }
}

void PaintConeDiagram(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const FittedBox fitted(painter, box, kConeSize);
  const ConeDiagram& cone = data.cone;
  Title(painter, QStringLiteral("Cone diagram: illuminance below and cone diameters"));

  // The picture: the luminaire at the top, a floor line at each height, the
  // beam and field cones at their true angles, cut at the picture's edges.
  const QRectF picture(10, 50, 220, 250);
  const QPointF apex(picture.center().x(), picture.top());
  const double rowStep = picture.height() / kConeHeights;
  painter.save();
  painter.setClipRect(picture);
  const auto coneSides = [&](double coneDeg, const QColor& color, Qt::PenStyle style) {
    if (!std::isfinite(coneDeg) || !(coneDeg < 180)) return;
    const double spread = std::tan(coneDeg / 2 * std::numbers::pi / 180) * picture.height();
    painter.setPen(QPen(color, 1.6, style));
    painter.drawLine(apex, apex + QPointF(-spread, picture.height()));
    painter.drawLine(apex, apex + QPointF(spread, picture.height()));
  };
  coneSides(cone.fieldAngleDeg, kFieldColor, Qt::DashLine);
  coneSides(cone.beamAngleDeg, kBeamColor, Qt::SolidLine);
  painter.restore();
  painter.setPen(kTextColor);
  painter.setBrush(kTextColor);
  painter.drawEllipse(apex, 4, 4);
  painter.setBrush(Qt::NoBrush);

  painter.setFont(FontOfSize(12, true));
  const double columns[] = {240, 300, 390, 460};
  const char* headers[] = {"height", "E below", "beam \u00D8", "field \u00D8"};
  for (int c = 0; c < 4; ++c) {
    painter.drawText(QRectF(columns[c], 30, 90, 16), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(headers[c]));
  }
  painter.setFont(FontOfSize(12));
  for (std::size_t i = 0; i < cone.rows.size(); ++i) {
    const ConeRow& row = cone.rows[i];
    const double y = picture.top() + rowStep * static_cast<double>(i + 1);
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(QPointF(picture.left(), y), QPointF(510, y));
    painter.setPen(kTextColor);
    const QString cells[] = {Text(row.heightM, " m"), Text(row.illuminanceLx, " lx"), Text(row.beamDiameterM, " m"),
                             Text(row.fieldDiameterM, " m")};
    for (int c = 0; c < 4; ++c) {
      painter.drawText(QRectF(columns[c], y - 17, 90, 15), Qt::AlignLeft | Qt::AlignBottom, cells[c]);
    }
  }
  painter.setFont(FontOfSize(11));
  painter.drawText(QRectF(240, 306, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("I(0") + QString::fromUtf8(kDegreeSign) + QStringLiteral(") = ") +
                       Text(cone.intensity0Cd, " cd; E = I(0") + QString::fromUtf8(kDegreeSign) +
                       QStringLiteral(") / h\u00B2"));
}

void PaintZonalTable(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const FittedBox fitted(painter, box, kZonalSize);
  const ZonalLumens& zonal = data.zonal;
  Title(painter, QStringLiteral("Zonal lumens"));
  const double columns[] = {20, 150, 280};
  const double rowHeight = 20;
  double y = 34;
  const auto row = [&](const QString& zone, const QString& lm, const QString& share) {
    const QString cells[] = {zone, lm, share};
    for (int c = 0; c < 3; ++c) {
      painter.drawText(QRectF(columns[c], y, 120, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
    }
    y += rowHeight;
  };
  const auto zoneName = [](int from, int to) {
    return QString::number(from) + QStringLiteral("\u2013") + QString::number(to) + QString::fromUtf8(kDegreeSign);
  };
  const auto share = [&](double lm) { return Text(100 * zonal.ShareOf(lm), " %"); };
  painter.setPen(kTextColor);
  painter.setFont(FontOfSize(13, true));
  row(QStringLiteral("zone"), QStringLiteral("flux"), QStringLiteral("share"));
  painter.setFont(FontOfSize(13));
  for (int j = 0; j < kZoneCount; ++j) {
    const double lm = zonal.zoneLm[static_cast<std::size_t>(j)];
    row(zoneName(10 * j, 10 * j + 10), Text(lm, " lm"), share(lm));
  }
  painter.setPen(QPen(kGridColor, 0.8));
  painter.drawLine(QPointF(columns[0], y + 2), QPointF(400, y + 2));
  y += 4;
  painter.setPen(kTextColor);
  for (std::size_t i = 0; i < kCumulativeLimitsDeg.size(); ++i) {
    const double lm = zonal.cumulativeLm[i];
    row(zoneName(0, kCumulativeLimitsDeg[i]), Text(lm, " lm"), share(lm));
  }
}

void PaintFigures(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const FittedBox fitted(painter, box, kFiguresSize);
  Title(painter, QStringLiteral("Figures"));
  painter.setFont(FontOfSize(14));
  painter.drawText(QRectF(20, 30, 500, 20), Qt::AlignLeft | Qt::AlignVCenter, Q(FluxAndPeakLine(data.figures, true)));
  painter.drawText(QRectF(20, 52, 500, 20), Qt::AlignLeft | Qt::AlignVCenter, Q(ConesLine(data.figures, false)));
}

void PaintLogChart(QPainter& painter, const QRectF& box, const Curve& curve) {
  const FittedBox fitted(painter, box, kLogChartSize);
  const QRectF frame(kChartLeft, kChartTop, kChartRight - kChartLeft, kChartBottom - kChartTop);
  painter.setFont(FontOfSize(11));
  painter.setPen(QPen(kTextColor, 0.8));
  painter.drawRect(frame);
  for (int k = 0; k <= 9; ++k) {
    const double x = kChartLeft + 40.0 * k;
    painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    painter.drawText(QRectF(x - 20, frame.bottom() + 3, 40, 14), Qt::AlignCenter, QString::number(10 * k));
  }
  for (int n = -3; n <= 12; ++n) {
    const double y = kChartZeroRow - kChartRowsPerUnit * n * std::log(10.0);
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    const QString label = QStringLiteral("1E") + (n >= 0 ? QStringLiteral("+") : QStringLiteral("-")) +
                          QString::number(std::abs(n));
    painter.drawText(QRectF(frame.right() + 6, y - 7, 44, 14), Qt::AlignLeft | Qt::AlignVCenter, label);
  }
  // Values far outside the frame are held a little beyond it, so that the
  // cut line keeps its direction.
  QPolygonF line;
  for (int i = 0; i < kCurveSamples; ++i) {
    const double v = curve[static_cast<std::size_t>(i)];
    const double y = std::isnan(v) ? frame.top() - 20 : std::clamp(kChartZeroRow - kChartRowsPerUnit * v, -1e4, 1e4);
    line << QPointF(ChartColumn(i), y);
  }
  painter.setClipRect(frame);
  painter.setPen(QPen(kCurveColor, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(line);
}

void PaintDiagramSheet(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const FittedBox fitted(painter, box, kSheetSize);
  PaintPolarDiagram(painter, QRectF(QPointF(0, 0), kPolarSize), data);
  PaintConeDiagram(painter, QRectF(QPointF(530, 0), kConeSize), data);
  PaintZonalTable(painter, QRectF(QPointF(0, 345), kZonalSize), data);
  PaintFigures(painter, QRectF(QPointF(530, 345), kFiguresSize), data);
}
