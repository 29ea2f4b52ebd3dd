/*
 * Paints the tables page and two pictures that both pages use: the file's zonal lumen table and
 * the floor illuminance plot. PaintTablesPage stacks its parts on a running y. Each helper takes
 * the y to start at and returns the y it reached. The left column holds the flux figures, then the
 * luminance, and the right column holds the zonal table. The coefficient table starts below the
 * lower of the two columns, and the floor picture fills what remains down to the footer. Pictures
 * drawn in their own logical units go through Fitted, which maps them into a box and restores the
 * painter when it goes out of scope.
 */
#include "report/TablesPage.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "datasheet/DatasheetText.h"
#include "model/PhotometryText.h"
#include "model/SheetNumbers.h"
#include "report/DiagramStyle.h"
#include "report/LabelRoom.h"
#include "report/PageText.h"
#include "report/Report.h"

namespace {

// The same 150-unit margin as the first page's layout in page units, giving a 1800-wide content
// area.
constexpr double kMargin = 150;
const QColor kGrid(176, 176, 176);
const QColor kRule(120, 120, 120);

// A share 0..1 as a percentage with one decimal, "n/a" when not finite.
std::string Percent(double share, int decimals = 1) {
  // For example, a share of 0.456 prints as "45.6 %". A non-finite share prints kNotAvailable
  // without the percent sign.
  return std::isfinite(share) ? DatasheetNumber(100 * share, decimals) + " %" : std::string(kNotAvailable);
}

std::string Fixed(double value, int decimals, const char* unit = "") {
  if (!std::isfinite(value)) return kNotAvailable;
  std::string text = DatasheetNumber(value, decimals);
  // The unit and its separating space are added only when a unit is given.
  if (*unit != '\0') text += std::string(" ") + unit;
  return text;
}

// Lumens as tables print them: whole from 100 up ("5 301 lm"), else with
// three significant digits ("6.28 lm"); likewise lm/W from 10 up.
std::string Whole(double value, double from, const char* unit) {
  // A non-finite value still carries its unit after kNotAvailable.
  if (!std::isfinite(value)) return std::string(kNotAvailable) + " " + unit;
  // The threshold applies to the absolute value, so -250 lm is also printed whole.
  return (std::fabs(value) >= from ? DatasheetNumber(value, 0) : SheetNumber(value)) + " " + unit;
}

// Saves the painter and maps `logical` units into `box`, alike both ways.
class Fitted {
 public:
  // The picture is scaled alike both ways and centred in the box. Mapping 520 x 540 into 1040 x
  // 2000 gives scale 2: the picture is 1040 x 1080, with 460 left empty above and below.
  Fitted(QPainter& painter, const QRectF& box, const QSizeF& logical) : painter_(painter) {
    painter_.save();
    const double scale = std::min(box.width() / logical.width(), box.height() / logical.height());
    // The painter moves to the box's centre, scales, then moves back by half the logical size, so
    // the logical centre lands on the box's centre.
    painter_.translate(box.center());
    painter_.scale(scale, scale);
    painter_.translate(-logical.width() / 2, -logical.height() / 2);
  }
  // Restoring in the destructor means callers must keep the object alive for all of their drawing;
  // both callers declare it first.
  ~Fitted() { painter_.restore(); }
  // Copying is disabled so that the one save is matched by exactly one restore.
  Fitted(const Fitted&) = delete;
  Fitted& operator=(const Fitted&) = delete;

 private:
  QPainter& painter_;
};

// A heading in page units.
void Heading(QPainter& painter, double x, double y, double width, const QString& text) {
  painter.setFont(FontOfSize(36, true));
  painter.setPen(Qt::black);
  painter.drawText(QRectF(x, y, width, 50), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Rows of label and value, `rowHeight` apart, from (x, y).
double Pairs(QPainter& painter, double x, double y, double width,
             const std::vector<std::pair<std::string, std::string>>& rows) {
  // Each row is 42 units tall, with the label left-aligned in the first 55 % and the value
  // right-aligned in the remaining 45 %. The returned y lies just under the last row.
  const double rowHeight = 42;
  for (const auto& [label, value] : rows) {
    painter.setFont(FontOfSize(29));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(x, y, width * 0.55, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, Q(label));
    painter.drawText(QRectF(x + width * 0.55, y, width * 0.45, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                     Q(value));
    y += rowHeight;
  }
  return y;
}

}  // namespace

// Drawn in kFileZonalSize's logical units: a title, a bold header row, then one row per zone, each
// row 22 below the last.
void PaintFileZonalTable(QPainter& painter, const QRectF& box, const DatasheetTables& tables) {
  const Fitted fitted(painter, box, kFileZonalSize);
  painter.setPen(Qt::black);
  painter.setFont(FontOfSize(16, true));
  painter.drawText(QRectF(8, 2, 504, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zonal lumens"));
  const double columns[] = {10, 100, 200, 310, 420};
  const double widths[] = {90, 90, 100, 100, 95};
  const double rowHeight = 22;
  double y = 30;
  // The cells use fixed x positions and widths. The first cell is left-aligned and the rest
  // right-aligned, and each call moves y down one row.
  const auto row = [&](const std::array<std::string, 5>& cells) {
    for (int c = 0; c < 5; ++c) {
      painter.drawText(QRectF(columns[c], y, widths[c], rowHeight),
                       (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, Q(cells[static_cast<std::size_t>(c)]));
    }
    y += rowHeight;
  };
  painter.setFont(FontOfSize(12, true));
  row({"zone", "flux", "0 to zone", "of luminaire", "of lamps"});
  painter.setFont(FontOfSize(12));
  for (const ZonalLumensRow& z : tables.zonalLumens) {
    // A zone from 0 to 10 is labelled "0–10" followed by the degree sign. The cumulative shares go
    // in the last two columns.
    row({DatasheetNumber(z.fromDeg, 0) + "\u2013" + DatasheetNumber(z.toDeg, 0) + kDegreeSign,
         Whole(z.lm, 100, "lm"), Whole(z.cumulativeLm, 100, "lm"),
         Percent(z.cumulativeShareOfLuminaire), Percent(z.cumulativeShareOfLamps)});
  }
}

void PaintFloorIlluminance(QPainter& painter, const QRectF& box, const FloorIlluminance& floor) {
  const Fitted fitted(painter, box, kFloorSize);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::black);
  painter.setFont(FontOfSize(16, true));
  const QString title = QStringLiteral("Illuminance on the floor (lx), h = ") + Q(SheetNumber(floor.heightM)) +
                        QStringLiteral(" m");
  painter.drawText(QRectF(8, 2, 504, 24), Qt::AlignLeft | Qt::AlignVCenter, title);
  const QRectF square(60, 40, 440, 440);
  // The square of +-2.5 h, whatever the lines hold.
  const double half = floor.heightM > 0 && std::isfinite(floor.heightM) ? 2.5 * floor.heightM : 1;
  // Metres map onto the 440-unit square, with y flipped so that positive values go up. With h =
  // 2.5, x = 2.5 gives (2.5 + 6.25) / 12.5 = 0.7 of the width, which is 60 + 308 = 368.
  const auto at = [&](const FloorPoint& p) {
    return QPointF(square.left() + (p.x + half) / (2 * half) * square.width(),
                   square.bottom() - (p.y + half) / (2 * half) * square.height());
  };
  // The grid every h, labelled in metres.
  painter.setFont(FontOfSize(11));
  // Five grid lines each way, at -2h, -h, 0, h and 2h. One point at (metres, metres) gives both
  // the vertical line's x and the horizontal line's y.
  for (int k = -2; k <= 2; ++k) {
    const double metres = k * floor.heightM;
    const QPointF p = at({metres, metres});
    painter.setPen(QPen(kGrid, 0.8));
    painter.drawLine(QPointF(p.x(), square.top()), QPointF(p.x(), square.bottom()));
    painter.drawLine(QPointF(square.left(), p.y()), QPointF(square.right(), p.y()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(p.x() - 30, square.bottom() + 3, 60, 14), Qt::AlignCenter, Q(SheetNumber(metres)));
    painter.drawText(QRectF(square.left() - 56, p.y() - 7, 52, 14), Qt::AlignRight | Qt::AlignVCenter,
                     Q(SheetNumber(metres)));
  }
  painter.drawText(QRectF(square.left(), square.bottom() + 18, square.width(), 14), Qt::AlignCenter,
                   QStringLiteral("m along C0"));
  painter.save();
  // The C90 axis title is drawn rotated a quarter turn, centred on the square's left edge.
  painter.translate(square.left() - 56, square.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-60, -16, 120, 14), Qt::AlignCenter, QStringLiteral("m along C90"));
  painter.restore();
  painter.setPen(QPen(Qt::black, 0.8));
  painter.drawRect(square);

  // The lines, then their labels where they find room.
  painter.save();
  // The clip keeps the lines inside the square. The surrounding save and restore remove it before
  // the labels, which are checked against the square separately.
  painter.setClipRect(square);
  std::vector<QPolygonF> lines;
  for (const IsoluxLine& line : floor.isolux) {
    QPolygonF drawn;
    for (const FloorPoint& p : line.points) drawn << at(p);
    // Polygons are kept in the same order as floor.isolux, so lines[i] belongs to isolux[i] in the
    // labelling loop.
    lines.push_back(drawn);
    painter.setPen(QPen(QColor(0, 70, 190), 1.4));
    painter.drawPolyline(drawn);
  }
  painter.restore();
  LabelRoom room;
  const QFont labelFont = FontOfSize(11);
  painter.setFont(labelFont);
  for (std::size_t i = 0; i < floor.isolux.size(); ++i) {
    const QPolygonF& line = lines[i];
    if (line.isEmpty()) continue;
    const QString text = Q(SheetNumber(floor.isolux[i].lux));
    for (int tries = 0; tries < 16; ++tries) {
      // Up to 16 points are tried along the line with integer arithmetic. For 40 points the tries
      // fall at indices 2, 15, 27, 0 and so on. A line with no spot inside the square that is free
      // of earlier labels is left unlabelled.
      const qsizetype index = (line.size() * (tries * 5 + 1) / 16) % line.size();
      const QRectF textBox = TextBox(labelFont, text, line[index], true);
      if (!square.contains(textBox) || !room.Free(textBox)) continue;
      room.Take(textBox);
      // The white fill blanks the line under the label so the figure stays readable.
      painter.fillRect(textBox, Qt::white);
      painter.setPen(QColor(0, 50, 140));
      painter.drawText(textBox, Qt::AlignCenter, text);
      break;
    }
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  // A dot marks the point straight below the luminaire, the origin of the floor coordinates.
  painter.drawEllipse(at({0, 0}), 2.5, 2.5);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(FontOfSize(12));
  painter.drawText(QRectF(20, 510, 500, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Straight below: ") + Q(SheetQuantity(floor.nadirLux, "lx")) +
                       QStringLiteral("; lines at 1-2-5 steps; direct light only, E = I cos\u00B3\u03B3 / h\u00B2"));
}

namespace {

// "Tables" and what they are of.
void PaintTablesTitle(QPainter& painter, double width, const LuminaireInfo& shown, const DiagramData& data) {
  painter.setPen(Qt::black);
  painter.setFont(FontOfSize(64, true));
  painter.drawText(QRectF(kMargin, kMargin, width, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tables"));
  painter.setFont(FontOfSize(30));
  painter.setPen(QColor(70, 70, 70));
  painter.drawText(QRectF(kMargin, kMargin + 84, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   Q(FieldText(shown.luminaire, kDefaultLuminaire) + "; " + OriginText(data)));
}

// The flux, efficacy, LOR, flux code and spacing criterion under their
// heading at `y`; returns the height reached.
double PaintFluxFigures(QPainter& painter, double y, double column, const DatasheetTables& tables) {
  Heading(painter, kMargin, y, column, QStringLiteral("Flux and efficacy"));
  const auto& code = tables.cieFluxCode;
  std::string cie;
  // The flux code's numbers are joined by single spaces, so {45, 78, 95, 100, 100} prints as "45
  // 78 95 100 100".
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (i > 0) cie += ' ';
    cie += std::to_string(code[i]);
  }
  // A non-finite lamp flux reads "absolute photometry", and watts that are not positive read "not
  // given". Efficacy is printed whole from 10 lm/W up. The returned y lies under the last of the
  // eleven rows.
  return Pairs(painter, kMargin, y + 56, column,
               {{"Luminaire flux", Whole(tables.fluxLm, 100, "lm")},
                {"Downward, upward", Whole(tables.downwardFluxLm, 100, "lm") + ", " +
                                         Whole(tables.upwardFluxLm, 100, "lm")},
                {"Lamp flux", std::isfinite(tables.lampFluxLm) ? Whole(tables.lampFluxLm, 100, "lm")
                                                                : std::string("absolute photometry")},
                {"Input watts", tables.inputWatts > 0 ? SheetQuantity(tables.inputWatts, "W") : "not given"},
                {"Efficacy", std::isfinite(tables.efficacyLmPerW) ? Whole(tables.efficacyLmPerW, 10, "lm/W")
                                                                  : std::string("not given")},
                {"LOR, DLOR, ULOR", Percent(tables.lor) + ", " + Percent(tables.dlor) + ", " +
                                        Percent(tables.ulor)},
                {"CIE flux code", cie},
                {"Spacing criterion C0, C90", Fixed(tables.spacing.c0, 2) + ", " + Fixed(tables.spacing.c90, 2)},
                {"Spacing criterion, diagonal", Fixed(tables.spacing.diagonal, 2)}});
}

// The luminance at the table's γ in C0 and C90 under its heading at `y`;
// returns the height reached.
double PaintLuminanceTable(QPainter& painter, double y, double column, const DatasheetTables& tables) {
  Heading(painter, kMargin, y, column, QStringLiteral("Luminance (cd/m\u00B2)"));
  y += 56;
  painter.setFont(FontOfSize(29, true));
  // γ is left-aligned in the first 40 % of the column, and C0 and C90 are right-aligned in 30 %
  // each.
  const double cells[] = {kMargin, kMargin + column * 0.4, kMargin + column * 0.7};
  const auto luminanceRow = [&](const QString& a, const QString& b, const QString& c) {
    painter.drawText(QRectF(cells[0], y, column * 0.4, 42), Qt::AlignLeft | Qt::AlignVCenter, a);
    painter.drawText(QRectF(cells[1], y, column * 0.3, 42), Qt::AlignRight | Qt::AlignVCenter, b);
    painter.drawText(QRectF(cells[2], y, column * 0.3, 42), Qt::AlignRight | Qt::AlignVCenter, c);
    y += 42;
  };
  luminanceRow(QStringLiteral("\u03B3"), QStringLiteral("C0"), QStringLiteral("C90"));
  painter.setFont(FontOfSize(29));
  // Without luminance data, a single line replaces every row of the table.
  if (!tables.luminance.given) {
    painter.drawText(QRectF(kMargin, y, column, 42), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("not given: the file gives no luminous opening"));
    y += 42;
  } else {
    // One row per angle in kGammaDeg; c0 and c90 are read at the same index.
    for (std::size_t i = 0; i < LuminanceTable::kGammaDeg.size(); ++i) {
      luminanceRow(Q(DatasheetNumber(LuminanceTable::kGammaDeg[i], 0) + kDegreeSign),
                   Q(Fixed(tables.luminance.c0[i], 0)), Q(Fixed(tables.luminance.c90[i], 0)));
    }
  }
  return y;
}

// The coefficients of utilisation across the page under their heading at
// `y`; returns the height reached.
double PaintCuTable(QPainter& painter, double y, double width, const DatasheetTables& tables) {
  Heading(painter, kMargin, y, width,
          QStringLiteral("Coefficients of utilisation (%), zonal cavity method, floor cavity 20 %"));
  y += 56;
  // The row labels take 200 units, and the rest is split evenly: with a width of 1800, each column
  // is 1600 / kColumns.
  const double first = 200;
  const double cell = (width - first) / static_cast<double>(CuTable::kColumns);
  painter.setFont(FontOfSize(26, true));
  painter.drawText(QRectF(kMargin, y, first, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ceiling"));
  painter.drawText(QRectF(kMargin, y + 38, first, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("wall / RCR"));
  for (std::size_t c = 0; c < CuTable::kColumns; ++c) {
    const double x = kMargin + first + cell * static_cast<double>(c);
    // A ceiling reflectance is printed only where it differs from the previous column's, so a run
    // of equal ceilings shows once over its first column.
    if (c == 0 || CuTable::kCeilingPercent[c] != CuTable::kCeilingPercent[c - 1]) {
      painter.drawText(QRectF(x, y, cell, 38), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(CuTable::kCeilingPercent[c]));
    }
    painter.drawText(QRectF(x, y + 38, cell, 38), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(CuTable::kWallPercent[c]));
  }
  // The two header rows take 76 units; four more set the rule just below them.
  y += 80;
  painter.setPen(QPen(kRule, 2));
  painter.drawLine(QPointF(kMargin, y), QPointF(kMargin + width, y));
  painter.setPen(Qt::black);
  painter.setFont(FontOfSize(26));
  for (std::size_t r = 0; r < CuTable::kRows; ++r) {
    // The row label is the row's index r, counting from 0.
    painter.drawText(QRectF(kMargin, y, first, 36), Qt::AlignLeft | Qt::AlignVCenter, QString::number(r));
    for (std::size_t c = 0; c < CuTable::kColumns; ++c) {
      painter.drawText(QRectF(kMargin + first + cell * static_cast<double>(c), y, cell, 36),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(tables.cu.values[r][c]));
    }
    y += 36;
  }
  return y;
}

// The floor's illuminance from `y` to the foot of the page, and beside it
// how the tables were made.
void PaintFloorWithNote(QPainter& painter, double y, double width, const FloorIlluminance& floor) {
  // The picture runs from y to 2760, above the footer. Its width is the height times kFloorSize's
  // aspect ratio, capped at the full width, and the note takes what is left to the right, 40 units
  // further on.
  const double bottom = kReportPageSize.height() - kMargin - 60;
  const double height = bottom - y;
  const double pictureWidth = std::min(width, height * kFloorSize.width() / kFloorSize.height());
  PaintFloorIlluminance(painter, QRectF(kMargin, y, pictureWidth, height), floor);
  const double noteX = kMargin + pictureWidth + 40;
  painter.setFont(FontOfSize(26));
  painter.setPen(QColor(60, 60, 60));
  painter.drawText(QRectF(noteX, y + 60, kMargin + width - noteX, height - 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Zonal lumens and LOR from the whole table, linear between the file's angles. "
                                  "Coefficients of utilisation by the IES zonal cavity method, in percent of the "
                                  "lamps' flux (of the luminaire's own flux for absolute photometry). Spacing "
                                  "criterion by the IES definition. Luminance over the luminous opening's projected "
                                  "area. The floor: one luminaire, direct light only."));
}

}  // namespace

// The left column runs 860 wide from 150 and the right one from 150 + 860 + 80 = 1090. Each part
// starts 30 below the one it follows.
void PaintTablesPage(QPainter& painter, const LuminaireInfo& shown, const DiagramData& data,
                     const PhotometricData& subject, const DatasheetTables& tables, const FloorIlluminance& floor) {
  (void)subject;
  const double width = kReportPageSize.width() - 2 * kMargin;
  PaintTablesTitle(painter, width, shown, data);
  // The figures and, below them, the luminance on the left; the zonal
  // lumens on the right, with their own title.
  const double column = (width - 80) / 2;
  const double right = kMargin + column + 80;
  double y = kMargin + 150;
  // The flux figures return their bottom, and the luminance table starts 30 below that.
  const double leftY = PaintLuminanceTable(painter, PaintFluxFigures(painter, y, column, tables) + 30, column, tables);
  PaintFileZonalTable(painter, QRectF(right, y, column, column * kFileZonalSize.height() / kFileZonalSize.width()),
                      tables);
  // The coefficient table starts 30 below whichever column ends lower, so neither column can
  // overlap it.
  y = std::max(leftY, y + column * kFileZonalSize.height() / kFileZonalSize.width()) + 30;
  y = PaintCuTable(painter, y, width, tables) + 30;
  PaintFloorWithNote(painter, y, width, floor);
}
