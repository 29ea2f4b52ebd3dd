#include "report/DiagramStyle.h"

#include <algorithm>

#include "model/SheetNumbers.h"
#include "report/PageText.h"

QString Q(const std::string& text) { return PageText(text); }

QFont FontOfSize(int pixels, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

FittedBox::FittedBox(QPainter& painter, const QRectF& box, const QSizeF& logical) : painter_(painter) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  const double scale = std::min(box.width() / logical.width(), box.height() / logical.height());
  painter_.translate(box.center());
  painter_.scale(scale, scale);
  painter_.translate(-logical.width() / 2, -logical.height() / 2);
}

FittedBox::~FittedBox() { painter_.restore(); }

void Title(QPainter& painter, const QString& text) {
  painter.setFont(FontOfSize(16, true));
  painter.setPen(kTextColor);
  painter.drawText(QRectF(8, 2, 504, 24), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QString Text(double value, const char* unit) { return Q(SheetNumber(value)) + QString::fromUtf8(unit); }

void DrawTextIn(QPainter& painter, const QRectF& box, const QString& text) {
  painter.drawText(box, Qt::AlignCenter, text);
}
