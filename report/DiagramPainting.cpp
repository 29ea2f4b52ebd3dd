/*
 * Builds a DiagramData from a curve, or from a curve with its measured file, and paints the report
 * sheet's panels from it with QPainter. DiagramDataOf computes everything once: the figures, the
 * cone diagram, zonal lumens, origin, unit scale and polar diagram. The Paint functions then read
 * only that data. Each panel constructs a FittedBox from the painter, its box and the panel's own
 * size, and draws at fixed coordinates within that size. PaintDiagramSheet places the four panels
 * at fixed offsets inside the sheet's size.
 */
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
#include "report/DiagramStyle.h"
#include "report/LabelRoom.h"
#include "report/PageText.h"
#include "model/PhotometryText.h"
#include "model/WindowLayout.h"

namespace {

// Keeps the text after the last '/': "a/b/c.ies" gives "c.ies", a path with no slash comes back
// whole, and one ending in '/' gives an empty name. A backslash is not treated as a separator.
std::string FileNameAlone(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Every unit other than CandelaPerKlm is named "cd".
const char* UnitName(DiagramUnits units) { return units == DiagramUnits::CandelaPerKlm ? "cd/klm" : "cd"; }

// The subject has no file and an empty file name, so neither origin branch of the other overload
// is taken.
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
  // A file makes the origin EditedFile or MeasuredFile; a name alone makes it EditedFile or
  // CurveOfFile; with neither, the origin keeps DiagramData's default.
  if (subject.file) {
    data.origin = subject.edited ? DiagramOrigin::EditedFile : DiagramOrigin::MeasuredFile;
    data.file = FileDiagram{subject.file, ComputeFileFigures(*subject.file), MetadataOf(*subject.file),
                            DatasheetSections(*subject.file)};
  } else if (!subject.fileName.empty()) {
    data.origin = subject.edited ? DiagramOrigin::EditedFile : DiagramOrigin::CurveOfFile;
  }
  if (units == DiagramUnits::CandelaPerKlm) {
    // Relative photometry per 1000 lamp lumens; absolute photometry and
    // curves per 1000 lumens of their own flux.
    double perKlm = data.figures.fluxLm;
    // With a file, absolute photometry scales by the file's own computed flux and relative
    // photometry by its lamp flux, overriding the curve's flux.
    if (data.file) perKlm = data.file->data->Absolute() ? data.file->figures.fluxLm : data.file->data->LampFlux();
    // The units switch only for a finite, positive flux; otherwise data.units and unitScale keep
    // their defaults. Example: 2000 lm gives unitScale 0.5, so 800 cd reads 400 cd/klm.
    if (std::isfinite(perKlm) && perKlm > 0) {
      data.units = units;
      data.unitScale = 1000 / perKlm;
    }
  }
  if (data.file) {
    std::vector<SectionValues> values;
    // Both halves of each plane section are scaled into the chosen units before the section
    // diagram is built; the beam and field angles are passed unscaled.
    for (const PlaneSection& section : data.file->sections) {
      SectionValues scaled{section.label, section.right, section.left};
      for (double& v : scaled.right) v *= data.unitScale;
      for (double& v : scaled.left) v *= data.unitScale;
      values.push_back(std::move(scaled));
    }
    data.polar = ComputeSectionsDiagram(data.file->data->vertical, values, data.file->figures.beamAngleDeg,
                                        data.file->figures.fieldAngleDeg);
  } else {
    // Without a file, the polar diagram is built from the curve alone, with the scale passed in
    // rather than applied here.
    data.polar = ComputePolarDiagram(subject.curve, data.figures, data.unitScale);
  }
  return data;
}

std::string OriginText(const DiagramData& data) {
  switch (data.origin) {
    case DiagramOrigin::Drawn: return "drawn, not measured";
    case DiagramOrigin::MeasuredFile: return "the data of " + data.sourceName;
    // With the file present the sections are shown; without it only the mean plane's curve over
    // 0..90 remains, and the text says so.
    case DiagramOrigin::EditedFile:
      if (data.file) return "edited from " + data.sourceName;
      return "edited from " + data.sourceName + ": the curve of its mean plane, 0.." + std::string("90") + kDegreeSign;
    case DiagramOrigin::CurveOfFile:
      return "the curve read from " + data.sourceName + ", 0..90" + std::string(kDegreeSign);
  }
  // Reached only for an origin value outside the enumerators handled above.
  return {};
}

QSizeF PolarSizeOf(const DiagramData& data) { return data.polar.fullCircle ? kPolarCircleSize : kPolarSize; }

// Example: a box twice the sheet's size gives scale 2 and origin at the box's top-left. When the
// box's aspect differs, the sheet is centred along the longer side. The polar centre and radius
// are scaled by the same factor.
PolarPlacement PolarPlacementInSheet(const QRectF& box) {
  // The sheet's fit, then the polar diagram's box at the sheet's origin at
  // its own size (a fit of scale 1).
  const double scale = std::min(box.width() / kSheetSize.width(), box.height() / kSheetSize.height());
  const QPointF origin = box.center() - QPointF(kSheetSize.width() / 2, kSheetSize.height() / 2) * scale;
  return {origin + kPolarCentre * scale, kPolarRadius * scale};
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
  // The clip and the cone pens are undone by restore, so the apex and table below draw unclipped.
  painter.save();
  painter.setClipRect(picture);
  // A NaN, infinite or 180-degree-and-wider cone draws nothing. The spread is tan(half angle)
  // times the picture height: a 90-degree cone gives tan 45 = 1, so each side ends 250 units out
  // at the bottom, cut by the clip.
  const auto coneSides = [&](double coneDeg, const QColor& color, Qt::PenStyle style) {
    if (!std::isfinite(coneDeg) || !(coneDeg < 180)) return;
    const double spread = std::tan(coneDeg / 2 * std::numbers::pi / 180) * picture.height();
    painter.setPen(QPen(color, 1.6, style));
    painter.drawLine(apex, apex + QPointF(-spread, picture.height()));
    painter.drawLine(apex, apex + QPointF(spread, picture.height()));
  };
  // The field is drawn before the beam, so the beam's solid lines lie over the dashed field lines
  // where they meet.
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
    // Row i sits at (i + 1) steps below the top, so the first floor line lies one step below the
    // luminaire.
    const double y = picture.top() + rowStep * static_cast<double>(i + 1);
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(QPointF(picture.left(), y), QPointF(510, y));
    painter.setPen(kTextColor);
    // Finite figures as a datasheet prints them; a cone that reaches the
    // horizontal, or a figure that is not finite, as the readout says it.
    const auto cell = [](double value, const char* unit) {
      // Non-finite values go through ConeCellText rather than Text.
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
  // Each call draws one line of three cells at the shared y and moves y down by one row height, so
  // rows stack in call order.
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
  // ShareOf gives a fraction, shown here as a percentage.
  const auto share = [&](double lm) { return Text(100 * zonal.ShareOf(lm), " %"); };
  painter.setPen(kTextColor);
  painter.setFont(FontOfSize(13, true));
  row(QStringLiteral("zone"), QStringLiteral("flux"), QStringLiteral("share"));
  painter.setFont(FontOfSize(13));
  // Zone j spans 10j to 10j + 10 degrees: j = 0 is labelled "0–10°".
  for (int j = 0; j < kZoneCount; ++j) {
    const double lm = zonal.zoneLm[static_cast<std::size_t>(j)];
    row(zoneName(10 * j, 10 * j + 10), Text(lm, " lm"), share(lm));
  }
  painter.setPen(QPen(kGridColor, 0.8));
  painter.drawLine(QPointF(columns[0], y + 2), QPointF(400, y + 2));
  // Leaves a small gap below the separator before the cumulative rows.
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
  // An empty string where the whole is zero, negative or not finite, so no percentage is printed
  // for a missing total.
  const auto share = [](double part, double whole) {
    return whole > 0 && std::isfinite(whole) ? " (" + SheetQuantity(100 * part / whole, "%") + ")" : std::string();
  };
  const auto cones = [&](double beam, double field) {
    return "beam " + ConeAngleText(beam) + ", field " + ConeAngleText(field);
  };
  // The peak is repeated in the chosen units only for CandelaPerKlm: 800 cd at scale 0.5 adds
  // "(400 cd/klm)".
  const auto peakInUnits = [&](double peakCd) {
    if (data.units != DiagramUnits::CandelaPerKlm) return std::string();
    return " (" + SheetQuantity(peakCd * data.unitScale, UnitName(data.units)) + ")";
  };
  if (data.file) {
    const FileFigures& f = data.file->figures;
    first = "Flux " + SheetQuantity(f.fluxLm, "lm") + ": downward " + SheetQuantity(f.downwardFluxLm, "lm") +
            share(f.downwardFluxLm, f.fluxLm) + ", upward " + SheetQuantity(f.upwardFluxLm, "lm") +
            share(f.upwardFluxLm, f.fluxLm);
    // LOR is appended only when finite.
    if (std::isfinite(f.lor)) first += "; LOR " + SheetQuantity(100 * f.lor, "%");
    second = "Peak " + SheetQuantity(f.peakCd, "cd") + peakInUnits(f.peakCd) + " at C " +
             SheetNumber(f.peakCDeg) + degree + ", \u03B3 " + SheetNumber(f.peakGammaDeg) + degree + "; " +
             cones(f.beamAngleDeg, f.fieldAngleDeg) + " (mean plane)";
  } else {
    const PhotometricFigures& f = data.figures;
    first = "Flux " + SheetQuantity(f.fluxLm, "lm") + ", all of it downward (0..90" + degree + ")";
    // A curve's peak carries a single angle, not a C plane and gamma.
    second = "Peak " + SheetQuantity(f.peakCd, "cd") + peakInUnits(f.peakCd) + " at " +
             WholeAngleText(f.peakAngleDeg) + "; " + cones(f.beamAngleDeg, f.fieldAngleDeg);
  }
  painter.drawText(QRectF(20, 30, 500, 20), Qt::AlignLeft | Qt::AlignVCenter, Q(first));
  painter.drawText(QRectF(20, 52, 500, 20), Qt::AlignLeft | Qt::AlignVCenter, Q(second));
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
  // The figures panel sits beside the zonal or log panel, at the cone diagram's x offset.
  PaintFigures(painter, QRectF(QPointF(530, 345), kFiguresSize), data);
}
