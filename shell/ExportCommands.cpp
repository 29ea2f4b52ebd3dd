#include "shell/ExportCommands.h"

#include <QAction>
#include <QKeySequence>

#include "model/LightModel.h"
#include "shell/Application.h"
#include "shell/EditorActions.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"
#include "shell/ReplaceQuestion.h"
#include "shell/Unit1.h"

namespace {
const QString kObjectName = QStringLiteral("Project1ExportCommands");
}  // namespace

TExportCommands::TExportCommands(TForm1* form, TEditorActions& actions)
    : QObject(form),
      LuminaireForm(new TLuminaireForm(form)),
      Lm63Dialog(std::make_unique<TSaveDialog>(form)),
      EulumdatDialog(std::make_unique<TSaveDialog>(form)),
      form_(form) {
  setObjectName(kObjectName);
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
  const std::string fileName = ExportFileName(format, dialog.FileName);
  if (!MayReplace(form_, fileName)) return;
  WriteCurveFile(fileName, format, IntensityCurve, info, TodaysDate());
}

TExportCommands* InstallExportCommands(TForm1* form, TEditorActions& actions) {
  if (TExportCommands* existing = ExportCommandsOf(form)) return existing;
  return new TExportCommands(form, actions);
}

TExportCommands* ExportCommandsOf(TForm1* form) {
  // Found by its name: the class has no meta-object of its own to cast by.
  return static_cast<TExportCommands*>(form->findChild<QObject*>(kObjectName, Qt::FindDirectChildrenOnly));
}
