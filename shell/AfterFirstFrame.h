#pragma once
// Work deferred until a window's first frame is on screen: what the first
// frame does not need (the window icon, for one) waits for it.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

namespace after_first_frame {

// Waits for the window's first paint on the display, then runs its work
// from the event loop's next turn, after the painted frame has been
// flushed.
class Watcher : public QObject {
 public:
  Watcher(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A paint before the display has exposed the window shows nothing.
    const auto* widget = static_cast<QWidget*>(watched);
    const bool exposed = widget->windowHandle() != nullptr && widget->windowHandle()->isExposed();
    if (event->type() == QEvent::Paint && exposed && !reported_) {
      reported_ = true;
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        work_();
        deleteLater();
      });
    }
    return false;
  }

 private:
  std::function<void()> work_;
  bool reported_ = false;
};

}  // namespace after_first_frame

// Runs `work` once, after the first frame of `window` (a top-level widget
// not yet shown) is on the display. Works installed later run earlier.
inline void RunAfterFirstFrame(QWidget& window, std::function<void()> work) {
  window.installEventFilter(new after_first_frame::Watcher(window, std::move(work)));
}
