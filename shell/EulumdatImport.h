#pragma once
// "Import EULUMDAT…" in the main window's context menu: an open dialog of
// its own ("EULUMDAT|*.ldt"; the Load dialog keeps "ies|*.ies"), then the
// chosen file read as EULUMDAT whatever its name, as one undo step like
// Load (EditorController::ImportEulumdatFile). Errors show in the error box.

#include <QObject>
#include <memory>

class EditorController;
class QAction;
class QWidget;
class TEditorActions;
class TOpenDialog;

inline constexpr const char* kImportEulumdatCaption = "Import EULUMDAT\u2026";

class TEulumdatImport : public QObject {
 public:
  // Adds the entry at the end of the context menu of `actions`; the dialog
  // belongs to `window`.
  TEulumdatImport(QWidget* window, EditorController& controller, TEditorActions& actions);
  ~TEulumdatImport() override;
  // The handler, to be run through RunHandler.
  void ImportClick();

  std::unique_ptr<TOpenDialog> Dialog;
  QAction* Action;

 private:
  EditorController& controller_;
};
