// A window opened from the main window goes beside it, not over it.

#include <gtest/gtest.h>

#include <QAction>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "shell/DiagramsWindow.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/RoomForm.h"
#include "shell/ShapeWindow.h"
#include "shell/ValueTable.h"
#include "shell/WindowPlacement.h"
#include "support/FormFixture.h"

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

// The windows opened from the main window's menu: each placed beside it by
// the rule above the first time it opens.
class OpenedBesideTest : public MainWindowTest {};

TEST_F(OpenedBesideTest, TheValuesShapeRoomAndDiagramsWindowsGoBesideTheMainWindow) {
  const QRect screen = form->screen()->availableGeometry();
  ASSERT_EQ(screen, QRect(0, 0, 800, 800)) << "the headless screen the cases are worked out for";
  // The main window far right (most of it off the screen), 20 below the top:
  // room on its left for a narrow window; each of them is less tall than
  // the screen below 20.
  form->move(750, 20);
  const QRect main = form->frameGeometry();
  ASSERT_EQ(main.topLeft(), QPoint(750, 20));
  form->EditorActions->Entry(kValuesCaption)->trigger();
  form->EditorActions->Entry(kDiagramsEntryCaption)->trigger();
  form->EditorActions->Entry(kShapeEntryCaption)->trigger();
  form->EditorActions->Entry(kRoomEntryCaption)->trigger();
  QWidget* values = form->Commands->Table();
  QWidget* diagrams = form->Commands->DiagramsWindow;
  QWidget* shape = form->Commands->ShapeWindow;
  QWidget* room = form->Commands->RoomForm;
  ASSERT_TRUE(values && diagrams && shape && room);
  for (const QWidget* window : {values, diagrams, shape, room}) ASSERT_LE(window->height(), 780) << window->windowTitle().toStdString();
  const struct {
    const char* name;
    QWidget* window;
    QPoint expected;
    bool clearOfTheMainWindow;
  } cases[] = {
      // Its frame left of the main window's, 8 apart, level with its top.
      {"Values", values, {750 - 8 - values->frameGeometry().width(), 20}, true},
      // Left of it, level with its top.
      {"Shape", shape, {750 - 8 - shape->frameGeometry().width(), 20}, true},
      {"Room", room, {750 - 8 - room->frameGeometry().width(), 20}, true},
      // Wider than the room on either side: as far right as the screen holds
      // it, at the screen's left edge when it is wider than the screen.
      {"Diagrams", diagrams, {std::max(0, 800 - diagrams->frameGeometry().width()), 20}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.window->frameGeometry().topLeft(), c.expected) << c.name;
    EXPECT_EQ(!c.window->frameGeometry().intersects(main), c.clearOfTheMainWindow) << c.name;
  }
  form->Commands->ShapeWindow->reject();
}

}  // namespace
