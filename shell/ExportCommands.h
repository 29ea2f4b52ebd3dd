#pragma once
// The main window's two export commands: "Export as IES LM-63-2002…"
// (Ctrl+E) and "Export as EULUMDAT…" (Ctrl+Shift+E). Each asks for the
// luminaire (TLuminaireForm, remembered for the rest of the run), then for
// a file name in a save dialog of its own, asks before replacing a file
// that is there (MayReplace), and has the controller write the curve (the
// same path and atomic file replacement as Save). Errors show in the error
// box.

#include <QObject>
#include <memory>

#include "formats/ExportFormats.h"

class EditorController;
class QAction;
class QWidget;
class TEditorActions;
class TLuminaireForm;
class TSaveDialog;

inline constexpr const char* kExportLm63Caption = "Export as IES LM-63-2002\u2026";
inline constexpr const char* kExportEulumdatCaption = "Export as EULUMDAT\u2026";
inline constexpr const char* kLm63Filter = "IES LM-63-2002|*.ies";
inline constexpr const char* kEulumdatFilter = "EULUMDAT|*.ldt";

class TExportCommands : public QObject {
 public:
  // Adds the two exports to the end of the context menu of `actions`, each
  // with its shortcut (active in the whole window). The form and the dialogs
  // belong to `window`; they live as long as it does.
  TExportCommands(QWidget* window, EditorController& controller, TEditorActions& actions);
  ~TExportCommands() override;

  // The handlers, to be run through RunHandler. They change nothing in
  // memory but the remembered luminaire.
  void ExportLm63Click();
  void ExportEulumdatClick();

  // The luminaire form, shared with the other commands that describe the
  // luminaire; built when first asked for.
  TLuminaireForm& Form();
  TLuminaireForm* LuminaireForm = nullptr;  // built by the first Form()
  std::unique_ptr<TSaveDialog> Lm63Dialog;
  std::unique_ptr<TSaveDialog> EulumdatDialog;
  QAction* Lm63Action;      // Ctrl+E
  QAction* EulumdatAction;  // Ctrl+Shift+E

 private:
  void Export(ExportFormat format, TSaveDialog& dialog);
  EditorController& controller_;
};
