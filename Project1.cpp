// Entry point: reads the command line; the modes that need no window run
// under a core application (no display), everything else opens the main
// window and runs the event loop until it is closed.

#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <iostream>
#include <string>

#include "cli/CommandLine.h"
#include "shell/Application.h"
#include "shell/Unit1.h"

namespace {

// The window, loading `files` (at most one) as Load would once it is shown.
int RunWindow(int argc, char** argv, const std::vector<std::string>& files) {
  TApplication application(argc, argv);
  application.setWindowIcon(QIcon(QStringLiteral(":/project1/project1.png")));
  TForm1 form;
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
  QCoreApplication application(argc, argv);
  return RunWithoutWindow(command, std::cout, std::cerr);
}
