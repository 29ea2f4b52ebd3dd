// The polar diagram: rings, spokes, the rings' values, the beam and field
// cones and the distribution, its labels kept apart by one LabelRoom.

#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "model/PhotometryText.h"
#include "model/SheetNumbers.h"
#include "report/DiagramPainting.h"
#include "report/DiagramStyle.h"
#include "report/LabelRoom.h"

namespace {

// Where the diagram stands in its box: the luminaire and the full-scale
// radius.
struct PolarFrame {
  QPointF centre;
  double radius;
  QPointF At(const DiagramPoint& p) const { return centre + QPointF(radius * p.x, radius * p.y); }
  QPointF AtAngle(double angleDeg, double r) const {
    const DiagramPoint p = PolarPoint(angleDeg, r);
    return centre + QPointF(p.x, p.y);
  }
};

// The lines of the distribution, in the box's units: the curve, or each
// section from its left end through the downward axis to its right end.
std::vector<QPolygonF> DistributionLines(const PolarDiagram& polar, const PolarFrame& frame) {
  std::vector<QPolygonF> lines;
  if (!polar.sections.empty()) {
    for (const PolarDiagram::Section& section : polar.sections) {
      QPolygonF line;
      for (auto p = section.left.rbegin(); p != section.left.rend(); ++p) line << frame.At(*p);
      for (const DiagramPoint& p : section.right) line << frame.At(p);
      if (polar.fullCircle && !line.isEmpty()) line << line.front();
      lines.push_back(line);
    }
  } else if (!polar.curve.empty()) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(polar.curve.size()));
    for (const DiagramPoint& p : polar.curve) line << frame.At(p);
    lines.push_back(line);
  }
  return lines;
}

// The rings: below the luminaire, or whole circles.
void PaintRings(QPainter& painter, const PolarDiagram& polar, const PolarFrame& frame) {
  for (std::size_t i = 0; i < polar.ringsCd.size(); ++i) {
    const double ring = polar.ringsCd[i];
    const double r = frame.radius * (i < polar.ringRadii.size() ? polar.ringRadii[i] : ring / polar.FullScaleCd());
    painter.setPen(QPen(kGridColor, 0.8));
    const QRectF square(frame.centre.x() - r, frame.centre.y() - r, 2 * r, 2 * r);
    if (polar.fullCircle) {
      painter.drawEllipse(square);
    } else {
      painter.drawArc(square, 180 * 16, 180 * 16);
    }
  }
}

// The spokes, with their angles outside the outer ring, in `font`.
void PaintSpokes(QPainter& painter, const PolarDiagram& polar, const PolarFrame& frame, const QFont& font,
                 LabelRoom& room) {
  painter.setFont(font);
  for (const int angle : polar.spokesDeg) {
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(frame.centre, frame.AtAngle(angle, frame.radius));
    const QString text = Q(WholeAngleText(std::abs(angle)));
    const QRectF textBox = TextBox(font, text, frame.AtAngle(angle, frame.radius + 15), true);
    room.Take(textBox);
    painter.setPen(kTextColor);
    DrawTextIn(painter, textBox, text);
  }
}

// The spoke with the least light near it: the light near a spoke is the
// farthest point of the lines within 8 degrees of it (each point's angle
// and radius found once). The downward axis of a diagram below the
// luminaire and the upward axis never carry the values.
int ClearestSpoke(const PolarDiagram& polar, const std::vector<QPolygonF>& lines, const PolarFrame& frame) {
  std::vector<std::pair<double, double>> polarPoints;
  for (const QPolygonF& line : lines) {
    for (const QPointF& p : line) {
      const QPointF d = p - frame.centre;
      polarPoints.emplace_back(std::atan2(d.x(), d.y()) * 180 / std::numbers::pi, std::hypot(d.x(), d.y()));
    }
  }
  int clearest = polar.spokesDeg.empty() ? 0 : polar.spokesDeg.front();
  double least = std::numeric_limits<double>::infinity();
  for (const int angle : polar.spokesDeg) {
    if (std::abs(angle) == 180 || (!polar.fullCircle && angle == 0)) continue;
    double most = 0;
    for (const auto& [a, r] : polarPoints)
      if (std::abs(a - angle) <= 8) most = std::max(most, r);
    if (most < least) {
      least = most;
      clearest = angle;
    }
  }
  return clearest;
}

// The rings' values along the clearest spoke, each beside the ring where it
// crosses the spoke, in `font` (the painter's already); one that would
// stand on another label or on a line is left out (the title's scale gives
// the rest).
void PaintRingValues(QPainter& painter, const PolarDiagram& polar, const PolarFrame& frame, int clearest,
                     const QFont& font, LabelRoom& room) {
  painter.setPen(kTextColor);
  for (const double ring : polar.ringsCd) {
    const QPointF cross = frame.AtAngle(clearest, frame.radius * ring / polar.FullScaleCd());
    const QString text = Q(SheetNumber(ring));
    // Beside the crossing, on the side of the spoke away from the
    // downward axis: above it for a spoke below the horizontal.
    const QPointF anchor = cross + QPointF(clearest < 0 ? -3 : 3, -8);
    QRectF textBox = TextBox(font, text, anchor, false);
    if (clearest < 0) textBox.moveRight(anchor.x());
    if (!room.Free(textBox)) continue;
    room.Take(textBox);
    DrawTextIn(painter, textBox, text);
  }
}

// A cone's two lines at `half` degrees each side of the downward axis,
// labelled where the label finds room along them.
void PaintCone(QPainter& painter, const PolarFrame& frame, double half, const QColor& color, Qt::PenStyle style,
               const QString& label, LabelRoom& room) {
  painter.setPen(QPen(color, 1.6, style));
  for (const double sign : {-1.0, 1.0}) {
    const QPointF end = frame.AtAngle(sign * half, frame.radius);
    painter.drawLine(frame.centre, end);
    room.AvoidLine(QPolygonF({frame.centre, end}));
  }
  const QFont font = FontOfSize(12);
  QRectF chosen;
  // Just below the line, else just above it, on the right, else on the
  // left; from near the outer ring inwards.
  for (const double sign : {1.0, -1.0}) {
    for (const double below : {11.0, -11.0}) {
      for (double f = 0.92; f > 0.25 && chosen.isNull(); f -= 0.06) {
        const DiagramPoint p = PolarPoint(sign * half, frame.radius * f);
        const QPointF anchor = frame.centre + QPointF(p.x + 4 * sign, p.y + below);
        QRectF textBox = TextBox(font, label, anchor, false);
        if (sign < 0) textBox.moveRight(anchor.x());
        if (room.Free(textBox)) chosen = textBox;
      }
    }
  }
  if (chosen.isNull()) return;  // no room anywhere: the figures give it
  room.Take(chosen);
  painter.setFont(font);
  painter.setPen(color);
  DrawTextIn(painter, chosen, label);
}

// The distribution on top; the sections in their colours with a legend at
// the right, at the top below the luminaire or at the foot of a circle.
void PaintDistribution(QPainter& painter, const DiagramData& data, const std::vector<QPolygonF>& lines) {
  const PolarDiagram& polar = data.polar;
  painter.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QColor color = polar.sections.empty() ? kCurveColor : kSectionColors[i % 2];
    painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(lines[i]);
  }
  const QFont legendFont = FontOfSize(12);
  painter.setFont(legendFont);
  for (std::size_t i = 0; i < polar.sections.size(); ++i) {
    const QString text = Q(polar.sections[i].label);
    const double fromBottom = static_cast<double>(polar.sections.size() - 1 - i);
    const double y = polar.fullCircle ? PolarSizeOf(data).height() - 12 - 16.0 * fromBottom
                                      : 12 + 16.0 * static_cast<double>(i);
    QRectF textBox = TextBox(legendFont, text, QPointF(0, y), false);
    textBox.moveRight(510);
    painter.setPen(QPen(kSectionColors[i % 2], 2.0));
    painter.drawLine(QPointF(textBox.left() - 26, y), QPointF(textBox.left() - 4, y));
    painter.setPen(kTextColor);
    DrawTextIn(painter, textBox, text);
  }
}

}  // namespace

void PaintPolarDiagram(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const PolarDiagram& polar = data.polar;
  const FittedBox fitted(painter, box, PolarSizeOf(data));
  const QString title = QStringLiteral("Polar diagram (") + QString::fromUtf8(UnitName(data.units)) +
                        QStringLiteral(")");
  Title(painter, title);
  LabelRoom room;
  room.Take(TextBox(FontOfSize(16, true), title, QPointF(8, 14), false));
  const PolarFrame frame{polar.fullCircle ? QPointF(kPolarCentre.x(), 290) : kPolarCentre, kPolarRadius};

  const std::vector<QPolygonF> lines = DistributionLines(polar, frame);
  for (const QPolygonF& line : lines) room.AvoidLine(line);
  PaintRings(painter, polar, frame);
  const QFont small = FontOfSize(11);
  PaintSpokes(painter, polar, frame, small, room);
  PaintRingValues(painter, polar, frame, ClearestSpoke(polar, lines, frame), small, room);
  if (polar.fieldHalfDeg && *polar.fieldHalfDeg < 90) {
    PaintCone(painter, frame, *polar.fieldHalfDeg, kFieldColor, Qt::DashLine,
              QStringLiteral("field ") + Q(ConeAngleText(2 * *polar.fieldHalfDeg)), room);
  }
  if (polar.beamHalfDeg && *polar.beamHalfDeg < 90) {
    PaintCone(painter, frame, *polar.beamHalfDeg, kBeamColor, Qt::SolidLine,
              QStringLiteral("beam ") + Q(ConeAngleText(2 * *polar.beamHalfDeg)), room);
  }
  PaintDistribution(painter, data, lines);
  if (lines.empty()) {
    painter.setPen(kTextColor);
    painter.setFont(FontOfSize(14));
    painter.drawText(QRectF(frame.centre.x() - 100, frame.centre.y() + 60, 200, 20), Qt::AlignCenter,
                     QStringLiteral("no curve: ") + QString::fromUtf8(kNotAvailable));
  }
}
