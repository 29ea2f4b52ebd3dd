#include "shell/EditorActions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <system_error>
#include <utility>

#include "edit/EditorController.h"
#include "shell/Application.h"
#include "shell/FileSystemNames.h"

namespace {

QList<QKeySequence> Keys(std::initializer_list<QKeyCombination> keys) {
  QList<QKeySequence> sequences;
  for (const QKeyCombination key : keys) sequences << QKeySequence(key);
  return sequences;
}

}  // namespace

TEditorActions::TEditorActions(QWidget* window, EditorController& controller,
                               std::initializer_list<QPushButton*> buttons)
    : QObject(window), window_(window), controller_(controller) {
  UndoAction = AddEntry(QStringLiteral("Undo"), Keys({Qt::CTRL | Qt::Key_Z}), [this] { controller_.Undo(); });
  RedoAction = AddEntry(QStringLiteral("Redo"), Keys({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}),
                        [this] { controller_.Redo(); });
  AddSeparator();
  SaveAction = AddEntry(QString::fromUtf8("Save\u2026"), Keys({Qt::CTRL | Qt::Key_S}), [this] { controller_.Save(); });
  LoadAction = AddEntry(QString::fromUtf8("Load\u2026"), Keys({Qt::CTRL | Qt::Key_O}), [this] { controller_.Load(); });
  ResetAction = AddEntry(QStringLiteral("Reset"), {}, [this] { controller_.Reset(); });
  window->installEventFilter(this);
  window->setAcceptDrops(true);
  for (QPushButton* button : buttons) button->installEventFilter(this);
}

QAction* TEditorActions::AddEntry(const QString& text, const QList<QKeySequence>& shortcuts,
                                  std::function<void()> work) {
  auto* action = new QAction(text, window_);
  action->setShortcuts(shortcuts);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  connect(action, &QAction::triggered, this, [this, work = std::move(work)] {
    if (controller_.Dragging()) return;
    RunHandler(work);
  });
  window_->addAction(action);
  entries_.push_back(action);
  if (menu_ != nullptr) menu_->addAction(action);
  return action;
}

void TEditorActions::AddSeparator() {
  entries_.push_back(nullptr);
  if (menu_ != nullptr) menu_->addSeparator();
}

QMenu& TEditorActions::ContextMenu() {
  if (menu_ != nullptr) return *menu_;
  menu_ = new QMenu(window_);
  for (QAction* entry : entries_) {
    if (entry != nullptr) menu_->addAction(entry);
    else menu_->addSeparator();
  }
  // The menu offers Undo and Redo only when there is something to do; the
  // shortcuts stay live (they do nothing then).
  connect(menu_, &QMenu::aboutToHide, this, [this] {
    UndoAction->setEnabled(true);
    RedoAction->setEnabled(true);
  });
  return *menu_;
}

void TEditorActions::PopupContextMenu(const QPoint& globalPos) {
  if (controller_.Dragging()) return;
  UndoAction->setEnabled(controller_.CanUndo());
  RedoAction->setEnabled(controller_.CanRedo());
  ContextMenu().popup(globalPos);
}

std::string TEditorActions::DroppedFileName(const QMimeData& data) {
  if (!data.hasUrls()) return {};
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  const std::string path = LocalFileBytes(urls.front());
  std::error_code ignored;
  if (path.empty() || std::filesystem::is_directory(path, ignored)) return {};
  return path;
}

bool TEditorActions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) return FilterWindowEvent(event);
  return FilterButtonEvent(watched, event);
}

bool TEditorActions::FilterWindowEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu:
      RunHandler([this, event] { PopupContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); });
      return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (!controller_.Dragging() && !DroppedFileName(*drag->mimeData()).empty()) drag->acceptProposedAction();
      else drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::string fileName = controller_.Dragging() ? std::string() : DroppedFileName(*drop->mimeData());
      if (fileName.empty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // Loaded once the drop has been answered, so that an error box does not
      // hold up the program the file came from.
      QTimer::singleShot(0, window_, [this, fileName] {
        RunHandler([this, &fileName] { controller_.LoadFile(fileName); });
      });
      return true;
    }
    default:
      return false;
  }
}

bool TEditorActions::FilterButtonEvent(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  if (button == nullptr) return false;
  if (event->type() == QEvent::KeyPress) {
    // Enter presses the focused button, as Space does.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!key->isAutoRepeat()) button->click();
    return true;
  }
  if (event->type() == QEvent::ContextMenu) {
    // A right click on a button opens no menu; the menu key with a button
    // focused opens the window's menu.
    const auto* menu = static_cast<QContextMenuEvent*>(event);
    if (menu->reason() != QContextMenuEvent::Mouse) {
      RunHandler([this, button] { PopupContextMenu(button->mapToGlobal(button->rect().center())); });
    }
    return true;
  }
  return false;
}
