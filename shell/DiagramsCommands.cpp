#include "shell/DiagramsCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QScreen>

#include "edit/EditorController.h"
#include "formats/ExportFormats.h"
#include "model/LightModel.h"
#include "report/Report.h"
#include "shell/DiagramsSource.h"
#include "shell/DiagramsWindow.h"
#include "shell/EditorActions.h"
#include "shell/ExportCommands.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"
#include "shell/ReplaceQuestion.h"
#include "shell/WindowPlacement.h"

TDiagramsCommands::TDiagramsCommands(QWidget* window, EditorController& controller, TEditorActions& actions,
                                     TExportCommands& exports)
    : QObject(window),
      Source(controller),
      ReportDialog(std::make_unique<TSaveDialog>(window)),
      window_(window),
      controller_(controller),
      exports_(exports) {
  ReportDialog->Filter = kReportFilter;
  actions.AddSeparator();
  DiagramsAction = actions.AddEntry(QString::fromUtf8(kDiagramsEntryCaption), {QKeySequence(Qt::Key_F2)},
                                    [this] { ToggleDiagrams(); });
  ReportAction = actions.AddEntry(QString::fromUtf8(kExportReportCaption), {}, [this] { ExportReportClick(); });
}

TDiagramsCommands::~TDiagramsCommands() { delete DiagramsWindow; }

void TDiagramsCommands::ToggleDiagrams() {
  // Built when first opened: nothing of it is needed before.
  if (DiagramsWindow == nullptr) {
    DiagramsWindow = new TDiagramsWindow(window_, controller_, Source, [this] { ExportReportClick(); });
    // F2 closes the diagrams window from there too.
    DiagramsWindow->addAction(DiagramsAction);
    // Beside the main window the first time, as the Values window opens;
    // where the user moves it after, it stays.
    if (const QScreen* screen = window_->screen()) {
      DiagramsWindow->move(
          BesidePlacement(window_->frameGeometry(), DiagramsWindow->size(), screen->availableGeometry()));
    }
  }
  if (DiagramsWindow->isVisible()) {
    DiagramsWindow->close();
    return;
  }
  DiagramsWindow->show();
  DiagramsWindow->raise();
}

void TDiagramsCommands::ExportReportClick() {
  if (controller_.Dragging()) return;
  LuminaireInfo& info = controller_.RememberedLuminaire();
  if (!exports_.Form().Execute(info)) return;
  if (!ReportDialog->Execute()) return;
  const std::string fileName = ReportFileName(ReportDialog->FileName);
  if (!MayReplace(window_, fileName)) return;
  WriteReportFile(fileName, Source.ReportOf(info));
}
