#pragma once
// What makes the main window work like an editor besides its buttons: the
// keyboard shortcuts, the context menu, Enter on a focused button, undo and
// redo of whole actions (a drag from press to release, Reset, Load), and
// opening a file dropped on the window.
//
// Every entry is a QAction on the window, so that its shortcut works
// wherever the focus is in it, and an entry of the context menu, which
// shows the shortcut. An entry does nothing while a drag is in progress;
// its work runs through RunHandler, which shows an escaping error. The
// entries' work is the controller's (edit/EditorController.h).

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class EditorController;
class QAction;
class QMenu;
class QMimeData;
class QPushButton;
class QWidget;

class TEditorActions : public QObject {
 public:
  // The actions of `window`, whose push buttons are `buttons` (Enter
  // presses them; the menu key on them opens the window's menu).
  TEditorActions(QWidget* window, EditorController& controller, std::initializer_list<QPushButton*> buttons);

  // Adds an entry at the end of the context menu, with its shortcut (none
  // when empty) active in the whole window. `work` runs when it is chosen.
  QAction* AddEntry(const QString& text, const QList<QKeySequence>& shortcuts,
                    std::function<void()> work);
  void AddSeparator();

  QAction* UndoAction;   // Ctrl+Z
  QAction* RedoAction;   // Ctrl+Shift+Z, Ctrl+Y
  QAction* SaveAction;   // Ctrl+S: Save, as the "Save" button does
  QAction* LoadAction;   // Ctrl+O: Load, as the "Load" button does
  QAction* ResetAction;  // Reset, as the "Reset" button does
  // The context menu: its entries, in order. Built on first use (the first
  // popup), with the entries and separators added until then: a QMenu costs
  // memory and start-up work that the window's first frame does not need.
  QMenu& ContextMenu();

  // Opens the context menu at a global position: Undo and Redo enabled only
  // when there is a step to undo or redo. Nothing while dragging.
  void PopupContextMenu(const QPoint& globalPos);

  // The name of the one local file (not a folder) that `data` carries, as
  // the file system spells it; empty when it carries anything else.
  static std::string DroppedFileName(const QMimeData& data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FilterWindowEvent(QEvent* event);
  bool FilterButtonEvent(QObject* button, QEvent* event);

  QWidget* window_;
  EditorController& controller_;
  // The menu's entries in order, a null pointer for a separator.
  std::vector<QAction*> entries_;
  QMenu* menu_ = nullptr;
};
