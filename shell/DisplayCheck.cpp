#include "shell/DisplayCheck.h"

#include <unistd.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The display a platform plugin needs, or nullptr for none.
const char* DisplayVariableOf(const QString& platform) {
  const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
  if (name == QLatin1String("xcb")) return "DISPLAY";
  if (name.startsWith(QLatin1String("wayland"))) return "WAYLAND_DISPLAY";
  return nullptr;
}

// A message with its context; the context's strings are static in Qt's
// own messages, so their pointers are kept.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* held = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held->push_back({type, context.file, context.line, context.function, context.category, text});
    return;
  }
  const QString first = held->empty() ? text : held->front().text;
  std::fprintf(stderr, "Project1: cannot open the window: %s\n",
               first.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit().constData());
  std::fflush(stderr);
  ::_exit(1);
}

}  // namespace

std::string MissingDisplayProblem() {
  const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
  const QStringList platforms = chosen.isEmpty() ? QStringList{QStringLiteral("xcb")}
                                                 : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  std::string needed;
  for (const QString& platform : platforms) {
    const char* variable = DisplayVariableOf(platform);
    if (variable == nullptr || IsSet(variable)) return {};
    needed += std::string(needed.empty() ? "" : " nor ") + variable;
  }
  if (needed.empty()) return {};
  return "no display to open the window on (" + needed +
         " is not set); --info, --convert, --report, --check and --help need none";
}

PlatformStartGuard::PlatformStartGuard() {
  held = new std::vector<HeldMessage>();
  previousHandler = qInstallMessageHandler(HoldMessage);
}

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(previousHandler);
  std::vector<HeldMessage>* messages = held;
  held = nullptr;
  for (const HeldMessage& message : *messages) {
    if (previousHandler != nullptr) {
      const QMessageLogContext context(message.file, message.line, message.function, message.category);
      previousHandler(message.type, context, message.text);
    } else {
      std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
  }
  delete messages;
}
