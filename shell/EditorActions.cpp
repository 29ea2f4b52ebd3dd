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

TEditorActions::TEditorActions(QWidget* window, EditorController& controller,
                               std::initializer_list<QPushButton*> buttons)
    : QObject(window), window_(window), controller_(controller) {
  window->installEventFilter(this);
  window->setAcceptDrops(true);
  for (QPushButton* button : buttons) button->installEventFilter(this);
}

void TEditorActions::AddEntries(const std::vector<TMenuEntry>& table) {
  for (const TMenuEntry& entry : table) {
    QAction* action = entry.caption != nullptr ? AddEntry(entry) : nullptr;
    entries_.push_back(action);
    if (menu_ == nullptr) continue;
    if (action != nullptr) menu_->addAction(action);
    else menu_->addSeparator();
  }
}

QAction* TEditorActions::AddEntry(const TMenuEntry& entry) {
  auto* action = new QAction(QString::fromUtf8(entry.caption), window_);
  action->setShortcuts(entry.shortcuts);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  connect(action, &QAction::triggered, this, [this, work = entry.call] {
    if (controller_.Dragging() || !work) return;
    RunHandler(work);
  });
  window_->addAction(action);
  if (entry.enabledWhen) conditional_.emplace_back(action, entry.enabledWhen);
  return action;
}

QAction* TEditorActions::Entry(std::string_view caption) const {
  const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  for (QAction* entry : entries_) {
    if (entry != nullptr && entry->text() == text) return entry;
  }
  return nullptr;
}

QMenu& TEditorActions::ContextMenu() {
  if (menu_ != nullptr) return *menu_;
  menu_ = new QMenu(window_);
  for (QAction* entry : entries_) {
    if (entry != nullptr) menu_->addAction(entry);
    else menu_->addSeparator();
  }
  // The menu offers some entries only at times (Undo and Redo when there is
  // something to do); their shortcuts stay live (they do nothing then).
  connect(menu_, &QMenu::aboutToHide, this, [this] {
    for (const auto& [action, enabled] : conditional_) action->setEnabled(true);
  });
  return *menu_;
}

void TEditorActions::PopupContextMenu(const QPoint& globalPos) {
  if (controller_.Dragging()) return;
  for (const auto& [action, enabled] : conditional_) action->setEnabled(enabled());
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
