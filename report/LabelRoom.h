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
  // The line's points, each segment sampled every 2 units, kept with their
  // bounds (sampled once here, not at every question).
  void AvoidLine(const QPolygonF& line);
  // Covers no label taken and no sampled point of the lines.
  bool Free(const QRectF& box) const;

 private:
  struct Samples {
    QRectF bounds;
    std::vector<QPointF> points;
  };
  std::vector<QRectF> taken_;
  std::vector<Samples> lines_;
};

// The box that `text` takes in `font` drawn from `anchor`: starting there
// (or centred on it), vertically centred on it.
QRectF TextBox(const QFont& font, const QString& text, QPointF anchor, bool centred);
