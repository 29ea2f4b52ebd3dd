#include <gtest/gtest.h>

#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "model/LightModel.h"
#include "render/Preview.h"
#include "platform/InOutError.h"
#include "shell/Application.h"
#include "shell/Unit1.h"
#include "support/FormFixture.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000u;

using FormTest = MainWindowTest;

TEST_F(FormTest, WindowHasItsFixedLayout) {
  EXPECT_EQ(form->windowTitle().toStdString(), "Wexlow IES ______Quorrim_______");
  EXPECT_EQ(form->size(), QSize(821, 521));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  struct ButtonCase {
    QPushButton* button;
    const char* caption;
    QRect geometry;
  };
  const ButtonCase buttons[] = {{form->Button1, "Save", {8, 488, 75, 25}},
                                {form->Button2, "Load", {88, 488, 75, 25}},
                                {form->Button3, "Reset", {168, 488, 75, 25}}};
  for (const ButtonCase& b : buttons) {
    EXPECT_EQ(b.button->text().toStdString(), b.caption);
    EXPECT_EQ(b.button->geometry(), b.geometry) << b.caption;
  }
  EXPECT_EQ(form->Button1->nextInFocusChain(), form->Button2);
  EXPECT_EQ(form->Button2->nextInFocusChain(), form->Button3);
  EXPECT_EQ(form->Timer1->interval(), 1);
}

// The timer ticks only while the left button is held, so an idle window
// costs nothing; the other buttons start no ticks.
TEST_F(FormTest, TheTimerRunsOnlyWhileTheLeftButtonIsHeld) {
  EXPECT_FALSE(form->Timer1->isActive());
  SendMouse(QEvent::MouseButtonPress, Qt::RightButton, {100, 100});
  EXPECT_FALSE(form->Timer1->isActive());
  SendMouse(QEvent::MouseButtonRelease, Qt::RightButton, {100, 100});
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
  EXPECT_TRUE(form->Timer1->isActive());
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {100, 100});
  EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(FormTest, StartsInTheModelsStartStateWithTheFlatCurveShown) {
  for (const double v : IntensityCurve) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(ViewParams, (ViewParamArray{0, 0, 0}));
  EXPECT_FALSE(DragActive);
  EXPECT_EQ(PreviewBitmap.Width(), 400);
  EXPECT_EQ(PreviewBitmap.Height(), 500);
  for (int x = 10; x <= 369; ++x) ASSERT_EQ(Pixel(x, 300), kRed) << x;
  EXPECT_NE(Pixel(370, 300), kRed);
}

TEST_F(FormTest, OnlyTheLeftButtonDrags) {
  const QImage before = form->Framebuffer().copy();
  SendMouse(QEvent::MouseButtonPress, Qt::RightButton, {100, 100});
  EXPECT_FALSE(DragActive);
  SendMouse(QEvent::MouseButtonRelease, Qt::RightButton, {100, 100});
  SendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, {100, 100});
  EXPECT_FALSE(DragActive);
  SendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, {100, 100});
  EXPECT_EQ(form->Framebuffer(), before);

  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
  EXPECT_TRUE(DragActive);
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {100, 100});
  EXPECT_FALSE(DragActive);
}

TEST_F(FormTest, MovesAreRecordedAlsoOutsideTheWindow) {
  SendMouse(QEvent::MouseMove, Qt::NoButton, {123, 45});
  EXPECT_EQ(PointerX, 123);
  EXPECT_EQ(PointerY, 45);
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {123, 45});
  SendMouse(QEvent::MouseMove, Qt::LeftButton, {-40, 900});
  EXPECT_EQ(PointerX, -40);
  EXPECT_EQ(PointerY, 900);
  // A release outside the window still ends the drag.
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {-40, 900});
  EXPECT_FALSE(DragActive);
}

TEST_F(FormTest, APressOnAPushButtonStartsNoDrag) {
  QTest::mousePress(form->Button2, Qt::LeftButton);
  EXPECT_FALSE(DragActive);
  QTest::mouseRelease(form->Button1, Qt::LeftButton);
  EXPECT_FALSE(DragActive);
}

TEST_F(FormTest, TicksWithTheButtonUpDrawNothing) {
  const QImage before = form->Framebuffer().copy();
  PointerX = 100;
  PointerY = 100;
  for (int i = 0; i < 5; ++i) form->Timer1Timer();
  EXPECT_EQ(form->Framebuffer(), before);
  for (const double v : IntensityCurve) EXPECT_EQ(v, 0.0);
}

TEST_F(FormTest, ResetFlattensTheCurveAndKeepsTheViewParameters) {
  ViewParams = {5, -3, 7};
  IntensityCurve.fill(2.0);
  form->Repaint();
  EXPECT_NE(Pixel(100, 300), kRed);
  QTest::mouseClick(form->Button3, Qt::LeftButton);
  for (const double v : IntensityCurve) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(ViewParams, (ViewParamArray{5, -3, 7}));
  EXPECT_EQ(Pixel(100, 300), kRed);
  EXPECT_NE(Pixel(100, 280), kRed);
}

// An error escaping a handler is shown in a message box and the tool goes on.
TEST_F(FormTest, ErrorsFromHandlersAreShownInAnErrorBox) {
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
  } seen;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())};
      box->accept();
    }
  });
  closer.start();
  bool thrown = false;
  QTimer::singleShot(0, form.get(), [&] {
    thrown = true;
    throw EInOutError(kErrorAccessDenied);
  });
  for (int i = 0; i < 500 && !(thrown && !seen.text.isEmpty()); ++i) QTest::qWait(10);
  ASSERT_TRUE(thrown);
  EXPECT_EQ(seen.title.toStdString(), "Project1");
  EXPECT_EQ(seen.text.toStdString(), "File access denied.");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
