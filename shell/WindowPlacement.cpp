#include "shell/WindowPlacement.h"

#include <algorithm>

QPoint BesidePlacement(const QRect& owner, const QSize& size, const QRect& screen) {
  const int leftX = owner.left() - kBesideGap - size.width();
  const int rightX = owner.right() + 1 + kBesideGap;
  int x = leftX;
  if (leftX < screen.left()) {
    x = rightX + size.width() - 1 <= screen.right() ? rightX : std::max(screen.left(), screen.right() + 1 - size.width());
  }
  int y = owner.top();
  if (y + size.height() - 1 > screen.bottom()) y = std::max(screen.top(), screen.bottom() + 1 - size.height());
  return {x, std::max(y, screen.top())};
}
