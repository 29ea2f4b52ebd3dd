// Entry point: reads the command line; the modes that need no window run
// under a core application, or a Gui application on the offscreen platform
// for the report (no display either), everything else opens the main
// window and runs the event loop until it is closed.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <malloc.h>
#include <ext/stdio_sync_filebuf.h>
#include <ostream>
#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "platform/RuntimeFolder.h"
#include "shell/AfterFirstFrame.h"
#include "shell/ApplicationIcon.h"
#include "shell/Application.h"
#include "shell/DisplayCheck.h"
#include "shell/FirstFrameReport.h"
#include "shell/Unit1.h"

namespace {

// The window, loading `files` (at most one) as Load would once it is shown.
int RunWindow(int argc, char** argv, const std::vector<std::string>& files) {
  if (const std::string problem = MissingDisplayProblem(); !problem.empty()) {
    std::fprintf(stderr, "Project1: %s\n", problem.c_str());
    return kExitSomeFileFailed;
  }
  // Without XDG_RUNTIME_DIR (ssh, CI) Qt would note its fall-back folder on
  // standard error at every start: the same folder is given to it.
  ProvideRuntimeFolder();
  std::optional<PlatformStartGuard> guard(std::in_place);
  TApplication application(argc, argv);
  guard.reset();
  TForm1 form;
  // The icon is for the window manager and the task bar, and decoding its
  // PNG is a good part of a start's work: it comes once the first frame is
  // shown. Every window of the tool, the main window included, takes the
  // application's icon, decoded for each window as it is set and not kept
  // (shell/ApplicationIcon.h).
  // Installed first, so run last: the start's set-up leaves freed memory
  // inside the heap (the platform's and the fonts' temporaries) that the
  // allocator would keep for later; it goes back to the system once the
  // window is up.
  RunAfterFirstFrame(form, [] { malloc_trim(0); });
  RunAfterFirstFrame(form, [&application] {
    application.setWindowIcon(PngIconDecodedOnDemand(QStringLiteral(":/project1/project1.png")));
  });
  ReportFirstFrameOnRequest(form);
  form.show();
  if (!files.empty()) {
    const std::string file = files.front();
    QTimer::singleShot(0, &form, [&form, file] { RunHandler([&form, &file] { form.Controller().LoadFile(file); }); });
  }
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
  if (command.mode == RunMode::Window) return RunWindow(argc, argv, command.files);
  // Standard output and error as streams written straight through to C's
  // stdout and stderr, as std::cout and std::cerr are. Built here and not
  // taken from <iostream>, whose static set-up of the standard streams and
  // their locale facets would run on every start, the window's included,
  // and touch some 0.3 MB of the C++ library.
  __gnu_cxx::stdio_sync_filebuf<char> outBuffer(stdout), errorBuffer(stderr);
  std::ostream out(&outBuffer), error(&errorBuffer);
  if (NeedsGuiApplication(command.mode)) {
    // Painting needs fonts and a platform, never a display. Standard error
    // carries the tool's own messages alone: the platform's notes (such as
    // a missing XDG_RUNTIME_DIR over ssh) are dropped, its errors kept.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
      }
    });
    QGuiApplication application(argc, argv);
    return RunWithoutWindow(command, out, error);
  }
  QCoreApplication application(argc, argv);
  return RunWithoutWindow(command, out, error);
}
