#include "shell/DiagramsCommands.h"

#include <QAction>
#include <QKeySequence>

#include "edit/EditorController.h"
#include "ies/ExportFormats.h"
#include "model/LightModel.h"
#include "report/Report.h"
#include "shell/DiagramsWindow.h"
#include "shell/EditorActions.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"

TDiagramsCommands::TDiagramsCommands(QWidget* window, EditorController& controller, TEditorActions& actions,
                                     TLuminaireForm& luminaireForm)
    : QObject(window),
      DiagramsWindow(new TDiagramsWindow(window, controller, [this] { ExportReportClick(); })),
      ReportDialog(std::make_unique<TSaveDialog>(window)),
      controller_(controller),
      luminaireForm_(luminaireForm) {
  ReportDialog->Filter = kReportFilter;
  actions.AddSeparator();
  DiagramsAction = actions.AddEntry(QString::fromUtf8(kDiagramsEntryCaption), {QKeySequence(Qt::Key_F2)},
                                    [this] { ToggleDiagrams(); });
  ReportAction = actions.AddEntry(QString::fromUtf8(kExportReportCaption), {}, [this] { ExportReportClick(); });
  // F2 closes the diagrams window from there too.
  DiagramsWindow->addAction(DiagramsAction);
}

TDiagramsCommands::~TDiagramsCommands() { delete DiagramsWindow; }

void TDiagramsCommands::ToggleDiagrams() {
  if (DiagramsWindow->isVisible()) {
    DiagramsWindow->close();
    return;
  }
  DiagramsWindow->show();
  DiagramsWindow->raise();
}

void TDiagramsCommands::ExportReportClick() {
  if (controller_.Dragging()) return;
  LuminaireInfo& info = RememberedLuminaire();
  if (!luminaireForm_.Execute(info)) return;
  if (!ReportDialog->Execute()) return;
  WriteReportFile(ReportFileName(ReportDialog->FileName), {IntensityCurve, info, TodaysDate()});
}
