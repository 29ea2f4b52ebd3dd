#include "shell/EulumdatImport.h"

#include <QAction>
#include <QWidget>

#include "edit/EditorController.h"
#include "shell/EditorActions.h"
#include "shell/ExportCommands.h"
#include "shell/FileDialogs.h"

TEulumdatImport::TEulumdatImport(QWidget* window, EditorController& controller, TEditorActions& actions)
    : QObject(window), Dialog(std::make_unique<TOpenDialog>(window)), controller_(controller) {
  Dialog->Filter = kEulumdatFilter;
  Action = actions.AddEntry(QString::fromUtf8(kImportEulumdatCaption), {}, [this] { ImportClick(); });
}

TEulumdatImport::~TEulumdatImport() = default;

void TEulumdatImport::ImportClick() {
  if (!Dialog->Execute()) return;
  controller_.ImportEulumdatFile(Dialog->FileName);
}
