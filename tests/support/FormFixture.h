#pragma once
// The fixture of the window tests: the shared model in its start state and a
// fresh main window, shown headless, with a helper to send it mouse events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "support/EditorFixture.h"
#include "shell/Unit1.h"

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    PutSharedModelInStartState();
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override { form.reset(); }

  QRgb Pixel(int x, int y) const { return form->Framebuffer().pixel(x, y); }

  // `button` is the one pressed or released; a move holds it.
  void SendMouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), form->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &event);
  }

  std::unique_ptr<TForm1> form;
};
