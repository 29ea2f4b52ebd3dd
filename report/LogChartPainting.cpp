// The log charts: the window's chart redrawn at any scale, and the fitted
// chart of a file's planes or of the curve over the decades its values
// reach.

#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/LogDecades.h"
#include "model/PhotometryText.h"
#include "model/SheetNumbers.h"
#include "model/WindowLayout.h"
#include "report/DiagramPainting.h"
#include "report/DiagramStyle.h"
#include "report/LabelRoom.h"

namespace {

// One line of the fitted chart: a plane of the file, or the curve, in the
// drawn unit.
struct Plane {
  QString label;
  QColor color;
  Qt::PenStyle style;
  std::vector<double> gamma;
  std::vector<double> values;
};

// A measured file's sections, each as its right and (of two sections) left
// half-plane; else the curve over 0..90 degrees. Values in the drawn unit.
std::vector<Plane> PlanesOf(const DiagramData& data) {
  std::vector<Plane> planes;
  if (data.file) {
    const std::vector<double>& gamma = data.file->data->vertical;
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
  for (Plane& plane : planes)
    for (double& v : plane.values) v *= data.unitScale;
  return planes;
}

// The fitted chart's frame and scales.
struct FittedFrame {
  QRectF frame;
  DecadeRange decades;
  double lastGamma;
  double PerDecade() const { return frame.height() / (decades.high - decades.low); }
  double Column(double gamma) const { return frame.left() + frame.width() * gamma / lastGamma; }
  // Values that are not positive or not finite below the frame; values far
  // outside it held a little beyond it.
  double Row(double value) const {
    if (!(value > 0) || !std::isfinite(value)) return frame.bottom() + 40;
    return std::clamp(frame.bottom() - (std::log10(value) - decades.low) * PerDecade(), -1e4, 1e4);
  }
};

// The γ columns with their angles and the decades' rows with their values,
// then the frame.
void PaintFittedGrid(QPainter& painter, const FittedFrame& fit) {
  const QRectF& frame = fit.frame;
  painter.setFont(FontOfSize(11));
  painter.setPen(QPen(kGridColor, 0.8));
  const int step = fit.lastGamma > 90 ? 20 : 10;
  for (int g = 0; g <= fit.lastGamma; g += step) {
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(QPointF(fit.Column(g), frame.top()), QPointF(fit.Column(g), frame.bottom()));
    painter.setPen(kTextColor);
    painter.drawText(QRectF(fit.Column(g) - 20, frame.bottom() + 8, 40, 14), Qt::AlignCenter,
                     Q(WholeAngleText(g)));
  }
  painter.drawText(QRectF(frame.left(), frame.bottom() + 24, frame.width(), 14), Qt::AlignCenter,
                   QStringLiteral("\u03B3, from straight down"));
  for (int n = fit.decades.low; n <= fit.decades.high; ++n) {
    const double y = frame.bottom() - (n - fit.decades.low) * fit.PerDecade();
    painter.setPen(QPen(kGridColor, 0.8));
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    painter.setPen(kTextColor);
    painter.drawText(QRectF(frame.left() - 66, y - 7, 62, 14), Qt::AlignRight | Qt::AlignVCenter,
                     Q(SheetNumber(std::pow(10.0, n))));
  }
  painter.setPen(QPen(kTextColor, 0.8));
  painter.drawRect(frame);
}

// The legend above the frame, right-aligned after the title; none for one
// line.
void PaintPlaneLegend(QPainter& painter, const std::vector<Plane>& planes) {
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
}

// Each plane up to the last γ of the chart, clipped to the frame.
void PaintPlanes(QPainter& painter, const FittedFrame& fit, const std::vector<Plane>& planes) {
  painter.save();
  painter.setClipRect(fit.frame);
  painter.setBrush(Qt::NoBrush);
  for (const Plane& plane : planes) {
    QPolygonF line;
    for (std::size_t v = 0; v < plane.gamma.size() && v < plane.values.size(); ++v) {
      if (plane.gamma[v] > fit.lastGamma) break;
      line << QPointF(fit.Column(plane.gamma[v]), fit.Row(plane.values[v]));
    }
    painter.setPen(QPen(plane.color, 1.6, plane.style, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
  }
  painter.restore();
}

}  // namespace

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
  const std::vector<Plane> planes = PlanesOf(data);
  std::vector<double> all;
  for (const Plane& plane : planes) all.insert(all.end(), plane.values.begin(), plane.values.end());
  const double lastGamma = data.file && data.polar.fullCircle ? 180 : 90;
  const FittedFrame fit{QRectF(70, 40, 420, 340), FittedDecades(all), lastGamma};
  PaintFittedGrid(painter, fit);
  PaintPlaneLegend(painter, planes);
  PaintPlanes(painter, fit, planes);
}
