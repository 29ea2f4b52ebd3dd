#pragma once
// The main window: its fixed layout, its components and the event handlers
// that connect window, mouse, buttons and timer to the rest of the tool.
//
// All drawing goes to a framebuffer of the window's size through the
// window's canvas; paintEvent only copies the framebuffer to the screen.
// Whatever a handler draws is on screen before the handler returns.

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

#include "edit/EditorController.h"
#include "model/WindowLayout.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

class QPushButton;
class QTimer;
class TSaveDialog;
class TOpenDialog;
class TEditorActions;
class TMenuCommands;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

inline constexpr const char* kFormCaption = "Wexlow IES ______Quorrim_______";

// The window is the controller's view: it repaints, runs the timer and
// shows the file dialogs; the handlers pass the events on to the controller.
class TForm1 : public QWidget, private EditorView {
 public:
  TForm1();
  ~TForm1() override;

  // The sequences behind the handlers, for the window's menus and windows.
  EditorController& Controller() { return controller_; }

  TCanvas& Canvas() { return canvas_; }
  // The framebuffer that the canvas draws on and the screen shows.
  const QImage& Framebuffer() const { return framebuffer_; }

  // The window's background colour setting.
  TColor Color = clBtnFace;

  QPushButton* Button1;  // "Save"
  QPushButton* Button2;  // "Load"
  QPushButton* Button3;  // "Reset"
  TSaveDialog* SaveDialog1;
  QTimer* Timer1;
  TOpenDialog* OpenDialog1;
  // Shortcuts, context menu, undo and redo, dropped files.
  TEditorActions* EditorActions;
  // The context menu's entries and the dialogs and windows they open.
  TMenuCommands* Commands;

  // Event handlers.
  void FormCreate();
  void FormPaint();
  void FormMouseDown(TMouseButton button, int x, int y);
  void FormMouseUp(TMouseButton button, int x, int y);
  void FormMouseMove(int x, int y);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Timer1Timer();

  // Repaints the whole window at once: clears it to the background colour,
  // runs FormPaint and shows the result before returning.
  void Repaint();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // EditorView.
  void RepaintAll() override { Repaint(); }
  void StartTicks() override;
  void StopTicks() override;
  std::optional<std::string> ChooseSaveName() override;
  std::optional<std::string> ChooseLoadName() override;

  // Puts on screen what the canvas has painted since the last flush.
  void FlushCanvas();

  QImage framebuffer_;
  // A few rows of the framebuffer at a time in the screen's 32-bit pixels,
  // on their way to the screen (paintEvent).
  static constexpr int kStripRows = 16;
  QImage strip_;
  TCanvas canvas_;
  EditorController controller_{*this};
  bool firstShowDone_ = false;
};

// The main window, set while it exists.
extern TForm1* Form1;
