#include "shell/ExportCommands.h"

#include <QAction>
#include <QKeySequence>

#include "edit/EditorController.h"
#include "shell/EditorActions.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"

TExportCommands::TExportCommands(QWidget* window, EditorController& controller, TEditorActions& actions)
    : QObject(window),
      LuminaireForm(new TLuminaireForm(window)),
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

void TExportCommands::Export(ExportFormat format, TSaveDialog& dialog) {
  LuminaireInfo& info = RememberedLuminaire();
  if (!LuminaireForm->Execute(info)) return;
  if (!dialog.Execute()) return;
  controller_.ExportFile(format, dialog.FileName, info);
}
