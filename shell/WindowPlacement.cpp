#include "shell/WindowPlacement.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>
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

void PlaceBeside(QWidget& window, const QWidget& owner) {
  if (const QScreen* screen = owner.screen()) {
    // The size the window will show at: polished, its layout grows it to
    // its contents' least size. Its frame, not yet made before it is first
    // shown, is taken as wide as the owner's.
    window.ensurePolished();
    if (QLayout* layout = window.layout()) layout->activate();
    const QSize frame = window.size() + (owner.frameGeometry().size() - owner.size());
    window.move(BesidePlacement(owner.frameGeometry(), frame, screen->availableGeometry()));
  }
}

void ShowBesideParent(QWidget& window, bool& placed) {
  if (!placed && window.parentWidget() != nullptr) {
    PlaceBeside(window, *window.parentWidget());
    placed = true;
  }
  window.show();
  window.raise();
  window.activateWindow();
}
