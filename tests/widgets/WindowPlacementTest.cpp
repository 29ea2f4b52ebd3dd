// A window opened from the main window goes beside it, not over it.

#include <gtest/gtest.h>

#include <QRect>

#include "shell/WindowPlacement.h"

namespace {

TEST(WindowPlacement, BesideTheOwnerOnTheSideWithRoom) {
  const QRect screen(0, 0, 1920, 1080);
  struct Case {
    QRect owner;
    QSize size;
    QPoint expected;
  };
  for (const Case& x : {
           // Room on the left: 1000 - 8 - 672 = 320.
           Case{{1000, 100, 837, 560}, {672, 507}, {320, 100}},
           // None on the left: right of the owner's last column, 8 apart (100 + 837 + 8).
           Case{{100, 100, 837, 560}, {672, 507}, {945, 100}},
           // Room on neither side: as far right as the screen holds it.
           Case{{500, 100, 837, 560}, {900, 507}, {1020, 100}},
           // Too low for its height: raised to end on the screen's last row.
           Case{{1000, 800, 837, 560}, {672, 507}, {320, 573}},
       }) {
    EXPECT_EQ(BesidePlacement(x.owner, x.size, screen), x.expected) << x.owner.x() << "," << x.owner.y();
  }
  const QRect placed(BesidePlacement({1000, 100, 837, 560}, {672, 507}, screen), QSize(672, 507));
  EXPECT_FALSE(placed.intersects(QRect(1000, 100, 837, 560)));
}

}  // namespace
