#include "report/LabelRoom.h"

#include <QFontMetricsF>
#include <cmath>
#include <utility>

void LabelRoom::AvoidLine(const QPolygonF& line) {
  Samples samples{line.boundingRect(), {}};
  if (!line.isEmpty()) samples.points.push_back(line.front());
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QPointF a = line[i - 1], b = line[i];
    const int steps = 1 + static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) / 2);
    for (int k = 1; k <= steps; ++k) samples.points.push_back(a + (b - a) * (static_cast<double>(k) / steps));
  }
  lines_.push_back(std::move(samples));
}

bool LabelRoom::Free(const QRectF& box) const {
  for (const QRectF& taken : taken_)
    if (taken.intersects(box)) return false;
  for (const Samples& line : lines_) {
    if (!line.bounds.adjusted(-1, -1, 1, 1).intersects(box)) continue;
    for (const QPointF& p : line.points) {
      if (p.x() >= box.left() && p.x() <= box.right() && p.y() >= box.top() && p.y() <= box.bottom()) return false;
    }
  }
  return true;
}

QRectF TextBox(const QFont& font, const QString& text, QPointF anchor, bool centred) {
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text) + 2;
  const double height = metrics.height();
  const double left = centred ? anchor.x() - width / 2 : anchor.x();
  return QRectF(left, anchor.y() - height / 2, width, height);
}
