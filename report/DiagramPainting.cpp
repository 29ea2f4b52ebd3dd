#include "report/DiagramPainting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/SheetNumbers.h"
#include "model/LogDecades.h"
#include "report/LabelRoom.h"
#include "report/PageText.h"
#include "model/PhotometryText.h"
#include "model/WindowLayout.h"
#include "render/Readout.h"

namespace {

const QColor kCurveColor(200, 0, 0);
const QColor kBeamColor(0, 80, 200);
const QColor kFieldColor(0, 128, 64);
const QColor kGridColor(176, 176, 176);
const QColor kTextColor(0, 0, 0);

QString Q(const std::string& text) { return PageText(text); }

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

QString Text(double value, const char* unit) { return Q(SheetNumber(value)) + QString::fromUtf8(unit); }

std::string FileNameAlone(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void DrawTextIn(QPainter& painter, const QRectF& box, const QString& text) {
  painter.drawText(box, Qt::AlignCenter, text);
}

const QColor kSectionColors[] = {QColor(200, 0, 0), QColor(0, 70, 190)};

}  // namespace

const char* UnitName(DiagramUnits units) { return units == DiagramUnits::CandelaPerKlm ? "cd/klm" : "cd"; }

DiagramData DiagramDataOf(const Curve& curve, DiagramUnits units) {
  DiagramSubject subject;
  subject.curve = curve;
  return DiagramDataOf(subject, units);
}

DiagramData DiagramDataOf(const DiagramSubject& subject, DiagramUnits units) {
  DiagramData data;
  data.curve = subject.curve;
  data.figures = ComputePhotometry(subject.curve);
  data.cone = ComputeConeDiagram(subject.curve, data.figures);
  data.zonal = ComputeZonalLumens(subject.curve);
  data.sourceName = FileNameAlone(subject.fileName);
  if (subject.file && !subject.edited) {
    data.origin = DiagramOrigin::MeasuredFile;
    data.file = FileDiagram{subject.file, ComputeFileFigures(*subject.file), MetadataOf(*subject.file),
                            DatasheetSections(*subject.file)};
  } else if (!subject.fileName.empty()) {
    data.origin = subject.edited ? DiagramOrigin::EditedFile : DiagramOrigin::CurveOfFile;
  }
  if (units == DiagramUnits::CandelaPerKlm) {
    // Relative photometry per 1000 lamp lumens; absolute photometry and
    // curves per 1000 lumens of their own flux.
    double perKlm = data.figures.fluxLm;
    if (data.file) perKlm = data.file->data->Absolute() ? data.file->figures.fluxLm : data.file->data->LampFlux();
    if (std::isfinite(perKlm) && perKlm > 0) {
      data.units = units;
      data.unitScale = 1000 / perKlm;
    }
  }
  if (data.file) {
    std::vector<SectionValues> values;
    for (const PlaneSection& section : data.file->sections) {
      SectionValues scaled{section.label, section.right, section.left};
      for (double& v : scaled.right) v *= data.unitScale;
      for (double& v : scaled.left) v *= data.unitScale;
      values.push_back(std::move(scaled));
    }
    data.polar = ComputeSectionsDiagram(data.file->data->vertical, values, data.file->figures.beamAngleDeg,
                                        data.file->figures.fieldAngleDeg);
  } else {
    data.polar = ComputePolarDiagram(subject.curve, data.figures, data.unitScale);
  }
  return data;
}

std::string OriginText(const DiagramData& data) {
  switch (data.origin) {
    case DiagramOrigin::Drawn: return "drawn, not measured";
    case DiagramOrigin::MeasuredFile: return "the data of " + data.sourceName;
    case DiagramOrigin::EditedFile:
      return "edited from " + data.sourceName + ": the curve of its mean plane, 0.." + std::string("90") + kDegreeSign;
    case DiagramOrigin::CurveOfFile:
      return "the curve read from " + data.sourceName + ", 0..90" + std::string(kDegreeSign);
  }
  return {};
}

QSizeF PolarSizeOf(const DiagramData& data) { return data.polar.fullCircle ? kPolarCircleSize : kPolarSize; }

PolarPlacement PolarPlacementInSheet(const QRectF& box) {
  // The sheet's fit, then the polar diagram's box at the sheet's origin at
  // its own size (a fit of scale 1).
  const double scale = std::min(box.width() / kSheetSize.width(), box.height() / kSheetSize.height());
  const QPointF origin = box.center() - QPointF(kSheetSize.width() / 2, kSheetSize.height() / 2) * scale;
  return {origin + kPolarCentre * scale, kPolarRadius * scale};
}

void PaintPolarDiagram(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const PolarDiagram& polar = data.polar;
  const FittedBox fitted(painter, box, PolarSizeOf(data));
  const QString title = QStringLiteral("Polar diagram (") + QString::fromUtf8(UnitName(data.units)) +
                        QStringLiteral(")");
  Title(painter, title);
  LabelRoom room;
  room.Take(TextBox(FontOfSize(16, true), title, QPointF(8, 14), false));
  const QPointF centre = polar.fullCircle ? QPointF(kPolarCentre.x(), 290) : kPolarCentre;
  const double radius = kPolarRadius;
  const auto at = [&](const DiagramPoint& p) { return centre + QPointF(radius * p.x, radius * p.y); };

  // The lines of the distribution, in this box's units: the curve, or each
  // section from its left end through the downward axis to its right end.
  std::vector<QPolygonF> lines;
  if (!polar.sections.empty()) {
    for (const PolarDiagram::Section& section : polar.sections) {
      QPolygonF line;
      for (auto p = section.left.rbegin(); p != section.left.rend(); ++p) line << at(*p);
      for (const DiagramPoint& p : section.right) line << at(p);
      if (polar.fullCircle && !line.isEmpty()) line << line.front();
      lines.push_back(line);
    }
  } else if (!polar.curve.empty()) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(polar.curve.size()));
    for (const DiagramPoint& p : polar.curve) line << at(p);
    lines.push_back(line);
  }
  for (const QPolygonF& line : lines) room.AvoidLine(line);

  // The rings: below the luminaire, or whole circles.
  for (std::size_t i = 0; i < polar.ringsCd.size(); ++i) {
    const double ring = polar.ringsCd[i];
    const double r = radius * (i < polar.ringRadii.size() ? polar.ringRadii[i] : ring / polar.FullScaleCd());
    painter.setPen(QPen(kGridColor, 0.8));
    const QRectF square(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    if (polar.fullCircle) {
      painter.drawEllipse(square);
    } else {
      painter.drawArc(square, 180 * 16, 180 * 16);
    }
  }
  // The spokes, with their angles outside the outer ring.
  const QFont small = FontOfSize(11);
  painter.setFont(small);
  for (const int angle : polar.spokesDeg) {
    const DiagramPoint end = PolarPoint(angle, radius);
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(centre, centre + QPointF(end.x, end.y));
    const DiagramPoint label = PolarPoint(angle, radius + 15);
    const QString text = Q(WholeAngleText(std::abs(angle)));
    const QRectF textBox = TextBox(small, text, centre + QPointF(label.x, label.y), true);
    room.Take(textBox);
    painter.setPen(kTextColor);
    DrawTextIn(painter, textBox, text);
  }

  // The rings' values along the spoke with the least light, each beside
  // the ring where it crosses the spoke; one that would stand on another
  // label or on a line is left out (the title's scale gives the rest).
  // The light near each spoke: the farthest point of the lines within 8
  // degrees of it (each point's angle and radius found once).
  std::vector<std::pair<double, double>> polarPoints;
  for (const QPolygonF& line : lines) {
    for (const QPointF& p : line) {
      const QPointF d = p - centre;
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
  painter.setPen(kTextColor);
  for (const double ring : polar.ringsCd) {
    const double r = radius * ring / polar.FullScaleCd();
    const DiagramPoint cross = PolarPoint(clearest, r);
    const QString text = Q(SheetNumber(ring));
    // Beside the crossing, on the side of the spoke away from the
    // downward axis: above it for a spoke below the horizontal.
    const QPointF anchor = centre + QPointF(cross.x, cross.y) + QPointF(clearest < 0 ? -3 : 3, -8);
    QRectF textBox = TextBox(small, text, anchor, false);
    if (clearest < 0) textBox.moveRight(anchor.x());
    if (!room.Free(textBox)) continue;
    room.Take(textBox);
    DrawTextIn(painter, textBox, text);
  }

  // The cone lines, each labelled where the label finds room along it.
  const auto cone = [&](double half, const QColor& color, Qt::PenStyle style, const QString& label) {
    painter.setPen(QPen(color, 1.6, style));
    for (const double sign : {-1.0, 1.0}) {
      const DiagramPoint end = PolarPoint(sign * half, radius);
      painter.drawLine(centre, centre + QPointF(end.x, end.y));
      room.AvoidLine(QPolygonF({centre, centre + QPointF(end.x, end.y)}));
    }
    const QFont font = FontOfSize(12);
    QRectF chosen;
    // Just below the line, else just above it, on the right, else on the
    // left; from near the outer ring inwards.
    for (const double sign : {1.0, -1.0}) {
      for (const double below : {11.0, -11.0}) {
        for (double f = 0.92; f > 0.25 && chosen.isNull(); f -= 0.06) {
          const DiagramPoint p = PolarPoint(sign * half, radius * f);
          const QPointF anchor = centre + QPointF(p.x + 4 * sign, p.y + below);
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
  };
  if (polar.fieldHalfDeg && *polar.fieldHalfDeg < 90) {
    cone(*polar.fieldHalfDeg, kFieldColor, Qt::DashLine,
         QStringLiteral("field ") + Q(ConeAngleText(2 * *polar.fieldHalfDeg)));
  }
  if (polar.beamHalfDeg && *polar.beamHalfDeg < 90) {
    cone(*polar.beamHalfDeg, kBeamColor, Qt::SolidLine,
         QStringLiteral("beam ") + Q(ConeAngleText(2 * *polar.beamHalfDeg)));
  }

  // The distribution on top; the sections in their colours with a legend.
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
    const QColor color = kSectionColors[i % 2];
    painter.setPen(QPen(color, 2.0));
    painter.drawLine(QPointF(textBox.left() - 26, y), QPointF(textBox.left() - 4, y));
    painter.setPen(kTextColor);
    DrawTextIn(painter, textBox, text);
  }
  if (lines.empty()) {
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
    // Finite figures as a datasheet prints them; a cone that reaches the
    // horizontal, or a figure that is not finite, as the readout says it.
    const auto cell = [](double value, const char* unit) {
      return std::isfinite(value) ? Text(value, unit) : Q(ConeCellText(value, unit));
    };
    const QString cells[] = {cell(row.heightM, " m"), cell(row.illuminanceLx, " lx"), cell(row.beamDiameterM, " m"),
                             cell(row.fieldDiameterM, " m")};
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
  const std::string degree = kDegreeSign;
  std::string first, second;
  const auto share = [](double part, double whole) {
    return whole > 0 && std::isfinite(whole) ? " (" + SheetQuantity(100 * part / whole, "%") + ")" : std::string();
  };
  const auto cones = [&](double beam, double field) {
    return "beam " + ConeAngleText(beam) + ", field " + ConeAngleText(field);
  };
  const auto peakInUnits = [&](double peakCd) {
    if (data.units != DiagramUnits::CandelaPerKlm) return std::string();
    return " (" + SheetQuantity(peakCd * data.unitScale, UnitName(data.units)) + ")";
  };
  if (data.file) {
    const FileFigures& f = data.file->figures;
    first = "Flux " + SheetQuantity(f.fluxLm, "lm") + ": downward " + SheetQuantity(f.downwardFluxLm, "lm") +
            share(f.downwardFluxLm, f.fluxLm) + ", upward " + SheetQuantity(f.upwardFluxLm, "lm") +
            share(f.upwardFluxLm, f.fluxLm);
    if (std::isfinite(f.lor)) first += "; LOR " + SheetQuantity(100 * f.lor, "%");
    second = "Peak " + SheetQuantity(f.peakCd, "cd") + peakInUnits(f.peakCd) + " at C " +
             SheetNumber(f.peakCDeg) + degree + ", \u03B3 " + SheetNumber(f.peakGammaDeg) + degree + "; " +
             cones(f.beamAngleDeg, f.fieldAngleDeg) + " (mean plane)";
  } else {
    const PhotometricFigures& f = data.figures;
    first = "Flux " + SheetQuantity(f.fluxLm, "lm") + ", all of it downward (0..90" + degree + ")";
    second = "Peak " + SheetQuantity(f.peakCd, "cd") + peakInUnits(f.peakCd) + " at " +
             WholeAngleText(f.peakAngleDeg) + "; " + cones(f.beamAngleDeg, f.fieldAngleDeg);
  }
  painter.drawText(QRectF(20, 30, 500, 20), Qt::AlignLeft | Qt::AlignVCenter, Q(first));
  painter.drawText(QRectF(20, 52, 500, 20), Qt::AlignLeft | Qt::AlignVCenter, Q(second));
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

void PaintFittedLogChart(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const FittedBox fitted(painter, box, kFittedLogChartSize);
  const QString title = QStringLiteral("Intensity (") + QString::fromUtf8(UnitName(data.units)) +
                        QStringLiteral(", logarithmic)");
  Title(painter, title);
  struct Plane {
    QString label;
    QColor color;
    Qt::PenStyle style;
    std::vector<double> gamma;
    std::vector<double> values;
  };
  std::vector<Plane> planes;
  double lastGamma = 90;
  if (data.file) {
    const std::vector<double>& gamma = data.file->data->vertical;
    lastGamma = data.polar.fullCircle ? 180 : 90;
    const bool one = data.file->sections.size() == 1;
    for (std::size_t i = 0; i < data.file->sections.size(); ++i) {
      const PlaneSection& section = data.file->sections[i];
      const QColor color = kSectionColors[i % 2];
      const QString rightName = one ? Q(section.label) : i == 0 ? QStringLiteral("C0") : QStringLiteral("C90");
      const QString leftName = i == 0 ? QStringLiteral("C180") : QStringLiteral("C270");
      planes.push_back({rightName, color, Qt::SolidLine, gamma, section.right});
      if (!one) planes.push_back({leftName, color, Qt::DashLine, gamma, section.left});
    }
  } else {
    Plane plane{QStringLiteral("curve"), kCurveColor, Qt::SolidLine, {}, {}};
    for (int k = 0; k < kCurveSamples; ++k) {
      plane.gamma.push_back(k);
      plane.values.push_back(std::exp(data.curve[static_cast<std::size_t>(k)]));
    }
    planes.push_back(std::move(plane));
  }
  std::vector<double> all;
  for (Plane& plane : planes) {
    for (double& v : plane.values) {
      v *= data.unitScale;
      all.push_back(v);
    }
  }
  const DecadeRange decades = FittedDecades(all);
  const QRectF frame(70, 40, 420, 340);
  const double perDecade = frame.height() / (decades.high - decades.low);
  const auto rowOf = [&](double value) {
    if (!(value > 0) || !std::isfinite(value)) return frame.bottom() + 40;
    return std::clamp(frame.bottom() - (std::log10(value) - decades.low) * perDecade, -1e4, 1e4);
  };
  const auto columnOf = [&](double gamma) { return frame.left() + frame.width() * gamma / lastGamma; };
  const QFont small = FontOfSize(11);
  painter.setFont(small);
  painter.setPen(QPen(kGridColor, 0.8));
  const int step = lastGamma > 90 ? 20 : 10;
  for (int g = 0; g <= lastGamma; g += step) {
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(QPointF(columnOf(g), frame.top()), QPointF(columnOf(g), frame.bottom()));
    painter.setPen(kTextColor);
    painter.drawText(QRectF(columnOf(g) - 20, frame.bottom() + 8, 40, 14), Qt::AlignCenter,
                     Q(WholeAngleText(g)));
  }
  painter.drawText(QRectF(frame.left(), frame.bottom() + 24, frame.width(), 14), Qt::AlignCenter,
                   QStringLiteral("\u03B3, from straight down"));
  for (int n = decades.low; n <= decades.high; ++n) {
    const double y = frame.bottom() - (n - decades.low) * perDecade;
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    painter.setPen(kTextColor);
    painter.drawText(QRectF(frame.left() - 66, y - 7, 62, 14), Qt::AlignRight | Qt::AlignVCenter,
                     Q(SheetNumber(std::pow(10.0, n))));
  }
  painter.setPen(QPen(kTextColor, 0.8));
  painter.drawRect(frame);
  // The legend above the frame, right-aligned after the title.
  const QFont legendFont = FontOfSize(12);
  painter.setFont(legendFont);
  double right = 512;
  for (auto plane = planes.rbegin(); plane != planes.rend() && planes.size() > 1; ++plane) {
    QRectF textBox = TextBox(legendFont, plane->label, QPointF(0, 14), false);
    textBox.moveRight(right);
    painter.setPen(QPen(plane->color, 1.8, plane->style));
    painter.drawLine(QPointF(textBox.left() - 24, 14), QPointF(textBox.left() - 3, 14));
    painter.setPen(kTextColor);
    DrawTextIn(painter, textBox, plane->label);
    right = textBox.left() - 34;
  }
  painter.save();
  painter.setClipRect(frame);
  painter.setBrush(Qt::NoBrush);
  for (const Plane& plane : planes) {
    QPolygonF line;
    for (std::size_t v = 0; v < plane.gamma.size() && v < plane.values.size(); ++v) {
      if (plane.gamma[v] > lastGamma) break;
      line << QPointF(columnOf(plane.gamma[v]), rowOf(plane.values[v]));
    }
    painter.setPen(QPen(plane.color, 1.6, plane.style, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
  }
  painter.restore();
}

void PaintDiagramSheet(QPainter& painter, const QRectF& box, const DiagramData& data) {
  const FittedBox fitted(painter, box, kSheetSize);
  PaintPolarDiagram(painter, QRectF(QPointF(0, 0), kPolarSize), data);
  PaintConeDiagram(painter, QRectF(QPointF(530, 0), kConeSize), data);
  // A measured file's zones reach over the whole sphere; the curve's table
  // stops at 90 degrees, so a file shows its planes on the log scale here.
  if (data.file) {
    PaintFittedLogChart(painter, QRectF(QPointF(0, 345), kZonalSize), data);
  } else {
    PaintZonalTable(painter, QRectF(QPointF(0, 345), kZonalSize), data);
  }
  PaintFigures(painter, QRectF(QPointF(530, 345), kFiguresSize), data);
}
