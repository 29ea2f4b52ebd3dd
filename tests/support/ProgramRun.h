#pragma once
// The real program run as a process for the command-line tests.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

struct ProcessRun {
  int status = -1;  // -1: it crashed or did not end within a minute
  std::string out, err;
};

// `program` with `arguments`, without DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM in its environment.
inline ProcessRun RunWithoutDisplay(const QString& program, const std::vector<std::string>& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, list);
  ProcessRun run;
  if (!process.waitForFinished(60000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// The program under test (PROJECT1_EXE) with `arguments`, without a display.
inline ProcessRun RunProgram(const std::vector<std::string>& arguments) {
  const char* program = std::getenv("PROJECT1_EXE");
  if (program == nullptr) throw std::runtime_error("PROJECT1_EXE is not set");
  return RunWithoutDisplay(QString::fromLocal8Bit(program), arguments);
}
