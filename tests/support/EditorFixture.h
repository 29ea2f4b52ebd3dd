#pragma once
// A controller on a test window: the shared model put in its start state, a
// view that records what the controller asks of it, the main window's canvas
// on a test surface and a fresh controller (and so a fresh document) for
// each test.

#include <optional>
#include <string>

#include "edit/EditorController.h"
#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "platform/MainWindow.h"
#include "support/TestCanvas.h"

// The shared model's module-level items as a run starts: a flat curve, every
// view parameter 0, no drag, the pointer at the origin.
inline void PutSharedModelInStartState() {
  IntensityCurve.fill(0.0);
  ViewParams = {0, 0, 0};
  DragActive = false;
  PointerX = PointerY = 0;
}

// Records the repaints and the ticks; the dialogs answer `answer`.
class RecordingView : public EditorView {
 public:
  void RepaintAll() override { ++repaints; }
  void StartTicks() override { ticking = true; }
  void StopTicks() override { ticking = false; }
  std::optional<std::string> ChooseSaveName() override { return answer; }
  std::optional<std::string> ChooseLoadName() override { return answer; }

  int repaints = 0;
  bool ticking = false;
  std::optional<std::string> answer;  // what the dialogs answer
};

// The shared model in its start state, the test surface attached as the
// main window, and a started controller on a RecordingView; the surface is
// detached again at the end.
class ControllerOnTestWindow {
 public:
  ControllerOnTestWindow() {
    PutSharedModelInStartState();
    AttachMainWindow(&window.Canvas(), clBtnFace);
    controller.Start();
  }
  ~ControllerOnTestWindow() {
    AttachMainWindow(nullptr, clBtnFace);
    PutSharedModelInStartState();
  }
  ControllerOnTestWindow(const ControllerOnTestWindow&) = delete;
  ControllerOnTestWindow& operator=(const ControllerOnTestWindow&) = delete;

  TestSurface window{kClientWidth, kClientHeight};
  RecordingView view;
  EditorController controller{view};
};
