#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <limits>
#include <utility>
#include <ostream>

#include "cli/Conversion.h"
#include "cli/FileCheck.h"
#include "cli/InfoReport.h"

namespace {

constexpr const char* kProgramName = "Project1";
constexpr const char* kDescription =
    "Draw the vertical light distribution of a luminaire and save it as an IES LM-63 file.\n"
    "With no option, opens the window (and loads FILE when one is given).";
constexpr int kAnyNumber = std::numeric_limits<int>::max();

// Bits of the modes an option applies to.
constexpr unsigned Bit(RunMode mode) { return 1u << static_cast<unsigned>(mode); }

// Options that choose a mode, and the number of files the mode takes.
struct ModeOption {
  RunMode mode;
  const char* name;
  const char* description;
  int minFiles;
  int maxFiles;
};
const ModeOption kModeOptions[] = {
    {RunMode::Info, "info",
     "Prints the photometric figures of each FILE's own data, and the flux of the curve that Load draws, and exits.", 1, kAnyNumber},
    {RunMode::Convert, "convert",
     "Reads the first FILE whole (EULUMDAT when it ends in .ldt, else IES) and writes it to the second FILE "
     "in the format of --to, or else by its ending (.ldt EULUMDAT, anything else LM-63-2002); --to ies "
     "writes the Save button's layout of the curve that Load draws.",
     2, 2},
    // Checking files against the formats.
    {RunMode::Check, "check",
     "Prints what is wrong with each FILE, one line a finding (FILE:LINE: error|warning: text), and exits "
     "with 1 when any FILE has an error.",
     1, kAnyNumber},
};

// Options that modify the modes they name; `valueName` for an option that
// takes a value, nullptr for a switch.
struct ModifierOption {
  const char* name;
  const char* description;
  const char* valueName;
  unsigned modes;
};
const ModifierOption kModifierOptions[] = {
    {"json", "With --info: prints one JSON object a line instead of text for people.", nullptr, Bit(RunMode::Info)},
    {"to", "With --convert: the format to write: ies (the Save button's layout), lm63-2002 or ldt (EULUMDAT).",
     "FORMAT", Bit(RunMode::Convert)},
    {"luminaire", "With --convert: the luminaire's name, for the LM-63-2002 and EULUMDAT files.", "TEXT",
     Bit(RunMode::Convert)},
    {"manufacturer", "With --convert: the luminaire's manufacturer.", "TEXT", Bit(RunMode::Convert)},
    {"lamp", "With --convert: the lamp.", "TEXT", Bit(RunMode::Convert)},
    {"watts", "With --convert: the input watts, a number of 0 or more.", "W", Bit(RunMode::Convert)},
};

// What the window takes without a mode option.
constexpr int kWindowMaxFiles = 1;

QString Q(const char* text) { return QString::fromUtf8(text); }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The options every parser gets. The help option is the tool's own: Qt's
// brings "--help-all" along, which lists Qt's window options (-platform,
// -style), and those are not taken here.
struct StandardOptions {
  QCommandLineOption help;
  QCommandLineOption version;
};

// The parser with every option.
StandardOptions Configure(QCommandLineParser& parser) {
  parser.setApplicationDescription(Q(kDescription));
  const QCommandLineOption help({Q("h"), Q("help")}, Q("Displays this help."));
  parser.addOption(help);
  const StandardOptions standard{help, parser.addVersionOption()};
  for (const ModeOption& option : kModeOptions) parser.addOption(QCommandLineOption(Q(option.name), Q(option.description)));
  for (const ModifierOption& option : kModifierOptions) {
    parser.addOption(option.valueName == nullptr
                         ? QCommandLineOption(Q(option.name), Q(option.description))
                         : QCommandLineOption(Q(option.name), Q(option.description), Q(option.valueName)));
  }
  parser.addPositionalArgument(Q("FILE"), Q("An .ies file, or an .ldt (EULUMDAT) file."), Q("[FILE...]"));
  return standard;
}

CommandLine Misuse(std::string problem) {
  CommandLine command;
  command.mode = RunMode::Misuse;
  command.problem = std::move(problem);
  return command;
}

const char* ModeName(RunMode mode) {
  for (const ModeOption& option : kModeOptions)
    if (option.mode == mode) return option.name;
  return nullptr;
}

}  // namespace

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const StandardOptions standard = Configure(parser);
  if (!parser.parse(arguments.isEmpty() ? QStringList{Q(kProgramName)} : arguments)) {
    return Misuse(Utf8(parser.errorText()));
  }
  CommandLine command;
  if (parser.isSet(standard.help)) command.mode = RunMode::Help;
  else if (parser.isSet(standard.version)) command.mode = RunMode::Version;
  if (command.mode != RunMode::Window) return command;

  int minFiles = 0, maxFiles = kWindowMaxFiles;
  for (const ModeOption& option : kModeOptions) {
    if (!parser.isSet(Q(option.name))) continue;
    if (command.mode != RunMode::Window) {
      return Misuse(std::string("--") + ModeName(command.mode) + " and --" + option.name + " exclude each other.");
    }
    command.mode = option.mode;
    minFiles = option.minFiles;
    maxFiles = option.maxFiles;
  }
  for (const ModifierOption& option : kModifierOptions) {
    if (!parser.isSet(Q(option.name))) continue;
    if ((option.modes & Bit(command.mode)) == 0) {
      std::string modes;
      for (const ModeOption& mode : kModeOptions) {
        if ((option.modes & Bit(mode.mode)) != 0) modes += std::string(modes.empty() ? "" : " or ") + "--" + mode.name;
      }
      return Misuse(std::string("--") + option.name + " goes only with " + modes + ".");
    }
    command.options[option.name] = option.valueName == nullptr ? std::string() : Utf8(parser.value(Q(option.name)));
  }
  for (const QString& file : parser.positionalArguments()) command.files.push_back(Utf8(file));
  const int count = static_cast<int>(std::min<qsizetype>(parser.positionalArguments().size(), kAnyNumber));
  if (count < minFiles) {
    return Misuse(std::string("--") + ModeName(command.mode) +
                  (minFiles == 1 ? " needs a FILE." : " needs " + std::to_string(minFiles) + " files."));
  }
  if (count > maxFiles) {
    return Misuse(command.mode == RunMode::Window ? "The window opens one FILE; --info takes several."
                                                  : std::string("Too many files for --") + ModeName(command.mode) + ".");
  }
  return command;
}

std::string HelpText() {
  QCoreApplication::setApplicationName(Q(kProgramName));
  QCoreApplication::setApplicationVersion(Q(PROJECT1_VERSION));
  QCommandLineParser parser;
  Configure(parser);
  return Utf8(parser.helpText());
}

int RunWithoutWindow(const CommandLine& command, std::ostream& out, std::ostream& err) {
  switch (command.mode) {
    case RunMode::Help:
      out << HelpText();
      out.flush();
      return out ? kExitSuccess : kExitSomeFileFailed;
    case RunMode::Version:
      out << kProgramName << ' ' << PROJECT1_VERSION << '\n';
      out.flush();
      return out ? kExitSuccess : kExitSomeFileFailed;
    case RunMode::Info:
      return PrintFigures(command.files, command.Has("json"), out, err);
    case RunMode::Convert:
      return ConvertFile(command.files[0], command.files[1], command.options, err);
    case RunMode::Check:
      return CheckFiles(command.files, out);
    case RunMode::Window:
    case RunMode::Misuse:
      break;
  }
  err << kProgramName << ": " << (command.problem.empty() ? "This needs the window." : command.problem) << "\n\n"
      << HelpText();
  return kExitMisuse;
}
