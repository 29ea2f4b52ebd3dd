#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "edit/EditorController.h"
#include "edit/History.h"
#include "model/LightModel.h"
#include "support/EditorFixture.h"

namespace {

// What the user does, as the window passes it on to the controller: a left
// press opens a drag, each tick edits the curve or moves a slider under the
// pointer, the release closes the drag; Reset and Load replace the curve at
// once (Load as the loaded curve, a flat one at half the level, replaces
// it).
struct Op {
  enum Kind { Press, Tick, Release, Reset, Load, Undo, Redo } kind;
  int x = 0, y = 0;  // Tick: the pointer; Load: the loaded curve's level
};

Op Press() { return {Op::Press}; }
Op Tick(int x, int y) { return {Op::Tick, x, y}; }
Op Release() { return {Op::Release}; }
Op Reset() { return {Op::Reset}; }
Op Load(int level) { return {Op::Load, level}; }
Op Undo() { return {Op::Undo}; }
Op Redo() { return {Op::Redo}; }

Curve Flat(double level) {
  Curve curve{};
  curve.fill(level);
  return curve;
}

// The real controller on a test window, driven op by op.
class Editor : public ControllerOnTestWindow {
 public:
  void Run(const Op& op) {
    switch (op.kind) {
      case Op::Press: controller.LeftButtonDown(); break;
      case Op::Tick:
        controller.PointerMoved(op.x, op.y);
        controller.Tick();
        break;
      case Op::Release: controller.LeftButtonUp(); break;
      case Op::Reset: controller.Reset(); break;
      case Op::Load: controller.ReplaceCurve(Flat(op.x * 0.5)); break;
      case Op::Undo: controller.Undo(); break;
      case Op::Redo: controller.Redo(); break;
    }
  }
  EditState State() const { return {IntensityCurve, ViewParams, {}}; }
  const History& history() const { return controller.Document().history; }
};

TEST(History, SequencesOfActionsUndoAndRedoWholeSteps) {
  const struct Case {
    const char* name;
    std::vector<Op> ops;
    int shows;  // the state after this op (-1: the start)
    std::size_t undos, redos;
  } cases[] = {
      {"a drag over the chart is one step", {Press(), Tick(150, 260), Tick(190, 200), Tick(230, 230), Release(), Undo()}, -1, 0, 1},
      {"a slider drag is one step", {Press(), Tick(180, 405), Tick(230, 405), Release(), Undo()}, -1, 0, 1},
      {"a drag from a slider into the chart is one step",
       {Press(), Tick(240, 405), Tick(190, 200), Release(), Press(), Tick(205, 465), Release(), Undo()}, 3, 1, 1},
      {"a second press inside a drag keeps one step",
       {Press(), Tick(190, 200), Press(), Tick(100, 150), Release(), Undo()}, -1, 0, 1},
      {"Reset and Load are a step each",
       {Press(), Tick(190, 200), Release(), Load(3), Reset(), Undo()}, 3, 2, 1},
      {"undoing Reset and Load brings back the drawn curve",
       {Press(), Tick(190, 200), Release(), Load(3), Reset(), Undo(), Undo()}, 2, 1, 2},
      {"slider values come back with the curve",
       {Press(), Tick(250, 435), Release(), Press(), Tick(190, 200), Release(), Undo(), Undo()}, -1, 0, 2},
      {"undo past the start does nothing",
       {Press(), Tick(190, 200), Release(), Undo(), Undo(), Undo()}, -1, 0, 1},
      {"redo goes forward again step by step",
       {Press(), Tick(190, 200), Release(), Load(2), Undo(), Undo(), Redo(), Redo()}, 3, 2, 0},
      {"redo past the end does nothing",
       {Load(1), Undo(), Redo(), Redo()}, 0, 1, 0},
      {"a new action after an undo drops what could have been redone",
       {Load(1), Load(2), Undo(), Press(), Tick(190, 200), Release(), Redo()}, 5, 2, 0},
      {"actions that change nothing add no step",
       {Reset(), Press(), Tick(190, 300), Tick(600, 100), Release(), Press(), Tick(200, 405), Release(), Load(0),
        Press(), Release(), Release(), Undo()},
       -1, 0, 0},
      {"an undone Reset is redone",
       {Load(4), Reset(), Undo(), Redo()}, 1, 2, 0},
  };
  for (const Case& c : cases) {
    Editor editor;
    std::vector<EditState> states{editor.State()};  // states[k + 1]: after op k
    for (const Op& op : c.ops) {
      editor.Run(op);
      states.push_back(editor.State());
    }
    EXPECT_TRUE(editor.State() == states[static_cast<std::size_t>(c.shows + 1)]) << c.name;
    EXPECT_EQ(editor.history().UndoCount(), c.undos) << c.name;
    EXPECT_EQ(editor.history().RedoCount(), c.redos) << c.name;
    EXPECT_FALSE(editor.controller.Dragging()) << c.name;
  }
}

TEST(History, KeepsTheLast1000StepsAndDropsTheOldest) {
  Editor editor;
  for (int k = 1; k <= 1001; ++k) editor.Run(Load(k));
  EXPECT_EQ(editor.history().UndoCount(), 1000u);
  int undone = 0;
  while (editor.controller.Undo()) ++undone;
  EXPECT_EQ(undone, 1000);
  // The oldest step (back to the flat start) went when the 1001st came.
  EXPECT_EQ(IntensityCurve[0], 0.5);
  EXPECT_EQ(editor.history().RedoCount(), 1000u);
  while (editor.controller.Redo()) {
  }
  EXPECT_EQ(IntensityCurve[90], 1001 * 0.5);
  EXPECT_EQ(editor.history().MemoryBound(), 1000 * sizeof(EditState));
  EXPECT_LT(editor.history().MemoryBound(), 1024u * 1024u);
}

TEST(History, AFailedActionAddsNoStep) {
  History history;
  Curve curve{};
  ViewParamArray params{};
  RecordStepOn(history, curve, params, [&curve] { curve.fill(1.0); });
  EXPECT_THROW(RecordStepOn(history, curve, params, [] { throw std::runtime_error("unreadable"); }),
               std::runtime_error);
  EXPECT_EQ(history.UndoCount(), 1u);
  UndoStepOn(history, curve, params);
  EXPECT_EQ(curve, Curve{});
}

// A Load that cannot read its file throws before anything changes: no step,
// the curve as it was.
TEST(History, ALoadThatFailsAddsNoStep) {
  Editor editor;
  editor.Run(Load(2));
  EXPECT_ANY_THROW(editor.controller.LoadFile("/nonexistent/folder/missing.ies"));
  EXPECT_EQ(editor.history().UndoCount(), 1u);
  EXPECT_EQ(IntensityCurve, Flat(1.0));
  EXPECT_TRUE(editor.controller.Undo());
  EXPECT_EQ(IntensityCurve, Curve{});
}

}  // namespace
