#pragma once
// Where a window opened from the main window goes so that it does not
// cover it: beside it, top edges level, on whichever side the screen has
// room for it.

#include <QPoint>
#include <QRect>
#include <QSize>

inline constexpr int kBesideGap = 8;

// The top-left corner for a window of `size` beside `owner` (its frame) on
// `screen`: to its left where the screen holds it there, else to its right,
// else as far right as the screen allows; at owner's top, kept on the
// screen vertically where it fits.
QPoint BesidePlacement(const QRect& owner, const QSize& size, const QRect& screen);

class QWidget;

// Moves `window` (a top-level window not shown yet) where BesidePlacement
// puts its frame beside `owner` on the part of owner's screen that windows
// may take; nothing where owner has no screen.
void PlaceBeside(QWidget& window, const QWidget& owner);

// Shows `window` (a top-level window of its parent's) in front and active:
// beside its parent (PlaceBeside) the first time, while `placed` is false,
// which it then sets; after that where the user left it.
void ShowBesideParent(QWidget& window, bool& placed);
