/*
 * Adds four value entries after a separator in the shared context menu and runs them. The table
 * window is made on first use and then kept. A table import goes through a dialog of its own.
 * Scaling takes a flux or peak that the user types. Every curve change goes to the controller's
 * ReplaceCurve. The scaling prompts start from the curve's present lumens or peak candela and are
 * written and read by the table window's cell rules.
 */
#include "shell/ValueCommands.h"

#include <QAction>
#include <QInputDialog>
#include <QKeySequence>
#include <limits>

#include "edit/EditorController.h"
#include "formats/TableFile.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "model/Scaling.h"
#include "shell/EditorActions.h"
#include "shell/FileDialogs.h"
#include "shell/ValueTable.h"

TValueCommands::TValueCommands(QWidget* window, EditorController& controller, TEditorActions& actions)
    : QObject(window),
      ImportDialog(std::make_unique<TOpenDialog>(window)),
      window_(window),
      controller_(controller) {
  // The import dialog offers only .csv and .tsv files, separate from the main window's .ies
  // dialogs.
  ImportDialog->Filter = kTableFilter;
  actions.AddSeparator();
  ValuesAction = actions.AddEntry(QString::fromUtf8(kValuesCaption), {QKeySequence(Qt::CTRL | Qt::Key_T)},
                                  [this] { ValuesClick(); });
  ImportAction = actions.AddEntry(QString::fromUtf8(kImportTableCaption), {}, [this] { ImportTableClick(); });
  ScaleFluxAction = actions.AddEntry(QString::fromUtf8(kScaleFluxCaption), {}, [this] { ScaleFluxClick(); });
  ScalePeakAction = actions.AddEntry(QString::fromUtf8(kScalePeakCaption), {}, [this] { ScalePeakClick(); });
}

TValueCommands::~TValueCommands() = default;

void TValueCommands::ValuesClick() {
  // The main window's keys (undo, redo, save, load, the exports, these
  // entries) work in the table window too.
  if (table_ == nullptr) table_ = new TValueTable(window_, controller_, window_->actions());
  // ShowBeside refreshes the rows before showing, so a window reopened later matches the curve
  // without waiting for the refresh timer.
  table_->ShowBeside();
}

void TValueCommands::ImportTableClick() {
  if (!ImportDialog->Execute()) return;
  // A table whatever the name's ending: the dialog asked for one.
  controller_.ReplaceCurve(LoadTableFile(ImportDialog->FileName));
}

void TValueCommands::ScaleFluxClick() {
  // The prompt starts from the flux the curve has now, so pressing OK with the text untouched asks
  // for that same flux.
  const std::optional<double> lumens =
      AskNumber("Scale to flux", "Luminous flux (lm):", LuminousFlux(IntensityCurve));
  if (lumens) controller_.ReplaceCurve(ScaledToFlux(IntensityCurve, *lumens));
}

void TValueCommands::ScalePeakClick() {
  // The peak comes from ComputePhotometry of the same curve that ScaledToPeak then multiplies.
  const std::optional<double> candela =
      AskNumber("Scale to peak", "Peak intensity (cd):", ComputePhotometry(IntensityCurve).peakCd);
  if (candela) controller_.ReplaceCurve(ScaledToPeak(IntensityCurve, *candela));
}

std::optional<double> TValueCommands::AskNumber(const char* title, const char* label, double current) {
  bool confirmed = false;
  // A text prompt rather than a number box: the value is written by CandelaCellText (six
  // significant digits, no group separator, the locale's decimal sign) and read back by
  // CellNumber, exactly as a table cell is.
  const QString text =
      QInputDialog::getText(window_, QString::fromUtf8(title), QString::fromUtf8(label), QLineEdit::Normal,
                            TValueTable::CandelaCellText(current), &confirmed);
  // Cancel returns nothing, so the caller leaves the curve untouched.
  if (!confirmed) return std::nullopt;
  return TValueTable::CellNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}
