#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "model/LightModel.h"
#include "render/Preview.h"
#include "shell/Unit1.h"
#include "support/EditorFixture.h"

namespace {

QRgb Grey(int g) { return qRgb(g, g, g); }

class PreviewWindow : public testing::Test {
 protected:
  void SetUp() override {
    PutSharedModelInStartState();
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    PutSharedModelInStartState();
  }

  // Pixel (x, y) of the preview as the window shows it.
  QRgb Shown(int x, int y) const { return form->Framebuffer().pixel(420 + x, y); }

  void Release(Qt::MouseButton button, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at), form->mapToGlobal(QPointF(at)), button,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &event);
  }

  std::unique_ptr<TForm1> form;
};

TEST_F(PreviewWindow, StartsWithThePreviewImageBesideTheChart) {
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 400; ++x)
      ASSERT_EQ(Shown(x, y) & 0xFFFFFFu, PreviewBitmap.Canvas().Pixel(x, y)) << x << ", " << y;
  EXPECT_EQ(Shown(200, 51), Grey(106));
  EXPECT_EQ(Shown(200, 100), Grey(0));
  // The credit text in white, and nothing of the preview beyond it.
  int white = 0;
  for (int y = 456; y < 470; ++y)
    for (int x = 315; x < 400; ++x) white += Shown(x, y) == Grey(255);
  EXPECT_GT(white, 20);
  EXPECT_NE(form->Framebuffer().pixel(820, 250), Grey(0));
}

TEST_F(PreviewWindow, EveryLeftReleaseRecomputesItAlsoOutsideTheWindow) {
  IntensityCurve.fill(5.0);
  EXPECT_EQ(Shown(200, 100), Grey(0));
  Release(Qt::LeftButton, {100, 100});
  EXPECT_EQ(Shown(200, 100), Grey(6));
  EXPECT_EQ(Shown(200, 51), Grey(255));

  ViewParams[vpAwayFromWall] = 20;
  Release(Qt::LeftButton, {-40, 900});
  EXPECT_EQ(Shown(200, 51), Grey(53));
  EXPECT_EQ(Shown(200, 100), Grey(4));
}

TEST_F(PreviewWindow, RightAndMiddleReleasesLeaveItAsItIs) {
  const QImage before = form->Framebuffer().copy();
  IntensityCurve.fill(5.0);
  Release(Qt::RightButton, {600, 100});
  Release(Qt::MiddleButton, {600, 100});
  EXPECT_EQ(form->Framebuffer(), before);
}

}  // namespace
