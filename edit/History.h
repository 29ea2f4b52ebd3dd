#pragma once
// Undo and redo of the edits: snapshots of the state that the user's
// actions change (the curve, the view parameters and the whole
// distribution with its planes in focus), one step for each completed
// action that changed it.
//
// A step keeps the state from before its action. Undoing a step swaps the
// current state for that one and keeps the current state for a redo; a new
// step drops every step that could have been redone. At most `capacity`
// steps are kept (undo and redo together), the oldest going first: with the
// default of 1000 the history holds at most 1000 snapshots of
// sizeof(EditState) = 776 bytes, under 0.8 MB plus one allocation each,
// besides the versions of the whole distribution they refer to, which keep
// what a step changed rather than a copy of the file (edit/DataVersion.h).

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "edit/DataVersion.h"
#include "edit/PlaneFocus.h"
#include "model/Curve.h"

// The whole distribution being edited, when there is one: its version and
// the planes in focus. A step is kept with the version made of its curve,
// so that the curve of a kept state is the focus curve its version stands
// for.
struct WholeState {
  DataVersionPtr version;  // null: the curve is the whole distribution (drawn)
  PlaneFocus focus;
  bool operator==(const WholeState&) const = default;
};

// What an action can change.
struct EditState {
  Curve curve{};
  ViewParamArray params{};
  WholeState whole;
  bool operator==(const EditState&) const = default;
};

inline constexpr std::size_t kHistorySteps = 1000;

class History {
 public:
  explicit History(std::size_t capacity = kHistorySteps) : capacity_(capacity) {}

  // One completed action: a step holding `before` when `after` differs from
  // it; nothing otherwise. True when a step was added.
  bool Record(const EditState& before, const EditState& after);

  // An action that runs over several events (a drag from press to release):
  // Begin keeps the state at its start, End records the step against the
  // state at its end. A Begin while one is open, or an End with none open,
  // changes nothing.
  void Begin(const EditState& state);
  bool End(const EditState& state);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }
  // The snapshots' bytes at the most: capacity x sizeof(EditState).
  std::size_t MemoryBound() const { return capacity_ * sizeof(EditState); }

  // The versions of the whole distribution that the kept steps refer to.
  std::vector<DataVersionPtr> Versions() const;

  // Puts the state from before the last step into `state` and keeps the
  // current `state` for a redo; false (and `state` untouched) when there is
  // nothing to undo.
  bool Undo(EditState& state);
  // The reverse of the last undo; false when there is nothing to redo.
  bool Redo(EditState& state);

  // No steps and no open action.
  void Clear();

 private:
  std::size_t capacity_;
  std::deque<EditState> undo_;  // oldest first
  std::deque<EditState> redo_;  // next redo last
  std::optional<EditState> begun_;
};

// The shared model's IntensityCurve and ViewParams as a snapshot.
EditState CurrentEditState();

// Runs `action`, which changes `curve` and `params`, as one step of
// `history` (a step only when it changed them). An exception from `action`
// passes on and adds no step.
bool RecordStepOn(History& history, const Curve& curve, const ViewParamArray& params,
                  const std::function<void()>& action);

// Undo and redo on `curve` and `params`; false when there was nothing to do.
bool UndoStepOn(History& history, Curve& curve, ViewParamArray& params);
bool RedoStepOn(History& history, Curve& curve, ViewParamArray& params);
