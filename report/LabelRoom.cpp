#include "report/LabelRoom.h"

#include <QFontMetricsF>
#include <cmath>

bool LabelRoom::Free(const QRectF& box) const {
  for (const QRectF& taken : taken_)
    if (taken.intersects(box)) return false;
  for (const QPolygonF& line : lines_) {
    for (qsizetype i = 1; i < line.size(); ++i) {
      const QPointF a = line[i - 1], b = line[i];
      const int steps = 1 + static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) / 2);
      for (int k = 0; k <= steps; ++k) {
        if (box.contains(a + (b - a) * (static_cast<double>(k) / steps))) return false;
      }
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
