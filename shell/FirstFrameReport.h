#pragma once
// A measuring aid for start-up: with PROJECT1_FIRST_FRAME_REPORT set in the
// environment, the first frame of a window, once painted and handed to the
// display, prints one line on standard error and ends the event loop:
//
//     first-frame-ns 123456789 rss-kb 31234
//
// the steady clock (CLOCK_MONOTONIC on Linux) in nanoseconds at that moment
// and the process's resident memory (VmRSS). A script that reads the same
// clock before starting the process gets the time from start to a shown
// window (bench/startup/startup-bench). With
// PROJECT1_FIRST_FRAME_REPORT_DELAY_MS=N as well, the line comes N
// milliseconds after the first frame instead, so that what arrives just
// after it (the icon, fonts, libraries loaded once the window is up) counts
// too; the time printed is then that later moment's.
// Without the variable nothing is installed. Header-only, so that the tool
// and the bare comparison window of the start-up benchmark
// (bench/startup/BareWindow.cpp, which takes this header alone, no shell
// code) use the very same code.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace first_frame_report {

// VmRSS of this process in kB, -1 where /proc cannot tell.
inline long ResidentKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      kb = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return kb;
}

// With PROJECT1_FIRST_FRAME_SMAPS set to a file name, copies the process's
// mappings and their resident pages (/proc/self/smaps) into that file, so
// that the memory at the first frame can be compared mapping by mapping.
inline void CopyMappingsOnRequest() {
  const char* target = std::getenv("PROJECT1_FIRST_FRAME_SMAPS");
  if (target == nullptr) return;
  std::FILE* from = std::fopen("/proc/self/smaps", "r");
  std::FILE* to = std::fopen(target, "w");
  if (from != nullptr && to != nullptr) {
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, from)) > 0) std::fwrite(block, 1, got, to);
  }
  if (from != nullptr) std::fclose(from);
  if (to != nullptr) std::fclose(to);
}

inline void Report() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "first-frame-ns %lld rss-kb %ld\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
               ResidentKilobytes());
  std::fflush(stderr);
  CopyMappingsOnRequest();
  QCoreApplication::exit(0);
}

// Waits for the window's first paint on the display (a paint before the
// display has exposed the window shows nothing), then reports from the event
// loop's next turn, after the painted frame has been flushed, or `delayMs`
// later. The tool defers its after-the-first-frame work the same way
// (shell/AfterFirstFrame.h); installed after it, this filter sees the paint
// first, so that with no delay the report comes before that work.
class Watcher : public QObject {
 public:
  Watcher(QWidget& window, int delayMs) : QObject(&window), delayMs_(delayMs) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = static_cast<QWidget*>(watched);
    const bool exposed = widget->windowHandle() != nullptr && widget->windowHandle()->isExposed();
    if (event->type() == QEvent::Paint && exposed) {
      watched->removeEventFilter(this);
      QTimer::singleShot(delayMs_, this, [] { Report(); });
    }
    return false;
  }

 private:
  int delayMs_ = 0;
};

}  // namespace first_frame_report

// Call before the window is first shown, after any RunAfterFirstFrame, so
// that the report comes before their work.
inline void ReportFirstFrameOnRequest(QWidget& window) {
  if (std::getenv("PROJECT1_FIRST_FRAME_REPORT") == nullptr) return;
  const char* delay = std::getenv("PROJECT1_FIRST_FRAME_REPORT_DELAY_MS");
  const int delayMs = delay != nullptr ? std::max(0, std::atoi(delay)) : 0;
  window.installEventFilter(new first_frame_report::Watcher(window, delayMs));
}
