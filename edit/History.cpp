#include "edit/History.h"

#include "model/LightModel.h"

// The figure the header gives for the memory bound.
static_assert(sizeof(EditState) == 776);

bool History::Record(const EditState& before, const EditState& after) {
  if (before == after || capacity_ == 0) return false;
  redo_.clear();
  if (undo_.size() == capacity_) undo_.pop_front();
  undo_.push_back(before);
  return true;
}

void History::Begin(const EditState& state) {
  if (!begun_) begun_ = state;
}

bool History::End(const EditState& state) {
  if (!begun_) return false;
  const EditState before = *begun_;
  begun_.reset();
  return Record(before, state);
}

bool History::Undo(EditState& state) {
  if (undo_.empty()) return false;
  redo_.push_back(state);
  state = undo_.back();
  undo_.pop_back();
  return true;
}

bool History::Redo(EditState& state) {
  if (redo_.empty()) return false;
  undo_.push_back(state);
  state = redo_.back();
  redo_.pop_back();
  return true;
}

std::vector<DataVersionPtr> History::Versions() const {
  std::vector<DataVersionPtr> versions;
  for (const auto* steps : {&undo_, &redo_})
    for (const EditState& state : *steps)
      if (state.whole.version) versions.push_back(state.whole.version);
  if (begun_ && begun_->whole.version) versions.push_back(begun_->whole.version);
  return versions;
}

void History::Clear() {
  undo_.clear();
  redo_.clear();
  begun_.reset();
}

EditState CurrentEditState() { return {IntensityCurve, ViewParams, {}}; }

bool RecordStepOn(History& history, const Curve& curve, const ViewParamArray& params,
                  const std::function<void()>& action) {
  const EditState before{curve, params, {}};
  action();
  return history.Record(before, {curve, params, {}});
}

namespace {

bool Step(bool (History::*move)(EditState&), History& history, Curve& curve, ViewParamArray& params) {
  EditState state{curve, params, {}};
  if (!(history.*move)(state)) return false;
  curve = state.curve;
  params = state.params;
  return true;
}

}  // namespace

bool UndoStepOn(History& history, Curve& curve, ViewParamArray& params) {
  return Step(&History::Undo, history, curve, params);
}

bool RedoStepOn(History& history, Curve& curve, ViewParamArray& params) {
  return Step(&History::Redo, history, curve, params);
}
