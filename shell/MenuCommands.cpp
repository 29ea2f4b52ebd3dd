/*
 * Builds the context menu's table and does the entries' work that needs windows: the file dialogs,
 * forms, questions and the windows they open. The constructor gives each dialog its filter and
 * hands the table to the actions. The two exports and the report run one sequence: the luminaire
 * form, the file dialog, the replace question, then the controller's write; cancelling any step
 * ends it. Forms and windows are built on first use with the main window as parent, then kept, so
 * what they hold lasts between openings.
 */
#include "shell/MenuCommands.h"

#include <QAction>
#include <QInputDialog>
#include <QKeySequence>
#include <QWidget>
#include <limits>

#include "edit/EditorController.h"
#include "report/Report.h"
#include "shell/DiagramsWindow.h"
#include "shell/EditorActions.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"
#include "shell/ReplaceQuestion.h"
#include "shell/RoomForm.h"
#include "shell/ShapeWindow.h"
#include "shell/TransformForm.h"
#include "shell/ValueTable.h"
#include "shell/WindowPlacement.h"

namespace {

// One QKeySequence per combination, so an entry may carry alternatives: Redo gets Ctrl+Shift+Z and
// Ctrl+Y as two sequences.
QList<QKeySequence> Keys(std::initializer_list<QKeyCombination> keys) {
  QList<QKeySequence> sequences;
  for (const QKeyCombination key : keys) sequences << QKeySequence(key);
  return sequences;
}

}  // namespace

TMenuCommands::TMenuCommands(QWidget* window, EditorController& controller, TEditorActions& actions)
    : QObject(window),
      Source(controller),
      Lm63Dialog(std::make_unique<TSaveDialog>(window)),
      EulumdatDialog(std::make_unique<TSaveDialog>(window)),
      TableDialog(std::make_unique<TOpenDialog>(window)),
      ReportDialog(std::make_unique<TSaveDialog>(window)),
      EulumdatImportDialog(std::make_unique<TOpenDialog>(window)),
      window_(window),
      controller_(controller),
      actions_(actions) {
  Lm63Dialog->Filter = kLm63Filter;
  EulumdatDialog->Filter = kEulumdatFilter;
  TableDialog->Filter = kTableFilter;
  ReportDialog->Filter = kReportFilter;
  EulumdatImportDialog->Filter = kEulumdatFilter;
  // The entries are added first: the next line finds the Shape entry among them by its caption.
  actions.AddEntries(Entries());
  // The Values window's "Shape…" button finds the entry by this name.
  actions.Entry(kShapeEntryCaption)->setObjectName(QString::fromUtf8(kShapeActionName));
}

// Deleted here rather than left to the parent window, so their controller listeners are gone
// before the controller is; a window never opened is still null, and deleting null does nothing.
TMenuCommands::~TMenuCommands() {
  // Both listen to the controller.
  delete DiagramsWindow;
  delete RoomForm;
}

std::vector<TMenuEntry> TMenuCommands::Entries() {
  EditorController& editor = controller_;
  const auto call = [this](void (TMenuCommands::*work)()) { return [this, work] { (this->*work)(); }; };
  // Shared by the three plane entries: offered only while the focus line is not empty, whereas an
  // entry with an empty predicate is always offered.
  const auto severalPlanes = [&editor] { return !editor.FocusLine().empty(); };
  return {
      {kUndoCaption, Keys({Qt::CTRL | Qt::Key_Z}), [&editor] { return editor.CanUndo(); }, [&editor] { editor.Undo(); }},
      {kRedoCaption, Keys({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}),
       [&editor] { return editor.CanRedo(); }, [&editor] { editor.Redo(); }},
      MenuSeparator(),
      {kSaveCaption, Keys({Qt::CTRL | Qt::Key_S}), {}, [&editor] { editor.Save(); }},
      {kLoadCaption, Keys({Qt::CTRL | Qt::Key_O}), {}, [&editor] { editor.Load(); }},
      {kResetCaption, {}, {}, [&editor] { editor.Reset(); }},
      MenuSeparator(),
      {kExportLm63Caption, Keys({Qt::CTRL | Qt::Key_E}), {}, call(&TMenuCommands::ExportLm63Click)},
      {kExportEulumdatCaption, Keys({Qt::CTRL | Qt::SHIFT | Qt::Key_E}), {}, call(&TMenuCommands::ExportEulumdatClick)},
      MenuSeparator(),
      {kValuesCaption, Keys({Qt::CTRL | Qt::Key_T}), {}, call(&TMenuCommands::ValuesClick)},
      {kImportTableCaption, {}, {}, call(&TMenuCommands::ImportTableClick)},
      {kScaleFluxCaption, {}, {}, call(&TMenuCommands::ScaleFluxClick)},
      {kScalePeakCaption, {}, {}, call(&TMenuCommands::ScalePeakClick)},
      MenuSeparator(),
      {kDiagramsEntryCaption, Keys({Qt::Key_F2}), {}, call(&TMenuCommands::ToggleDiagrams)},
      {kExportReportCaption, {}, {}, call(&TMenuCommands::ExportReportClick)},
      {kImportEulumdatCaption, {}, {}, call(&TMenuCommands::ImportEulumdatClick)},
      {kRoomEntryCaption, {}, {}, call(&TMenuCommands::ToggleRoom)},
      {kShapeEntryCaption, {}, {}, call(&TMenuCommands::ShapeClick)},
      MenuSeparator(),
      {kTransformEntryCaption, {}, {}, call(&TMenuCommands::TransformClick)},
      {kChartViewCaption, Keys({Qt::Key_F3}), {},
       [&editor] {
         // A toggle: Wide becomes Lower, and any other view becomes Wide.
         editor.SetChartView(editor.View() == ChartView::Wide ? ChartView::Lower : ChartView::Wide);
       }},
      {kNextPlaneCaption, Keys({Qt::Key_PageDown}), severalPlanes, [&editor] { editor.StepFocus(1); }},
      {kPreviousPlaneCaption, Keys({Qt::Key_PageUp}), severalPlanes, [&editor] { editor.StepFocus(-1); }},
      {kAllPlanesCaption, Keys({Qt::Key_Home}), severalPlanes, [&editor] { editor.SetFocus({}); }},
  };
}

TLuminaireForm& TMenuCommands::Form() {
  // Built on first use: nothing of it is needed before the first export.
  if (LuminaireForm == nullptr) LuminaireForm = new TLuminaireForm(window_);
  return *LuminaireForm;
}

void TMenuCommands::ExportLm63Click() { Export(ExportFormat::Lm63_2002, *Lm63Dialog); }

void TMenuCommands::ExportEulumdatClick() { Export(ExportFormat::Eulumdat, *EulumdatDialog); }

// `info` refers to the controller's remembered luminaire, so a confirmed form changes it even when
// the save dialog or the replace question is then cancelled; the next export starts from those
// fields.
void TMenuCommands::Export(ExportFormat format, TSaveDialog& dialog) {
  LuminaireInfo& info = controller_.RememberedLuminaire();
  if (!Form().Execute(info)) return;
  if (!dialog.Execute()) return;
  // Asked here and not by the controller: the question is a window's.
  if (!MayReplace(window_, ExportFileName(format, dialog.FileName))) return;
  controller_.ExportFile(format, dialog.FileName, info);
}

void TMenuCommands::ValuesClick() {
  // The main window's keys (undo, redo, save, load, the exports, these
  // entries) work in the table window too.
  if (table_ == nullptr) table_ = new TValueTable(window_, controller_, window_->actions());
  // The same window is built once and kept; every click shows it beside the main window again.
  table_->ShowBeside();
}

void TMenuCommands::ImportTableClick() {
  // A table whatever the name's ending: the dialog asked for one.
  if (TableDialog->Execute()) controller_.ImportTable(TableDialog->FileName);
}

void TMenuCommands::ScaleFluxClick() {
  const std::optional<double> lumens =
      AskNumber("Scale to flux", "Luminous flux (lm):", controller_.FigureNow(ScaleFigure::Flux));
  // The dialog opens with the curve's present flux; a cancelled dialog leaves the curve as it is.
  if (lumens) controller_.ScaleCurve(ScaleFigure::Flux, *lumens);
}

void TMenuCommands::ScalePeakClick() {
  const std::optional<double> candela =
      AskNumber("Scale to peak", "Peak intensity (cd):", controller_.FigureNow(ScaleFigure::Peak));
  if (candela) controller_.ScaleCurve(ScaleFigure::Peak, *candela);
}

// The current figure is shown as the Values window writes a candela cell, and the answer is read
// by CellNumber, the same rule. Cancel gives nullopt; unreadable text such as "abc" gives NaN, not
// nullopt, so ScaleCurve is still called and reports it.
std::optional<double> TMenuCommands::AskNumber(const char* title, const char* label, double current) {
  bool confirmed = false;
  const QString text =
      QInputDialog::getText(window_, QString::fromUtf8(title), QString::fromUtf8(label), QLineEdit::Normal,
                            TValueTable::CandelaCellText(current), &confirmed);
  if (!confirmed) return std::nullopt;
  return TValueTable::CellNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

void TMenuCommands::ToggleDiagrams() {
  // Built when first opened: nothing of it is needed before.
  if (DiagramsWindow == nullptr) {
    // The callback lets the diagrams window start a report through ExportReportClick.
    DiagramsWindow = new TDiagramsWindow(window_, controller_, Source, [this] { ExportReportClick(); });
    // F2 closes the diagrams window from there too; undo, redo and the
    // planes in focus work there as in the main window.
    for (const char* caption : {kDiagramsEntryCaption, kUndoCaption, kRedoCaption, kChartViewCaption, kNextPlaneCaption,
                                kPreviousPlaneCaption, kAllPlanesCaption}) {
      // Adding the entries' actions to this window makes their shortcuts work while it has focus.
      DiagramsWindow->addAction(actions_.Entry(caption));
    }
    // Beside the main window the first time; where the user moves it after,
    // it stays.
    PlaceBeside(*DiagramsWindow, *window_);
  }
  if (DiagramsWindow->isVisible()) {
    DiagramsWindow->close();
    return;
  }
  DiagramsWindow->show();
  DiagramsWindow->raise();
}

void TMenuCommands::ExportReportClick() {
  // Also reached straight from the diagrams window's callback, which does not pass through the
  // menu's handler, so a drag in progress is checked here.
  if (controller_.Dragging()) return;
  LuminaireInfo& info = controller_.RememberedLuminaire();
  if (!Form().Execute(info)) return;
  if (!ReportDialog->Execute()) return;
  // Unlike Export, the derived report name is computed once and used both for the question and for
  // the write.
  const std::string fileName = ReportFileName(ReportDialog->FileName);
  if (!MayReplace(window_, fileName)) return;
  // The controller calls this writer with the final name and what the report covers; Source turns
  // that into the report's content, which WriteReportFile stores.
  controller_.ExportReport(fileName, info,
                           [this](const std::string& name, const DiagramSubject& subject, const LuminaireInfo& luminaire,
                                  const IssueDate& date) { WriteReportFile(name, Source.ReportOf(subject, luminaire, date)); });
}

void TMenuCommands::ImportEulumdatClick() {
  if (EulumdatImportDialog->Execute()) controller_.ImportEulumdatFile(EulumdatImportDialog->FileName);
}

void TMenuCommands::ToggleRoom() {
  if (RoomForm == nullptr) {
    RoomForm = new TRoomForm(window_, controller_);
    PlaceBeside(*RoomForm, *window_);
  }
  if (RoomForm->isVisible()) {
    RoomForm->close();
    return;
  }
  // Recomputed before showing: the curve listener starts its timer only while the form is visible,
  // so curve changes made while it was hidden are not yet on it.
  RoomForm->Recompute();
  RoomForm->show();
  RoomForm->raise();
}

void TMenuCommands::TransformClick() {
  TTransformForm form(window_);
  // A fresh form each time; a confirmed request goes to the whole curve in one ChangeWhole call,
  // and a cancelled one does nothing.
  if (const std::optional<TransformRequest> request = form.Execute()) controller_.ChangeWhole(TransformStep(*request));
}

void TMenuCommands::ShapeClick() {
  if (ShapeWindow == nullptr) {
    ShapeWindow = new TShapeWindow(window_, controller_);
    // Undo and redo work there as in the main window.
    for (const char* caption : {kUndoCaption, kRedoCaption}) ShapeWindow->addAction(actions_.Entry(caption));
  }
  ShapeWindow->Open();
}
