#pragma once
// What makes the main window work like an editor besides its buttons: the
// keyboard shortcuts, the context menu, Enter on a focused button, undo and
// redo of whole actions (a drag from press to release, Reset, Load), and
// opening a file dropped on the window.
//
// The menu is built from one table of entries (shell/MenuEntry.h; the
// main window's is shell/MenuCommands.h). Every entry is a QAction on the
// window, so that its shortcut works wherever the focus is in it, and an
// entry of the context menu, which shows the shortcut. An entry does
// nothing while a drag is in progress; its work runs through RunHandler,
// which shows an escaping error.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/MenuEntry.h"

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

  // Adds the entries of `table` at the end of the context menu, in order.
  void AddEntries(const std::vector<TMenuEntry>& table);
  // The action of the entry captioned `caption` (UTF-8); null when there is
  // none.
  QAction* Entry(std::string_view caption) const;

  // The context menu: its entries, in order. Built on first use (the first
  // popup), with the entries and separators added until then: a QMenu costs
  // memory and start-up work that the window's first frame does not need.
  QMenu& ContextMenu();

  // Opens the context menu at a global position, each entry enabled as its
  // enabledWhen says. Nothing while dragging.
  void PopupContextMenu(const QPoint& globalPos);

  // The name of the one local file (not a folder) that `data` carries, as
  // the file system spells it; empty when it carries anything else.
  static std::string DroppedFileName(const QMimeData& data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddEntry(const TMenuEntry& entry);
  bool FilterWindowEvent(QEvent* event);
  bool FilterButtonEvent(QObject* button, QEvent* event);

  QWidget* window_;
  EditorController& controller_;
  // The menu's entries in order, a null pointer for a separator.
  std::vector<QAction*> entries_;
  // The entries offered only at times, and when.
  std::vector<std::pair<QAction*, std::function<bool()>>> conditional_;
  QMenu* menu_ = nullptr;
};
