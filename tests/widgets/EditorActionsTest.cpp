// The editor's keyboard, context menu and drops in the window: undo and
// redo shortcuts, Save and Load by key, Enter on a focused button, the
// menu's entries and when they are offered, and files dropped on the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QPainter>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/History.h"
#include "formats/IesReader.h"
#include "formats/IesWriter.h"
#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/Unit1.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

namespace {

const std::string kShapedIes =
    "IESNA:\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 45 90\r\n0\r\n5000 300 2\r\n";

Curve Shaped() {
  Curve curve{};
  for (int i = 0; i < kCurveSamples; ++i) curve[i] = 3.0 - i / 20.0;
  return curve;
}

class EditorActionsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // One step on the history: the shaped curve, then Reset.
    IntensityCurve = Shaped();
    form->Repaint();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(IntensityCurve, Curve{});
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    MainWindowTest::TearDown();
  }

  // The window shows what a full paint of the model shows.
  void ExpectFullPaint(const char* what) {
    const QImage shown = form->Framebuffer().copy();
    form->Repaint();
    EXPECT_EQ(shown, form->Framebuffer()) << what;
  }

  // A key pressed in the window, active again after a modal window closed
  // (the headless platform does not give activation back by itself).
  void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::qWait(5);
    QTest::keyClick(target, key, modifiers);
    QTest::qWait(1);
  }

  // The popup menu that is open, or null.
  static QMenu* OpenMenu() {
    QTest::qWait(1);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  void SendContextMenu(QWidget* target, QContextMenuEvent::Reason reason, QPoint at) {
    QContextMenuEvent event(reason, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
  }
  static void CloseMenu() {
    if (QMenu* menu = OpenMenu()) menu->close();
  }

  TempFolder dir;
};

TEST_F(EditorActionsTest, UndoAndRedoKeysWorkWhereverTheFocusIsAndRepaintTheWholeWindow) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool shaped;  // the curve afterwards
  } keys[] = {{"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, true},
              {"Ctrl+Z past the start", Qt::Key_Z, Qt::ControlModifier, true},
              {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false},
              {"Ctrl+Z again", Qt::Key_Z, Qt::ControlModifier, true},
              {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, false},
              {"Ctrl+Y past the end", Qt::Key_Y, Qt::ControlModifier, false}};
  QWidget* focus[] = {form->Button1, form->Button3, form.get()};
  for (QWidget* target : focus) {
    if (target != form.get()) target->setFocus();
    for (const auto& k : keys) {
      Key(target, k.key, k.modifiers);
      EXPECT_EQ(IntensityCurve, k.shaped ? Shaped() : Curve{}) << k.name;
      ExpectFullPaint(k.name);
    }
  }
}

TEST_F(EditorActionsTest, EachDragOnTheWindowIsOneStepAlsoTheSecondPressOfADoubleClick) {
  std::vector<Curve> shown;
  for (const QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
    SendMouse(QEvent::MouseMove, Qt::NoButton, {190, 200 + 40 * (press == QEvent::MouseButtonDblClick)});
    SendMouse(press, Qt::LeftButton, {190, 200});
    ASSERT_TRUE(DragActive);
    form->Timer1Timer();
    SendMouse(QEvent::MouseMove, Qt::LeftButton, {100, 150});
    form->Timer1Timer();
    SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {100, 150});
    shown.push_back(IntensityCurve);
  }
  ASSERT_NE(shown[0], Curve{});
  ASSERT_NE(shown[1], shown[0]);
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, shown[0]);
  ExpectFullPaint("one drag undone");
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, Curve{});
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, Shaped());
}

// A drag whose release never reached the window (an error box took it) is
// closed as its own step by the next press.
TEST_F(EditorActionsTest, ADragWhoseReleaseWasLostIsClosedByTheNextPress) {
  SendMouse(QEvent::MouseMove, Qt::NoButton, {190, 200});
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {190, 200});
  form->Timer1Timer();
  DragActive = false;
  const Curve first = IntensityCurve;
  SendMouse(QEvent::MouseMove, Qt::NoButton, {100, 150});
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 150});
  form->Timer1Timer();
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {100, 150});
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, first);
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, Curve{});
}

// The window's controller is the one its keys, buttons and mouse drive.
TEST_F(EditorActionsTest, TheWindowsControllerTellsItsListenersOfEachChange) {
  int calls = 0;
  const int id = form->Controller().AddCurveListener([&calls] { ++calls; });
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(calls, 1) << "undo";
  QTest::mouseClick(form->Button3, Qt::LeftButton);
  EXPECT_EQ(calls, 2) << "Reset";
  QTest::mouseClick(form->Button3, Qt::LeftButton);
  EXPECT_EQ(calls, 2) << "Reset of a flat curve";
  SendMouse(QEvent::MouseMove, Qt::NoButton, {190, 200});
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {190, 200});
  form->Timer1Timer();
  EXPECT_EQ(calls, 3) << "an editing tick";
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {190, 200});
  EXPECT_EQ(calls, 4) << "the release";
  form->Controller().RemoveCurveListener(id);
}

TEST_F(EditorActionsTest, CtrlSSavesAndCtrlOLoadsThroughTheirDialogs) {
  ModalDriver save;
  save.name = dir / "keyed.ies";
  Key(form->Button3, Qt::Key_S);
  EXPECT_EQ(save.dialogs, 1);
  EXPECT_EQ(ReadWholeFile(dir / "keyed.ies"), FormatIesFile(Curve{}));
  save.name = dir.Write("shape.ies", kShapedIes);
  Key(form.get(), Qt::Key_O);
  EXPECT_EQ(save.dialogs, 2);
  EXPECT_EQ(IntensityCurve, ParseIesCurve(kShapedIes));
  ExpectFullPaint("after a load");
  // The load is one step: undone, the flat curve comes back.
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, Curve{});
}

TEST_F(EditorActionsTest, KeysDoNothingWhileADragIsInProgress) {
  ModalDriver answers;
  answers.cancel = true;
  SendMouse(QEvent::MouseMove, Qt::NoButton, {400, 200});
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {400, 200});
  ASSERT_TRUE(DragActive);
  const QImage shown = form->Framebuffer().copy();
  for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_S, Qt::Key_O}) Key(form.get(), key);
  QTest::qWait(30);
  EXPECT_EQ(answers.dialogs, 0);
  EXPECT_EQ(IntensityCurve, Curve{});
  EXPECT_EQ(form->Framebuffer(), shown);
  SendContextMenu(form.get(), QContextMenuEvent::Mouse, {400, 200});
  EXPECT_EQ(OpenMenu(), nullptr);
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {400, 200});
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, Shaped());
}

TEST_F(EditorActionsTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Space", Qt::Key_Space, Qt::NoModifier},
              {"Return", Qt::Key_Return, Qt::NoModifier},
              {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& k : keys) {
    IntensityCurve = Shaped();
    form->Button3->setFocus();
    Key(form->Button3, k.key, k.modifiers);
    EXPECT_EQ(IntensityCurve, Curve{}) << k.name << " on Reset";

    ModalDriver answers;
    answers.cancel = true;
    form->Button2->setFocus();
    Key(form->Button2, k.key, k.modifiers);
    EXPECT_EQ(answers.dialogs, 1) << k.name << " on Load";
  }
}

TEST_F(EditorActionsTest, TheContextMenuOffersItsEntriesWithTheirShortcuts) {
  SendContextMenu(form.get(), QContextMenuEvent::Mouse, {100, 100});
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> texts, shortcuts;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      texts.push_back("-");
      shortcuts.push_back("-");
      continue;
    }
    texts.push_back(action->text().toStdString());
    shortcuts.push_back(action->shortcut().toString(QKeySequence::PortableText).toStdString());
    EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
  }
  // The groups as the menu has always shown them, a separator ("-") between.
  EXPECT_EQ(texts, (std::vector<std::string>{"Undo", "Redo", "-", "Save\u2026", "Load\u2026", "Reset", "-",
                                             "Export as IES LM-63-2002\u2026", "Export as EULUMDAT\u2026", "-",
                                             "Values\u2026", "Import table\u2026", "Scale to flux\u2026",
                                             "Scale to peak\u2026", "-", "Diagrams\u2026", "Export report\u2026",
                                             "Import EULUMDAT\u2026", "Room\u2026", "Shape\u2026", "-",
                                             "Transform\u2026", "Chart 0\u201390\u00B0 / 0\u2013180\u00B0", "Next plane", "Previous plane", "All planes"}));
  EXPECT_EQ(shortcuts, (std::vector<std::string>{"Ctrl+Z", "Ctrl+Shift+Z", "-", "Ctrl+S", "Ctrl+O", "", "-", "Ctrl+E",
                                                 "Ctrl+Shift+E", "-", "Ctrl+T", "", "", "", "-", "F2", "", "", "", "",
                                                 "-", "", "F3", "PgDown", "PgUp", "Home"}));
  EXPECT_EQ(form->EditorActions->Entry(kRedoCaption)->shortcuts().size(), 2);
  // The menu's Reset is the button's.
  IntensityCurve = Shaped();
  form->EditorActions->Entry(kResetCaption)->trigger();
  menu->close();
  EXPECT_EQ(IntensityCurve, Curve{});
}

TEST_F(EditorActionsTest, UndoAndRedoAreOfferedOnlyWhenThereIsAStep) {
  const struct {
    const char* name;
    std::function<void()> before;
    bool undo, redo;
  } cases[] = {
      {"after Reset", [] {}, true, false},
      {"after undoing it", [this] { Key(form.get(), Qt::Key_Z); }, false, true},
      {"after a second step and an undo", [this] {
         Key(form.get(), Qt::Key_Y);
         QTest::mouseClick(form->Button3, Qt::LeftButton);  // a flat curve: no step
         IntensityCurve = Shaped();
         QTest::mouseClick(form->Button3, Qt::LeftButton);
         Key(form.get(), Qt::Key_Z);
       }, true, true},
  };
  for (const auto& c : cases) {
    c.before();
    SendContextMenu(form.get(), QContextMenuEvent::Mouse, {200, 450});
    ASSERT_NE(OpenMenu(), nullptr) << c.name;
    EXPECT_EQ(form->EditorActions->Entry(kUndoCaption)->isEnabled(), c.undo) << c.name;
    EXPECT_EQ(form->EditorActions->Entry(kRedoCaption)->isEnabled(), c.redo) << c.name;
    EXPECT_TRUE(form->EditorActions->Entry(kSaveCaption)->isEnabled());
    EXPECT_TRUE(form->EditorActions->Entry(kLoadCaption)->isEnabled());
    EXPECT_TRUE(form->EditorActions->Entry(kResetCaption)->isEnabled());
    CloseMenu();
  }
  form->Controller().Start();  // a fresh document: no steps either way
  SendContextMenu(form.get(), QContextMenuEvent::Mouse, {200, 450});
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_FALSE(form->EditorActions->Entry(kUndoCaption)->isEnabled());
  EXPECT_FALSE(form->EditorActions->Entry(kRedoCaption)->isEnabled());
  CloseMenu();
}

TEST_F(EditorActionsTest, ARightClickOpensTheMenuExceptOnAButtonAndChangesNothing) {
  const QImage shown = form->Framebuffer().copy();
  QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, {190, 200});
  ASSERT_NE(OpenMenu(), nullptr) << "right click on the chart";
  EXPECT_FALSE(DragActive);
  CloseMenu();
  QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, form->Button2->geometry().center());
  EXPECT_EQ(OpenMenu(), nullptr) << "right click on a button";
  // The menu key reaches the focused button and opens the window's menu.
  form->Button2->setFocus();
  SendContextMenu(form->Button2, QContextMenuEvent::Keyboard, {10, 10});
  EXPECT_NE(OpenMenu(), nullptr) << "menu key";
  CloseMenu();
  EXPECT_EQ(IntensityCurve, Curve{});
  // Nothing changed but the readout's strip, which shows the sample under
  // the pointer.
  const auto outsideTheStrip = [](QImage image) {
    QPainter(&image).fillRect(QRect(kStripLeft, kStripTop, kStripRight - kStripLeft, kStripBottom - kStripTop), Qt::black);
    return image;
  };
  EXPECT_EQ(outsideTheStrip(form->Framebuffer()), outsideTheStrip(shown));
}

class DropTest : public EditorActionsTest {
 protected:
  // Sends a drag entering the window and then the drop; whether each was
  // accepted.
  std::pair<bool, bool> DragAndDrop(const QMimeData& data) {
    QDragEnterEvent enter(QPoint(190, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(form.get(), &enter);
    QDropEvent drop(QPointF(190, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(form.get(), &drop);
    QTest::qWait(20);
    return {enter.isAccepted(), drop.isAccepted()};
  }
  static std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
  }
  static QUrl File(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }
};

TEST_F(DropTest, ADroppedFileLoadsAsOneStep) {
  ModalDriver answers;
  EXPECT_EQ(DragAndDrop(*Urls({File(dir.Write("drop.ies", kShapedIes))})), std::make_pair(true, true));
  EXPECT_TRUE(answers.boxTexts.empty());
  EXPECT_EQ(IntensityCurve, ParseIesCurve(kShapedIes));
  ExpectFullPaint("after a drop");
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, Curve{});
}

TEST_F(DropTest, ADroppedFileThatCannotBeReadShowsItsErrorAndChangesNothing) {
  ModalDriver answers;
  const QImage shown = form->Framebuffer().copy();
  EXPECT_EQ(DragAndDrop(*Urls({File(dir.Write("bad.ies", "IESNA:\r\n1 2 3\r\n"))})), std::make_pair(true, true));
  for (int i = 0; i < 100 && answers.boxTexts.empty(); ++i) QTest::qWait(10);
  ASSERT_EQ(answers.boxTexts.size(), 1u);
  EXPECT_EQ(answers.boxTexts.front(), "Not an IES file: no TILT= line.");
  EXPECT_EQ(answers.boxDetails.front(), "In bad.ies, line 2.");
  EXPECT_EQ(IntensityCurve, Curve{});
  EXPECT_EQ(form->Framebuffer(), shown);
  // The step before the drop is still the last one.
  Key(form.get(), Qt::Key_Z);
  EXPECT_EQ(IntensityCurve, Shaped());
}

TEST_F(DropTest, ADragCarryingAnythingElseIsNotAccepted) {
  const std::string good = dir.Write("good.ies", kShapedIes);
  auto text = std::make_unique<QMimeData>();
  text->setText(QString::fromStdString(kShapedIes));
  const struct {
    const char* name;
    std::unique_ptr<QMimeData> data;
  } cases[] = {
      {"text", std::move(text)},
      {"a web address", Urls({QUrl(QStringLiteral("https://example.org/lamp.ies"))})},
      {"two files", Urls({File(good), File(good)})},
      {"a folder", Urls({File(dir.Path())})},
      {"nothing", std::make_unique<QMimeData>()},
  };
  ModalDriver answers;
  for (const auto& c : cases) {
    EXPECT_EQ(DragAndDrop(*c.data), std::make_pair(false, false)) << c.name;
    EXPECT_EQ(IntensityCurve, Curve{}) << c.name;
  }
  EXPECT_TRUE(answers.boxTexts.empty());
  EXPECT_EQ(TEditorActions::DroppedFileName(*Urls({File(good)})), good);
}

}  // namespace
