/*
 * Turns the main window's events and menu commands into changes of the shared curve, the view
 * parameters and an optional whole distribution kept as a chain of DataVersions. Edits to
 * IntensityCurve (and to the 0..180 upper half) stay pending against a recorded basis, and
 * WholeNow applies them on the fly. SyncWhole folds them into a new version at the edges of an
 * undo step: the start and end of a drag, around ChangeAsOneStep, and before a focus or view
 * change. History records whole EditStates, and SetState puts one back and remakes the upper half
 * from the version's data. Listeners are told after changes that altered the state.
 */
#include "edit/EditorController.h"

#include <algorithm>

#include "edit/CurveEditing.h"
#include "edit/WideCurveEditing.h"
#include "edit/DataVersion.h"
#include "edit/FileErrorNames.h"
#include "edit/FileNotice.h"
#include "edit/History.h"
#include "edit/LoadedFile.h"
#include "edit/ReadoutRefresh.h"
#include "edit/SliderDragging.h"
#include "edit/TableEditing.h"
#include "formats/FileReading.h"
#include "formats/Resample.h"
#include "formats/WholeExport.h"
#include "formats/TableFile.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "model/Scaling.h"
#include "model/WindowLayout.h"
#include "photometric/CurveData.h"
#include "photometric/FileFigures.h"
#include "platform/FileRead.h"
#include "platform/FileReplace.h"
#include "platform/MainWindow.h"
#include "render/Chart.h"
#include "render/ParamPanel.h"
#include "render/Preview.h"
#include "render/WholePreview.h"

// An upper half with every entry LogCandela(0). It stands for no light above the horizontal
// whenever there is no whole distribution.
UpperHalf DarkUpperHalf() {
  UpperHalf dark;
  dark.fill(LogCandela(0));
  return dark;
}

// Resets the shared model and the document; registered listeners stay.
void EditorController::Start() {
  IntensityCurve.fill(0.0);
  // Three bytes a pixel is the only layout a TBitmap has.
  PreviewBitmap.SetWidth(kPreviewWidth);
  PreviewBitmap.SetHeight(kPreviewHeight);
  ViewParams[vpAreaOfEditing] = 0;
  document_ = EditorDocument{};
  noticeShown_.clear();
}

void EditorController::Paint() {
  DrawParamPanel(clBlack);
  // Brought up to date before drawing, so the wide chart and the readout show the current curve
  // and upper half.
  UpdateWideShown();
  if (document_.view == ChartView::Wide) {
    DrawWideChartOn(MainWindowCanvas(), document_.wideShown, clRed);
  } else {
    DrawChart(clRed);
  }
  RenderPreviewNow();
  DrawReadout(MainWindowCanvas(), MainWindowColor(), document_.readout, noticeShown_);
}

void EditorController::LeftButtonDown() {
  // A press during a polar-diagram drag is ignored. A press during an open chart drag skips
  // BeginDrag and only restarts the ticks.
  if (document_.polarDrag.active) return;
  if (!DragActive) BeginDrag();
  DragActive = true;
  view_.StartTicks();
}

void EditorController::LeftButtonUp() {
  if (document_.polarDrag.active) return;
  DragActive = false;
  view_.StopTicks();
  // The preview is rendered before the listeners hear of the change, and they hear only when the
  // drag changed the state.
  const bool changed = EndDrag();
  RenderPreviewNow();
  if (changed) NotifyCurveListeners();
}

void EditorController::PointerMoved(int x, int y) {
  // The position is only stored here; the next Tick edits at it.
  PointerX = x;
  PointerY = y;
  UpdateWideShown();
  ReadoutPointerMoved(MainWindowCanvas(), MainWindowColor(), document_.readout, noticeShown_);
}

void EditorController::PointerLeft() {
  UpdateWideShown();
  ReadoutPointerLeft(MainWindowCanvas(), MainWindowColor(), document_.readout, noticeShown_);
}

void EditorController::Tick() {
  if (!Dragging()) return;
  // Both are taken before the edit, so that listeners hear only of a tick that changed something.
  // The upper half is compared on its own because EditState does not hold it.
  const EditState before = CurrentEditState();
  const UpperHalf upperBefore = document_.upper;
  try {
    if (document_.view == ChartView::Wide) {
      EditWideChart();
    } else {
      // In the 0..90 view the polar edit runs first, then the chart edit under the pointer, then
      // the sliders.
      EditCurveOnDiagram(document_.polarDrag, MainWindowCanvas(), MainWindowColor());
      EditCurve();
    }
    DragSliders();
    UpdateWideShown();
    ReadoutTick(MainWindowCanvas(), MainWindowColor(), document_.readout, noticeShown_, document_.polarDrag.active);
  } catch (...) {
    // The error box that shows this takes the button's release: a drag
    // whose step failed ends here rather than failing on every tick.
    DragActive = false;
    document_.polarDrag.active = false;
    view_.StopTicks();
    throw;
  }
  if (CurrentEditState() != before || document_.upper != upperBefore) NotifyCurveListeners();
}

void EditorController::EditWideChart() {
  // Works on a 0..180 copy joined from the curve and the upper half. It applies the polar edit at
  // the last target, then the pointer edit while the left button is down, and splits the result
  // back into both halves.
  WideCurve wide = WideCurveOf(IntensityCurve, document_.upper);
  const std::int32_t reach = ViewParams[vpAreaOfEditing];
  if (document_.polarDrag.active && document_.polarDrag.target) {
    // The polar diagram's edit, on the curve of the view shown.
    const EditTarget& target = *document_.polarDrag.target;
    EditWideSampleOn(MainWindowCanvas(), MainWindowColor(), wide, target.sample, target.value, reach);
  }
  if (DragActive) EditWideCurveOn(MainWindowCanvas(), MainWindowColor(), wide, PointerX, PointerY, reach);
  IntensityCurve = LowerHalf(wide);
  document_.upper = UpperHalfOf(wide);
}

void EditorController::RenderPreviewNow() {
  // Includes any pending edit, so the preview follows a drag before SyncWhole records it. It is
  // null for a drawn curve.
  const std::shared_ptr<const PhotometricData> whole = WholeNow();
  RenderPreviewOfOn(PreviewBitmap, MainWindowCanvas(), IntensityCurve, whole.get(), ViewParams[vpBrightness],
                    ViewParams[vpAwayFromWall]);
}

void EditorController::UpdateWideShown() {
  if (document_.view != ChartView::Wide) {
    // The readout keeps a pointer to wideShown, so the pointer is cleared outside the wide view
    // and set again after each refresh inside it.
    document_.readout.wide = nullptr;
    return;
  }
  document_.wideShown = WideCurveOf(IntensityCurve, document_.upper);
  document_.readout.wide = &document_.wideShown;
}

void EditorController::SetChartView(ChartView view) {
  // Ignored while dragging or on trial. SyncWhole folds the pending edit into a version before the
  // view changes.
  if (view == document_.view || Dragging() || Previewing()) return;
  SyncWhole();
  document_.view = view;
  UpdateWideShown();
  view_.RepaintAll();
}

bool EditorController::Dragging() const { return DragActive || document_.polarDrag.active; }

void EditorController::BeginDrag() {
  // Folds any pending edit into the version first, so the step opens at a state that already holds
  // it.
  SyncWhole();
  document_.history.End(StateNow());
  document_.history.Begin(StateNow());
  // A drag edits: the loaded file's notice goes (with the readout's next
  // redraw).
  document_.notice.clear();
  noticeShown_ = NoticeShown();
}

bool EditorController::EndDrag() {
  // Edits made by a drag's ticks stay pending until here. A whole drag therefore makes one new
  // DataVersion, not one per tick.
  SyncWhole();
  return document_.history.End(StateNow());
}

void EditorController::DiagramButtonDown() {
  // Ignored during any drag. Otherwise the step opens as for a chart press, and each Tick edits at
  // polarDrag.target.
  if (Dragging()) return;
  BeginDrag();
  document_.polarDrag.active = true;
  view_.StartTicks();
}

void EditorController::DiagramButtonUp() {
  if (!document_.polarDrag.active) return;
  document_.polarDrag.active = false;
  view_.StopTicks();
  const bool changed = EndDrag();
  RenderPreviewNow();
  if (changed) NotifyCurveListeners();
}

void EditorController::DiagramPointerAt(std::optional<EditTarget> target) {
  // Only stored; the next Tick edits at this target, and with no target EditWideChart makes no
  // polar edit.
  document_.polarDrag.target = target;
  UpdateWideShown();
  ReadoutDiagramTarget(MainWindowCanvas(), MainWindowColor(), document_.readout, noticeShown_, target);
}

void EditorController::LoadFile(const std::string& fileName) { LoadFileAs(fileName, std::nullopt); }

void EditorController::ImportEulumdatFile(const std::string& fileName) { LoadFileAs(fileName, FileFormat::Eulumdat); }

void EditorController::LoadFileAs(const std::string& fileName, std::optional<FileFormat> format) {
  // The file's bytes read once, as one value: the curve by position, the
  // whole data (or what the strict reader finds wrong) for the notice, the
  // diagrams and the report.
  FileReading reading;
  try {
    reading = ReadFileNamed(fileName, format);
  } catch (const EInOutError& error) {
    throw LoadErrorNamingTheFile(error, fileName);
  }
  // Both read failures throw before anything in the document changes. The strict reader's line is
  // passed along only when it reported a finding.
  if (reading.curveError) {
    const std::optional<int> strictLine = reading.finding ? std::optional<int>(reading.finding->Line) : std::nullopt;
    throw LoadErrorNamingTheFile(*reading.curveError, fileName, strictLine);
  }
  const Curve curve = *reading.curve;
  // The export form's fields become the file's.
  document_.luminaire = reading.whole ? LuminaireOfFile(*reading.whole) : LuminaireInfo{};
  std::vector<std::string> notice = FileNoticeOfReading(reading);
  WholeState whole;
  // Without whole data (a file only the curve reader takes), whole stays empty. SetWholeVersion
  // then makes the upper half dark.
  if (reading.whole) whole = {DataVersion::Root(reading.whole), PlaneFocus{}};
  document_.loaded = LoadedFile{fileName, std::move(reading.whole), curve};
  // The curve and the version are set inside one step, so Record compares both with the state
  // before the load.
  ChangeAsOneStep(
      [this, &curve, &whole] {
        IntensityCurve = curve;
        SetWholeVersion(whole, true);
      },
      std::move(notice));
}

void EditorController::Load() {
  if (const std::optional<std::string> fileName = view_.ChooseLoadName()) LoadFile(*fileName);
}

void EditorController::ReplaceCurve(const Curve& curve) {
  // The SyncWhole that ChangeAsOneStep runs after the change turns the new curve into a new
  // version of the whole distribution, when there is one.
  ChangeAsOneStep([&curve] { IntensityCurve = curve; });
}

void EditorController::Reset() {
  // The curve is reset and the whole distribution dropped. The old version releases its cache, and
  // the upper half turns dark.
  ChangeAsOneStep([this] {
    ResetCurve();
    SetWholeVersion({}, true);
  });
}

void EditorController::ImportTable(const std::string& fileName) { ReplaceCurve(LoadTableFile(fileName)); }

double EditorController::FigureNow(ScaleFigure figure) const {
  // With a whole distribution, the figure comes from all its planes, pending edit included;
  // otherwise it comes from the curve alone.
  if (const std::shared_ptr<const PhotometricData> whole = WholeNow()) {
    const FileFigures figures = ComputeFileFigures(*whole);
    return figure == ScaleFigure::Flux ? figures.fluxLm : figures.peakCd;
  }
  return figure == ScaleFigure::Flux ? LuminousFlux(IntensityCurve) : ComputePhotometry(IntensityCurve).peakCd;
}

void EditorController::ScaleCurve(ScaleFigure figure, double value) {
  // A whole distribution is scaled as one step on all its data; ChangeWhole does nothing during a
  // drag.
  if (document_.whole.version) {
    ChangeWhole([figure, value](const PhotometricData& data) {
      return ScaledWhole(data, figure == ScaleFigure::Flux ? WholeFigure::Flux : WholeFigure::Peak, value);
    });
    return;
  }
  ReplaceCurve(figure == ScaleFigure::Flux ? ScaledToFlux(IntensityCurve, value) : ScaledToPeak(IntensityCurve, value));
}

namespace {

// The curve of an accepted edit replaces the old one; a refusal comes back.
std::optional<std::string> Apply(EditorController& controller, TableEdit edit) {
  // The variant holds either the refusal text, returned with nothing changed, or the new curve.
  if (std::string* refusal = std::get_if<std::string>(&edit)) return std::move(*refusal);
  controller.ReplaceCurve(std::get<Curve>(edit));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EditorController::SetSampleText(int sample, const std::string& text, bool decimalComma) {
  return Apply(*this, CurveWithSampleText(IntensityCurve, sample, text, decimalComma));
}

std::optional<std::string> EditorController::PasteRows(int firstRow, const std::string& text, bool decimalComma) {
  return Apply(*this, CurveWithPastedText(IntensityCurve, firstRow, text, decimalComma));
}

std::string EditorController::CopyRows(const std::vector<int>& rows, bool decimalComma) const {
  return RowsAsText(IntensityCurve, rows, decimalComma);
}

void EditorController::PreviewCurve(const Curve& curve) {
  // Only the first call keeps the curve. Later calls replace what is shown and leave the kept
  // curve alone. No SyncWhole runs, so the trial stays a pending edit that WholeNow applies on the
  // fly.
  if (!trialFrom_) trialFrom_ = IntensityCurve;
  if (IntensityCurve == curve) return;
  IntensityCurve = curve;
  view_.RepaintAll();
  NotifyCurveListeners();
}

void EditorController::ApplyPreview() {
  if (!trialFrom_) return;
  const Curve shown = IntensityCurve;
  // The kept curve is put back first, so ReplaceCurve's before state is the curve from before the
  // trial. The undo step then runs from kept to shown, and equal curves record nothing.
  IntensityCurve = *trialFrom_;
  trialFrom_.reset();
  ReplaceCurve(shown);
}

void EditorController::CancelPreview() {
  if (!trialFrom_) return;
  // Repainting and the listeners are needed only if the trial had shown a different curve.
  const bool changed = IntensityCurve != *trialFrom_;
  IntensityCurve = *trialFrom_;
  trialFrom_.reset();
  if (!changed) return;
  view_.RepaintAll();
  NotifyCurveListeners();
}

void EditorController::SaveFile(const std::string& chosenName) {
  ExportFile(ExportFormat::SaveLayout, chosenName, LuminaireInfo{});
}

void EditorController::Save() {
  if (const std::optional<std::string> chosenName = view_.ChooseSaveName()) SaveFile(*chosenName);
}

void EditorController::ExportFile(ExportFormat format, const std::string& chosenName, const LuminaireInfo& info) {
  const std::string fileName = ExportFileName(format, chosenName);
  const std::shared_ptr<const PhotometricData> whole = WholeNow();
  try {
    // Whole data is written whole in every format but the Save layout; that layout, or any format
    // without whole data, writes IntensityCurve.
    if (whole && format != ExportFormat::SaveLayout) {
      WriteWholeFile(fileName, FormatWholeExport(*whole, format, info, TodaysDate(), fileName));
    } else {
      WriteCurveFile(fileName, format, IntensityCurve, info, TodaysDate());
    }
  } catch (const EInOutError& error) {
    throw SaveErrorNamingTheFile(error, fileName);
  }
  // Reached only after the write succeeded.
  if (whole && format == ExportFormat::SaveLayout) {
    // The Save layout holds the curve in focus alone: the notice says what
    // the file leaves out of the distribution.
    document_.notice = SaveLeavesOutNotice(*whole, document_.whole.focus);
    RefreshNotice();
  }
}

void EditorController::ExportReport(const std::string& fileName, const LuminaireInfo& info,
                                    const ReportWriter& write) const {
  write(fileName, Subject(), info, TodaysDate());
}

bool EditorController::Undo() {
  if (Dragging()) return false;
  // A curve on trial is the last change shown: undo takes it back.
  if (Previewing()) {
    // If the trial showed a different curve, cancelling it is the whole undo. An unchanged trial
    // is cancelled and a history step is undone as well.
    const bool shown = IntensityCurve != *trialFrom_;
    CancelPreview();
    if (shown) return true;
  }
  EditState state = StateNow();
  // history.Undo takes the present state and, when there is a step, replaces it with the state to
  // go back to.
  if (!document_.history.Undo(state)) return false;
  SetState(state);
  return AfterHistoryMove(true);
}

bool EditorController::Redo() {
  // Refused during a trial, unlike Undo.
  if (Dragging() || Previewing()) return false;
  EditState state = StateNow();
  if (!document_.history.Redo(state)) return false;
  SetState(state);
  return AfterHistoryMove(true);
}

bool EditorController::CanUndo() const { return document_.history.CanUndo(); }

bool EditorController::CanRedo() const { return document_.history.CanRedo(); }

const Curve& EditorController::CurveNow() const { return IntensityCurve; }

DiagramSubject EditorController::Subject() const {
  DiagramSubject subject;
  subject.curve = IntensityCurve;
  if (const std::shared_ptr<const PhotometricData> whole = WholeNow()) {
    // The distribution as edited, every plane of it: the loaded file's own
    // data while nothing changed them.
    subject.file = whole;
    if (document_.loaded) subject.fileName = document_.loaded->fileName;
    // Compares pointers: the loaded file's data is the root's own data, so only an unedited root
    // gives the same pointer. Any new version, or a pending edit through liveWhole_, counts as
    // edited.
    subject.edited = !document_.loaded || whole != document_.loaded->data;
    return subject;
  }
  if (!document_.loaded) return subject;
  subject.fileName = document_.loaded->fileName;
  subject.edited = !LoadedCurveUnedited();
  return subject;
}

std::shared_ptr<const PhotometricData> EditorController::WholeNow() const {
  const WholeState& whole = document_.whole;
  if (!whole.version) return nullptr;
  // Without a pending edit this is the version's own data.
  if (!EditPending()) return whole.version->Data();
  // The pending step is redone only when the version, the curve or the upper half changed since
  // the cache was made. Ticks that change nothing reuse it.
  if (!liveWhole_ || liveVersion_ != whole.version.get() || liveCurve_ != IntensityCurve ||
      liveUpper_ != document_.upper) {
    liveWhole_ = std::make_shared<const PhotometricData>(PendingStep()(*whole.version->Data()));
    liveVersion_ = whole.version.get();
    liveCurve_ = IntensityCurve;
    liveUpper_ = document_.upper;
  }
  return liveWhole_;
}

void EditorController::SetFocus(PlaneFocus focus) {
  const WholeState& whole = document_.whole;
  if (!whole.version || Dragging() || Previewing()) return;
  const std::shared_ptr<const PhotometricData> data = whole.version->Data();
  // Refused with one plane or fewer, or for a plane index at or past the number of horizontal
  // angles.
  if (data->horizontal.size() <= 1 || (focus.plane && *focus.plane >= data->horizontal.size())) return;
  if (focus == whole.focus) return;
  // The edit made in the old focus goes into a version first. The new focus curve then comes from
  // data that already holds it.
  SyncWhole();
  ShowWhole(document_.whole.version, focus);
  noticeShown_ = NoticeShown();
  view_.RepaintAll();
  NotifyCurveListeners();
}

void EditorController::StepFocus(int steps) {
  if (!document_.whole.version) return;
  // The step is applied to the version's data. SetFocus then checks and shows the result.
  SetFocus(SteppedFocus(*document_.whole.version->Data(), document_.whole.focus, steps));
}

std::string EditorController::FocusLine() const {
  const WholeState& whole = document_.whole;
  if (!whole.version) return {};
  const std::shared_ptr<const PhotometricData> data = whole.version->Data();
  // Empty with one plane or fewer, which NoticeShown takes as no focus prefix.
  if (data->horizontal.size() <= 1) return {};
  return FocusText(*data, whole.focus);
}

void EditorController::ChangeWhole(const DataStep& step) {
  if (Dragging()) return;
  ChangeAsOneStep([this, &step] {
    // A drawn curve becomes a root of one plane. It is kept only if the step succeeds.
    const DataVersionPtr from = document_.whole.version
                                    ? document_.whole.version
                                    : DataVersion::Root(PhotometricDataOfCurve(IntensityCurve));
    // The step runs first: its error leaves everything as it was.
    const DataVersionPtr to = DataVersion::After(from, step);
    PlaneFocus focus = document_.whole.focus;
    // Example: focus on plane 5 when the result has 4 horizontal angles gives 5 >= 4, so the focus
    // falls back to the default.
    if (focus.plane && *focus.plane >= to->Data()->horizontal.size()) focus = {};
    ShowWhole(to, focus);
  });
}

// The upper half is not kept; SetState remakes it from the version's data.
EditState EditorController::StateNow() const { return {IntensityCurve, ViewParams, document_.whole}; }

void EditorController::SetState(const EditState& state) {
  IntensityCurve = state.curve;
  ViewParams = state.params;
  SetWholeVersion(state.whole, true);
}

void EditorController::SetWholeVersion(const WholeState& whole, bool deriveUpper) {
  const DataVersionPtr old = document_.whole.version;
  document_.whole = whole;
  if (deriveUpper) {
    // The upper half is taken from the 0..180 curve of the planes in focus, or dark without a
    // version.
    document_.upper =
        whole.version ? UpperHalfOf(WideFocusCurveOf(*whole.version->Data(), whole.focus)) : DarkUpperHalf();
  }
  // Both bases now equal the present state, so EditPending is false right after.
  document_.wholeBasis = IntensityCurve;
  document_.upperBasis = document_.upper;
  // The old version is released only when it is not the new one. Release itself leaves roots and
  // kept depths alone.
  if (old && old != whole.version) old->Release();
}

bool EditorController::EditPending() const {
  // An edit is pending once either half differs from what the version stands for.
  return IntensityCurve != document_.wholeBasis || document_.upper != document_.upperBasis;
}

DataStep EditorController::PendingStep() const {
  const PlaneFocus focus = document_.whole.focus;
  if (document_.upper == document_.upperBasis) {
    // The focus and both curves are captured by value, so DataVersion::Data can replay the step
    // later with the same result. While the upper half is unchanged, only the 0..90 change is
    // applied.
    return [focus, from = document_.wholeBasis, to = IntensityCurve](const PhotometricData& data) {
      return WithFocusCurveChange(data, focus, from, to);
    };
  }
  // Once the upper half changed, the step works on the whole 0..180 curves instead.
  return [focus, from = WideCurveOf(document_.wholeBasis, document_.upperBasis),
          to = WideCurveOf(IntensityCurve, document_.upper)](const PhotometricData& data) {
    return WithFocusWideChange(data, focus, from, to);
  };
}

void EditorController::SyncWhole() {
  if (!EditPending()) return;
  WholeState whole = document_.whole;
  if (!whole.version) {
    // A drawn curve keeps being the curve alone until light is drawn above
    // the horizontal: then it becomes a distribution of one plane, 0..180.
    if (!HasLightAboveHorizontal(WideCurveOf(IntensityCurve, document_.upper))) {
      document_.upper = DarkUpperHalf();
      document_.upperBasis = document_.upper;
      document_.wholeBasis = IntensityCurve;
      return;
    }
    // Otherwise the 0..180 curve becomes a root of one plane with the default focus. deriveUpper
    // is false, so the drawn upper half stays as it is.
    whole.version = DataVersion::Root(WholeOfWideCurve(WideCurveOf(IntensityCurve, document_.upper)));
    whole.focus = {};
    SetWholeVersion(whole, false);
    return;
  }
  // The pending step runs now, making the next version in the chain.
  whole.version = DataVersion::After(whole.version, PendingStep());
  SetWholeVersion(whole, false);
}

void EditorController::ShowWhole(const DataVersionPtr& version, PlaneFocus focus) {
  // The curve is set first, because SetWholeVersion records IntensityCurve as the basis.
  IntensityCurve = FocusCurveOf(*version->Data(), focus);
  SetWholeVersion({version, focus}, true);
}

std::vector<std::string> EditorController::NoticeShown() const {
  const std::string focus = FocusLine();
  if (focus.empty()) return document_.notice;
  std::vector<std::string> forms;
  // Example: with focus line F and notice lines a and b, the result is "F: a", "F: b", "F". An
  // empty notice shows F alone.
  for (const std::string& form : document_.notice) forms.push_back(focus + ": " + form);
  forms.push_back(focus);
  return forms;
}

void EditorController::RefreshNotice() {
  noticeShown_ = NoticeShown();
  UpdateWideShown();
  DrawReadout(MainWindowCanvas(), MainWindowColor(), document_.readout, noticeShown_);
}

bool EditorController::LoadedCurveUnedited() const {
  return ::LoadedCurveUnedited(document_.loaded, IntensityCurve);
}

int EditorController::AddCurveListener(std::function<void()> listener) {
  // Ids start at 1 and only increase, so a removed id is not handed out again.
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void EditorController::RemoveCurveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void EditorController::NotifyCurveListeners() {
  // A copy, so that a listener may add or remove listeners while it runs.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    // An earlier listener in this round may have removed this one; a listener added during the
    // round first runs in the next.
    const bool stillThere =
        std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere) listener();
  }
}

void EditorController::ChangeAsOneStep(const std::function<void()>& change, std::vector<std::string> notice) {
  // The first SyncWhole folds a pending edit into the before state, so the step holds only this
  // change. The second turns the change's curve into a version.
  SyncWhole();
  const EditState before = StateNow();
  change();
  SyncWhole();
  const bool changed = document_.history.Record(before, StateNow());
  // The notice is replaced even when nothing changed.
  document_.notice = std::move(notice);
  noticeShown_ = NoticeShown();
  view_.RepaintAll();
  if (changed) NotifyCurveListeners();
}

bool EditorController::AfterHistoryMove(bool moved) {
  if (!moved) return false;
  // Any move in the history clears the file's notice.
  document_.notice.clear();
  noticeShown_ = NoticeShown();
  view_.RepaintAll();
  NotifyCurveListeners();
  return true;
}
