#pragma once
// Where the labels of a drawing already stand, and the lines they must keep
// clear of: a label is placed only where it covers neither.

#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class LabelRoom {
 public:
  void Take(const QRectF& box) { taken_.push_back(box); }
  void AvoidLine(const QPolygonF& line) { lines_.push_back(line); }
  // Covers no label taken and no point of the lines (each segment sampled
  // every 2 units).
  bool Free(const QRectF& box) const;

 private:
  std::vector<QRectF> taken_;
  std::vector<QPolygonF> lines_;
};

// The box that `text` takes in `font` drawn from `anchor`: starting there
// (or centred on it), vertically centred on it.
QRectF TextBox(const QFont& font, const QString& text, QPointF anchor, bool centred);
