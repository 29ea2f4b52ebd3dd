#pragma once
// What every diagram is drawn with: its colours, fonts, title, the fit of
// its logical box into the painter's box, and centred text.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string>

inline const QColor kCurveColor(200, 0, 0);
inline const QColor kBeamColor(0, 80, 200);
inline const QColor kFieldColor(0, 128, 64);
inline const QColor kGridColor(176, 176, 176);
inline const QColor kTextColor(0, 0, 0);
// The two sections' colours (C0–C180, C90–C270), in turn.
inline const QColor kSectionColors[] = {QColor(200, 0, 0), QColor(0, 70, 190)};

// The page's text of `text` (UTF-8).
QString Q(const std::string& text);

// Liberation Sans (a sans serif where it is missing) of `pixels`.
QFont FontOfSize(int pixels, bool bold = false);

// Saves the painter's state and maps a box of `logical` units into `box`,
// alike in both directions and centred, antialiased; restores on
// destruction.
class FittedBox {
 public:
  FittedBox(QPainter& painter, const QRectF& box, const QSizeF& logical);
  ~FittedBox();
  FittedBox(const FittedBox&) = delete;
  FittedBox& operator=(const FittedBox&) = delete;

 private:
  QPainter& painter_;
};

// The diagram's title at its top left, bold, in the text colour.
void Title(QPainter& painter, const QString& text);

// `value` as a datasheet prints it, followed by `unit`.
QString Text(double value, const char* unit);

// `text` centred in `box` with the painter's pen and font.
void DrawTextIn(QPainter& painter, const QRectF& box, const QString& text);
