#include "shell/ExportCommands.h"

#include <QAction>
#include <QKeySequence>

#include "edit/EditorController.h"
#include "shell/EditorActions.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"
#include "shell/ReplaceQuestion.h"

TExportCommands::TExportCommands(QWidget* window, EditorController& controller, TEditorActions& actions)
    : QObject(window),
      Lm63Dialog(std::make_unique<TSaveDialog>(window)),
      EulumdatDialog(std::make_unique<TSaveDialog>(window)),
      controller_(controller) {
  Lm63Dialog->Filter = kLm63Filter;
  EulumdatDialog->Filter = kEulumdatFilter;
  // The entries run through the guard and do nothing during a drag.
  actions.AddSeparator();
  Lm63Action = actions.AddEntry(QString::fromUtf8(kExportLm63Caption), {QKeySequence(Qt::CTRL | Qt::Key_E)},
                                [this] { ExportLm63Click(); });
  EulumdatAction = actions.AddEntry(QString::fromUtf8(kExportEulumdatCaption),
                                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
                                    [this] { ExportEulumdatClick(); });
}

TExportCommands::~TExportCommands() = default;

void TExportCommands::ExportLm63Click() { Export(ExportFormat::Lm63_2002, *Lm63Dialog); }

void TExportCommands::ExportEulumdatClick() { Export(ExportFormat::Eulumdat, *EulumdatDialog); }

TLuminaireForm& TExportCommands::Form() {
  // Built on first use: nothing of it is needed before the first export.
  if (LuminaireForm == nullptr) LuminaireForm = new TLuminaireForm(static_cast<QWidget*>(parent()));
  return *LuminaireForm;
}

void TExportCommands::Export(ExportFormat format, TSaveDialog& dialog) {
  LuminaireInfo& info = controller_.RememberedLuminaire();
  if (!Form().Execute(info)) return;
  if (!dialog.Execute()) return;
  // Asked here and not by the controller: the question is a window's.
  if (!MayReplace(static_cast<QWidget*>(parent()), ExportFileName(format, dialog.FileName))) return;
  controller_.ExportFile(format, dialog.FileName, info);
}
