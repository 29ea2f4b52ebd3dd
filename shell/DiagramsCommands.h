#pragma once
// The diagrams window and the report in the main window's context menu:
// "Diagrams…" (F2, in either window) opens and closes the diagrams window; "Export report…"
// asks for the luminaire (the exports' form and remembered fields), then
// for a file name, and writes the report of the curve as PDF or SVG by the
// name's ending (".pdf" appended to a name that ends in neither) through
// the same atomic replacement as Save. Errors show in the error box.

#include <QObject>
#include <memory>

#include "shell/DiagramsSource.h"

class QAction;
class QWidget;
class TDiagramsWindow;
class TEditorActions;
class TExportCommands;
class TSaveDialog;

inline constexpr const char* kDiagramsEntryCaption = "Diagrams\u2026";
inline constexpr const char* kExportReportCaption = "Export report\u2026";
inline constexpr const char* kReportFilter = "PDF|*.pdf|SVG|*.svg";

class TDiagramsCommands : public QObject {
 public:
  // Adds the two entries to the end of the context menu of `actions`. The
  // diagrams window and the dialog belong to `window`; the diagrams window
  // goes with these commands, which must go before `controller`.
  TDiagramsCommands(QWidget* window, EditorController& controller, TEditorActions& actions,
                    TExportCommands& exports);
  ~TDiagramsCommands() override;

  // The handlers, to be run through RunHandler.
  void ToggleDiagrams();
  void ExportReportClick();

  // What the diagrams window and the report are of, and the units chosen.
  TDiagramsSource Source;
  TDiagramsWindow* DiagramsWindow = nullptr;  // built when first opened
  std::unique_ptr<TSaveDialog> ReportDialog;
  QAction* DiagramsAction;  // F2
  QAction* ReportAction;

 private:
  QWidget* window_;
  EditorController& controller_;
  TExportCommands& exports_;
};
