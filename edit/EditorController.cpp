#include "edit/EditorController.h"

#include <algorithm>

#include "edit/CurveEditing.h"
#include "edit/FileErrorNames.h"
#include "edit/FileNotice.h"
#include "edit/History.h"
#include "edit/LoadedFile.h"
#include "edit/ReadoutRefresh.h"
#include "edit/SliderDragging.h"
#include "edit/TableEditing.h"
#include "formats/FileReading.h"
#include "formats/TableFile.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "model/Scaling.h"
#include "model/WindowLayout.h"
#include "platform/FileRead.h"
#include "platform/MainWindow.h"
#include "render/Chart.h"
#include "render/ParamPanel.h"
#include "render/Preview.h"

void EditorController::Start() {
  IntensityCurve.fill(0.0);
  // Three bytes a pixel is the only layout a TBitmap has.
  PreviewBitmap.SetWidth(kPreviewWidth);
  PreviewBitmap.SetHeight(kPreviewHeight);
  ViewParams[vpAreaOfEditing] = 0;
  document_ = EditorDocument{};
}

void EditorController::Paint() {
  DrawParamPanel(clBlack);
  DrawChart(clRed);
  RenderPreview();
  DrawReadout(MainWindowCanvas(), MainWindowColor(), document_.readout, document_.notice);
}

void EditorController::LeftButtonDown() {
  if (document_.polarDrag.active) return;
  if (!DragActive) BeginDrag();
  DragActive = true;
  view_.StartTicks();
}

void EditorController::LeftButtonUp() {
  if (document_.polarDrag.active) return;
  DragActive = false;
  view_.StopTicks();
  const bool changed = EndDrag();
  RenderPreview();
  if (changed) NotifyCurveListeners();
}

void EditorController::PointerMoved(int x, int y) {
  PointerX = x;
  PointerY = y;
  ReadoutPointerMoved(MainWindowCanvas(), MainWindowColor(), document_.readout, document_.notice);
}

void EditorController::PointerLeft() {
  ReadoutPointerLeft(MainWindowCanvas(), MainWindowColor(), document_.readout, document_.notice);
}

void EditorController::Tick() {
  if (!Dragging()) return;
  const EditState before = CurrentEditState();
  try {
    EditCurveOnDiagram(document_.polarDrag, MainWindowCanvas(), MainWindowColor());
    EditCurve();
    DragSliders();
    ReadoutTick(MainWindowCanvas(), MainWindowColor(), document_.readout, document_.notice, document_.polarDrag.active);
  } catch (...) {
    // The error box that shows this takes the button's release: a drag
    // whose step failed ends here rather than failing on every tick.
    DragActive = false;
    document_.polarDrag.active = false;
    view_.StopTicks();
    throw;
  }
  if (CurrentEditState() != before) NotifyCurveListeners();
}

bool EditorController::Dragging() const { return DragActive || document_.polarDrag.active; }

void EditorController::BeginDrag() {
  document_.history.End(CurrentEditState());
  document_.history.Begin(CurrentEditState());
  // A drag edits: the loaded file's notice goes (with the readout's next
  // redraw).
  document_.notice.clear();
}

bool EditorController::EndDrag() { return document_.history.End(CurrentEditState()); }

void EditorController::DiagramButtonDown() {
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
  RenderPreview();
  if (changed) NotifyCurveListeners();
}

void EditorController::DiagramPointerAt(std::optional<EditTarget> target) {
  document_.polarDrag.target = target;
  ReadoutDiagramTarget(MainWindowCanvas(), MainWindowColor(), document_.readout, document_.notice, target);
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
  if (reading.curveError) {
    const std::optional<int> strictLine = reading.finding ? std::optional<int>(reading.finding->Line) : std::nullopt;
    throw LoadErrorNamingTheFile(*reading.curveError, fileName, strictLine);
  }
  const Curve curve = *reading.curve;
  // The export form's fields become the file's.
  document_.luminaire = reading.whole ? LuminaireOfFile(*reading.whole) : LuminaireInfo{};
  std::vector<std::string> notice = FileNoticeOfReading(reading);
  document_.loaded = LoadedFile{fileName, std::move(reading.whole), curve};
  ChangeAsOneStep([&curve] { IntensityCurve = curve; }, std::move(notice));
}

void EditorController::Load() {
  if (const std::optional<std::string> fileName = view_.ChooseLoadName()) LoadFile(*fileName);
}

void EditorController::ReplaceCurve(const Curve& curve) {
  ChangeAsOneStep([&curve] { IntensityCurve = curve; });
}

void EditorController::Reset() { ChangeAsOneStep(ResetCurve); }

void EditorController::ImportTable(const std::string& fileName) { ReplaceCurve(LoadTableFile(fileName)); }

double EditorController::FigureNow(ScaleFigure figure) const {
  return figure == ScaleFigure::Flux ? LuminousFlux(IntensityCurve) : ComputePhotometry(IntensityCurve).peakCd;
}

void EditorController::ScaleCurve(ScaleFigure figure, double value) {
  ReplaceCurve(figure == ScaleFigure::Flux ? ScaledToFlux(IntensityCurve, value) : ScaledToPeak(IntensityCurve, value));
}

namespace {

// The curve of an accepted edit replaces the old one; a refusal comes back.
std::optional<std::string> Apply(EditorController& controller, TableEdit edit) {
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
  if (!trialFrom_) trialFrom_ = IntensityCurve;
  if (IntensityCurve == curve) return;
  IntensityCurve = curve;
  view_.RepaintAll();
  NotifyCurveListeners();
}

void EditorController::ApplyPreview() {
  if (!trialFrom_) return;
  const Curve shown = IntensityCurve;
  IntensityCurve = *trialFrom_;
  trialFrom_.reset();
  ReplaceCurve(shown);
}

void EditorController::CancelPreview() {
  if (!trialFrom_) return;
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
  try {
    WriteCurveFile(fileName, format, IntensityCurve, info, TodaysDate());
  } catch (const EInOutError& error) {
    throw SaveErrorNamingTheFile(error, fileName);
  }
}

void EditorController::ExportReport(const std::string& fileName, const LuminaireInfo& info,
                                    const ReportWriter& write) const {
  write(fileName, Subject(), info, TodaysDate());
}

bool EditorController::Undo() {
  return !Dragging() && AfterHistoryMove(UndoStepOn(document_.history, IntensityCurve, ViewParams));
}

bool EditorController::Redo() {
  return !Dragging() && AfterHistoryMove(RedoStepOn(document_.history, IntensityCurve, ViewParams));
}

bool EditorController::CanUndo() const { return document_.history.CanUndo(); }

bool EditorController::CanRedo() const { return document_.history.CanRedo(); }

const Curve& EditorController::CurveNow() const { return IntensityCurve; }

DiagramSubject EditorController::Subject() const {
  DiagramSubject subject;
  subject.curve = IntensityCurve;
  if (!document_.loaded) return subject;
  subject.fileName = document_.loaded->fileName;
  subject.edited = !LoadedCurveUnedited();
  if (!subject.edited) subject.file = document_.loaded->data;
  return subject;
}

bool EditorController::LoadedCurveUnedited() const {
  return ::LoadedCurveUnedited(document_.loaded, IntensityCurve);
}

int EditorController::AddCurveListener(std::function<void()> listener) {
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
    const bool stillThere =
        std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere) listener();
  }
}

void EditorController::ChangeAsOneStep(const std::function<void()>& change, std::vector<std::string> notice) {
  const bool changed = RecordStepOn(document_.history, IntensityCurve, ViewParams, change);
  document_.notice = std::move(notice);
  view_.RepaintAll();
  if (changed) NotifyCurveListeners();
}

bool EditorController::AfterHistoryMove(bool moved) {
  if (!moved) return false;
  document_.notice.clear();
  view_.RepaintAll();
  NotifyCurveListeners();
  return true;
}
