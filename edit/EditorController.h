#pragma once
// The sequences of the main window, below the window itself: what a left
// press, a release, a move and a timer tick do to the shared model, the
// undo policy of a drag, and Load, Save, Reset, Undo, Redo and the exports'
// writing. The window turns its events into these calls; whatever needs
// the window system (repainting it, running its timer, its file dialogs)
// the controller asks of an EditorView that the window implements.
//
// The controller works on the shared model (model/LightModel.h) and the
// main window's canvas (platform/MainWindow.h), one instance of each for
// the run, and owns the rest of the editing state in its EditorDocument
// (the history, the notice, the readout's state, the loaded file, the
// remembered luminaire), which it hands down to the routines that need it.
// Listeners hear of every change of the curve or the view parameters.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edit/DataVersion.h"
#include "edit/EditorDocument.h"
#include "edit/PlaneFocus.h"
#include "edit/PolarEditing.h"
#include "formats/ExportFormats.h"
#include "formats/FileFormat.h"
#include "model/LuminaireInfo.h"
#include "model/Curve.h"
#include "model/WideCurve.h"
#include "model/WindowLayout.h"
#include "photometric/DiagramSubject.h"

// The figure a scaling sets: the luminous flux (lm, LuminousFlux) or the
// peak intensity (cd).
enum class ScaleFigure { Flux, Peak };

// Writes the report of `subject`, describing the luminaire as `luminaire`
// and dated `date`, under `fileName` as it stands; throws when it cannot.
// The report's code lies above the editor, so the window hands it in.
using ReportWriter = std::function<void(const std::string& fileName, const DiagramSubject& subject,
                                        const LuminaireInfo& luminaire, const IssueDate& date)>;

// What the controller needs of the window that shows the model.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // Repaints the whole window at once: clears it to the background colour
  // and paints it (EditorController::Paint) before returning.
  virtual void RepaintAll() = 0;
  // Starts and stops the editing ticks (EditorController::Tick).
  virtual void StartTicks() = 0;
  virtual void StopTicks() = 0;
  // Asks the user for the name to save under, or for the file to load;
  // nothing when the user cancelled.
  virtual std::optional<std::string> ChooseSaveName() = 0;
  virtual std::optional<std::string> ChooseLoadName() = 0;
};

class EditorController {
 public:
  explicit EditorController(EditorView& view) : view_(view) {}
  EditorController(const EditorController&) = delete;
  EditorController& operator=(const EditorController&) = delete;

  // The model's start state: every sample 0.0, the preview image 400 x 500,
  // the "Area of editing" 0; a fresh document (no undo steps, no notice, no
  // file loaded, an empty remembered luminaire).
  void Start();
  // A full paint of the model on the main window: the slider panel with
  // black knobs, the chart with a red curve, the wall preview, the readout.
  void Paint();

  // The left button pressed: a drag begins (one undo step until its
  // release) and the ticks run. A press while dragging changes nothing; a
  // press while idle that finds a drag still open (its release was lost,
  // say to an error box) closes that drag as its own step first.
  void LeftButtonDown();
  // The left button released, wherever and whether or not a drag was under
  // way: the drag ends, the ticks stop, the drag's step is recorded and the
  // preview is recomputed.
  void LeftButtonUp();
  // The pointer moved to (x, y), client pixels, possibly outside the window.
  void PointerMoved(int x, int y);
  // The pointer left the window.
  void PointerLeft();
  // One timer tick: while dragging, edits the curve or moves a slider under
  // the pointer and keeps the readout in step. An error ends the drag (the
  // ticks stop) and passes on.
  void Tick();
  // A drag is in progress (on the chart or on the polar diagram): menu
  // entries and drops do nothing then.
  bool Dragging() const;

  // A drag on the Diagrams window's polar diagram (edit/PolarEditing.h):
  // the press begins it (one undo step until the release) and the ticks
  // run, each editing at the last target given; the release ends it as
  // LeftButtonUp does. A press while a drag is under way changes nothing;
  // the main window's press and release change nothing during this drag.
  void DiagramButtonDown();
  void DiagramButtonUp();
  // The pointer over the diagram at `target`, none when off it; the
  // readout follows.
  void DiagramPointerAt(std::optional<EditTarget> target);

  // Reads a curve file once (ReadFileNamed, the format by the name's ending),
  // then replaces the curve as ReplaceCurve does. Throws before anything
  // changes when the file cannot be read.
  void LoadFile(const std::string& fileName);
  // Asks the view for a file and loads it; nothing when cancelled.
  void Load();
  // Reads `fileName` as EULUMDAT whatever its name, then replaces the curve
  // as LoadFile does. Throws before anything changes when it cannot be read.
  void ImportEulumdatFile(const std::string& fileName);
  // Replaces IntensityCurve with `curve` as one undo step (none when it is
  // the same) and repaints the whole window. Meant for use between drags.
  void ReplaceCurve(const Curve& curve);
  // Every sample 0.0 as one undo step, then the whole window repainted.
  void Reset();

  // Reads `fileName` as a table of angle and candela whatever its name
  // (LoadTableFile), then replaces the curve as ReplaceCurve does. Throws
  // the reading's error before anything changes.
  void ImportTable(const std::string& fileName);
  // The curve's flux or peak now, as ScaleCurve measures it.
  double FigureNow(ScaleFigure figure) const;
  // Multiplies the curve so that `figure` becomes `value` (model/Scaling.h),
  // as ReplaceCurve does. Throws ScalingError, with nothing changed, when the
  // curve or the number cannot be scaled to.
  void ScaleCurve(ScaleFigure figure, double value);

  // The Values window's edits of the curve (edit/TableEditing.h): the
  // sample's candela typed as text, rows pasted as text from `firstRow` on,
  // each as ReplaceCurve does; the message that refuses the text, with
  // nothing changed, when it is refused. Meant for use between drags.
  std::optional<std::string> SetSampleText(int sample, const std::string& text, bool decimalComma);
  std::optional<std::string> PasteRows(int firstRow, const std::string& text, bool decimalComma);
  // The curve's rows `rows` as text to copy.
  std::string CopyRows(const std::vector<int>& rows, bool decimalComma) const;

  // A curve on trial (the Shape window's preview). PreviewCurve shows
  // `curve` in place of IntensityCurve, repainting the whole window and
  // telling the listeners, with no undo step; its first call keeps the
  // curve as it was. ApplyPreview makes the curve shown one undo step from
  // the kept one (none when they are the same), as ReplaceCurve does;
  // CancelPreview puts the kept curve back. Both end the trial and do
  // nothing without one. Meant for use between drags.
  void PreviewCurve(const Curve& curve);
  void ApplyPreview();
  void CancelPreview();
  bool Previewing() const { return trialFrom_.has_value(); }

  // Writes the curve in the Save layout under `chosenName` (".ies" appended
  // unless it ends so). Changes nothing in memory and draws nothing.
  void SaveFile(const std::string& chosenName);
  // Asks the view for a name and saves under it; nothing when cancelled.
  void Save();
  // Writes the curve in `format` under `chosenName` with that format's
  // name rule (ExportFileName), describing the luminaire as `info` and
  // dated today. The Save layout is written by this same path.
  void ExportFile(ExportFormat format, const std::string& chosenName, const LuminaireInfo& info);

  // Has `write` write the report of what the diagrams show now (Subject),
  // describing the luminaire as `info` and dated today, under `fileName` as
  // it stands. Changes nothing in memory and draws nothing; the writer's
  // error passes on.
  void ExportReport(const std::string& fileName, const LuminaireInfo& info, const ReportWriter& write) const;

  // Undoes or redoes one step and repaints the whole window; false (and
  // nothing drawn) when there is no step or a drag is in progress. While a
  // curve is on trial, Undo takes the trial back (CancelPreview) and Redo
  // does nothing.
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;

  // The curve being edited, as shown now (a curve on trial included).
  const Curve& CurveNow() const;

  // The whole distribution being edited, as it stands now (an edit under
  // way or a curve on trial applied to it): every C-plane and gamma angle
  // of the file it came from; null for a drawn curve (and for a file only
  // the curve's reader takes), whose curve is the whole distribution.
  std::shared_ptr<const PhotometricData> WholeNow() const;
  // The planes in focus (all of them without a whole distribution).
  PlaneFocus Focus() const { return document_.whole.focus; }
  // Puts `focus` in focus: IntensityCurve becomes its curve
  // (FocusCurveOf), the whole window is repainted and the listeners told.
  // It is no undo step of its own (an undo goes back to the focus of the
  // edit it undoes). Nothing without a whole distribution of several
  // planes, during a drag or a trial, or for a plane the data lack.
  void SetFocus(PlaneFocus focus);
  // The focus `steps` planes on (SteppedFocus); as SetFocus.
  void StepFocus(int steps);
  // The chart's view: 0..90 degrees (the start, IntensityCurve) or 0..180,
  // drawn and edited on the same scale, its half above the horizontal the
  // whole distribution's (none for a drawn curve until drawn there). A
  // change of view repaints the whole window and is no undo step; nothing
  // during a drag or a trial.
  void SetChartView(ChartView view);
  ChartView View() const { return document_.view; }
  // What the readout's notice line says is in focus: FocusText for a whole
  // distribution of several planes, empty otherwise.
  std::string FocusLine() const;
  // Runs `step` on the whole distribution as one undo step (none when it
  // changes nothing) and shows the focus curve of the result (all planes
  // when the plane in focus is gone), repainting the whole window. A drawn
  // curve is taken as a distribution of one plane over 0..90 first. The
  // step's error passes on with nothing changed. Meant for use between
  // drags.
  void ChangeWhole(const DataStep& step);
  // What the diagrams and the report are of: the curve now, and the loaded
  // file's data, name and whether the curve was edited since it was loaded.
  DiagramSubject Subject() const;

  // The editing state the controller keeps.
  const EditorDocument& Document() const { return document_; }
  // The luminaire the export form starts with and confirms into.
  LuminaireInfo& RememberedLuminaire() { return document_.luminaire; }
  // A file is loaded and IntensityCurve is still the curve drawn from it.
  bool LoadedCurveUnedited() const;

  // `listener` runs after every change of the curve or the view parameters:
  // each tick of a drag that changed them, the release of a drag that
  // changed them, and Reset, Load, ReplaceCurve, Undo and Redo when they
  // changed them; never when nothing changed. Listeners must be cheap (mark
  // something dirty, draw later). Returns an id for RemoveCurveListener.
  int AddCurveListener(std::function<void()> listener);
  // Removes the listener; an unknown id changes nothing. A listener may
  // remove itself or others while it runs.
  void RemoveCurveListener(int id);

 private:
  // Runs every listener, each once.
  void NotifyCurveListeners();
  // Runs `change` on the shared model as one undo step, repaints the whole
  // window and tells the listeners when the model changed. The readout's
  // file notice becomes `notice` (none but after a Load).
  void ChangeAsOneStep(const std::function<void()>& change, std::vector<std::string> notice = {});
  // The state an undo step keeps: the shared model's curve and view
  // parameters with the whole distribution.
  EditState StateNow() const;
  // Puts `state` in place, letting the version it replaces drop its data.
  void SetState(const EditState& state);
  // Makes the whole distribution's version follow an edit of
  // IntensityCurve: a new version with the change applied in the planes in
  // focus (WithFocusCurveChange) when the curve left its basis.
  void SyncWhole();
  // Sets the version and focus, the curve becoming the focus curve.
  void ShowWhole(const DataVersionPtr& version, PlaneFocus focus);
  // The document's whole distribution becomes `whole`, standing for
  // IntensityCurve as it is now and for the 0..180 view's upper half (made
  // anew from the data when `deriveUpper`, else as it is); the version it
  // replaces lets its data go.
  void SetWholeVersion(const WholeState& whole, bool deriveUpper);
  // The chart's curve (0..90, or the 0..180 view's) left what the version
  // stands for: an edit under way.
  bool EditPending() const;
  // The step that makes the version's data follow that edit.
  DataStep PendingStep() const;
  // The 0..180 view's tick: the chart's edit under the pointer, or the
  // polar diagram's, on the 0..180 curve.
  void EditWideChart();
  // The wall preview of what is edited: the whole distribution's where it
  // is not rotational (RenderPreviewOfOn), else the curve's as always.
  void RenderPreviewNow();
  // The 0..180 curve the chart and the readout show, brought up to date.
  void UpdateWideShown();
  // The notice as the readout shows it: the file's notice with the planes
  // in focus before it.
  std::vector<std::string> NoticeShown() const;
  // The readout redrawn with the notice as it stands.
  void RefreshNotice();
  // The curve read from `fileName` (in `format`, else by its name) replaces
  // the old one, with the notice of what it leaves out of the file; the
  // file is read once.
  void LoadFileAs(const std::string& fileName, std::optional<FileFormat> format);
  // Repaints after an undo or redo that moved, and tells the listeners.
  bool AfterHistoryMove(bool moved);

  // Opens a drag's undo step at the state now, closing one still open (a
  // release lost, say to an error box) as its own step first; the notice
  // goes.
  void BeginDrag();
  // Closes the drag's undo step; true when the drag changed the model.
  bool EndDrag();

  EditorView& view_;
  EditorDocument document_;
  std::optional<Curve> trialFrom_;  // the curve before a preview, while one is shown
  std::vector<std::string> noticeShown_;  // NoticeShown() as last made
  // WholeNow() of a curve under edit, kept for the curve it was made of.
  mutable std::shared_ptr<const PhotometricData> liveWhole_;
  mutable Curve liveCurve_{};
  mutable const DataVersion* liveVersion_ = nullptr;
  mutable UpperHalf liveUpper_{};
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListenerId_ = 1;
};
