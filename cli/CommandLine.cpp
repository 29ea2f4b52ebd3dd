#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <limits>
#include <utility>
#include <ostream>

#include "cli/Conversion.h"
#include "cli/FileCheck.h"
#include "cli/InfoReport.h"
#include "cli/MakeCommand.h"
#include "cli/ReportCommand.h"
#include "cli/TablesCommand.h"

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
     "in the format of --to, or else by its ending (.ldt EULUMDAT, .csv or .tsv a table of the 91 angles and "
     "candela values of the curve that Load draws, anything else LM-63-2002); --to ies writes the Save "
     "button's layout of the curve that Load draws.",
     2, 2},
    {RunMode::Report, "report",
     "Reads the first FILE as the Load button reads it and writes its photometric report, two A4 pages (the "
     "file's own data where it is a photometric file the strict readers take, else the curve), to the "
     "second FILE: PDF when its name ends in .pdf, SVG when it ends in .svg.",
     2, 2},
    // The tables of a datasheet.
    {RunMode::Tables, "tables",
     "Prints the tables of a datasheet of each FILE's own data: efficacy, LOR, CIE flux code, zonal lumens, "
     "luminance, coefficients of utilisation, spacing criterion and the illuminance at the nadir, and exits.",
     1, kAnyNumber},
    // Checking files against the formats.
    {RunMode::Check, "check",
     "Prints what is wrong with each FILE, one line a finding (FILE:LINE: error|warning: text), and exits "
     "with 1 when any FILE has an error.",
     1, kAnyNumber},
    // Curves made from a datasheet's numbers: the kind is the first FILE.
    {RunMode::Make, "make",
     "Makes a curve from numbers and writes it to the last FILE by its ending, as --convert writes a curve: "
     "--make spot|batwing|cosine|uniform OUT with the options below, or --make points TABLE OUT, the smooth "
     "curve through a table's angle and candela pairs.",
     2, 3},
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
    {"json", "With --info or --tables: prints one JSON object a line instead of text for people.", nullptr,
     Bit(RunMode::Info) | Bit(RunMode::Tables)},
    {"height", "With --tables or --report: the mounting height above the floor for the illuminance, in metres "
     "(default 2.5).", "M", Bit(RunMode::Tables) | Bit(RunMode::Report)},
    {"room", "With --tables: also prints the average illuminance of one luminaire in a room of length, width and "
     "height L,W,H metres by the lumen method (work plane 0.8 m, reflectances 70/50/20 %, maintenance factor 0.8).",
     "L,W,H", Bit(RunMode::Tables)},
    {"to", "With --convert: the format to write: ies (the Save button's layout), lm63-2002 or ldt (EULUMDAT).",
     "FORMAT", Bit(RunMode::Convert)},
    {"luminaire", "With --convert or --report: the luminaire's name, for the LM-63-2002 and EULUMDAT files and "
     "the report.", "TEXT", Bit(RunMode::Convert) | Bit(RunMode::Report)},
    {"manufacturer", "With --convert or --report: the luminaire's manufacturer.", "TEXT",
     Bit(RunMode::Convert) | Bit(RunMode::Report)},
    {"lamp", "With --convert or --report: the lamp.", "TEXT", Bit(RunMode::Convert) | Bit(RunMode::Report)},
    {"watts", "With --convert or --report: the input watts, a number of 0 or more.", "W",
     Bit(RunMode::Convert) | Bit(RunMode::Report)},
    {"units", "With --report: the unit of the polar diagram and the log chart: cd (candela, the default) or "
     "cdklm (candela per 1000 lumens: of the lamps for relative photometry, of the luminaire's own flux for "
     "absolute photometry and drawn curves).", "UNIT", Bit(RunMode::Report)},
    {"scale-flux", "With --convert: multiplies every value so that the file's luminous flux (the whole sphere) "
     "is LM lumens; the curve's zonal flux where a table or the Save layout is read or written.", "LM",
     Bit(RunMode::Convert)},
    {"scale-peak", "With --convert: multiplies every value so that the file's peak intensity is CD candela; the "
     "curve's peak where a table or the Save layout is read or written.", "CD", Bit(RunMode::Convert)},
    // Transforms of the whole data, applied in this order before the scaling.
    {"symmetrise", "With --convert: makes the distribution symmetric, each value the mean of the directions the "
     "symmetry makes equal: rotational (one plane), bilateral (C0-C180 mirrored, planes 0..180) or quadrant "
     "(mirrored in C0-C180 and C90-C270, planes 0..90). First of the transforms.", "KIND", Bit(RunMode::Convert)},
    {"mirror", "With --convert: mirrors the distribution in the plane c0-c180 (C becomes 360 - C) or c90-c270 (C "
     "becomes 180 - C). After --symmetrise.", "AXIS", Bit(RunMode::Convert)},
    {"rotate", "With --convert: turns the C-planes by DEG degrees (C becomes C + DEG), interpolating between "
     "planes where the turn is no step of the grid. After --mirror.", "DEG", Bit(RunMode::Convert)},
    {"tilt", "With --convert: tilts the luminaire by DEG degrees about the axis through C90 and C270 (a positive "
     "tilt turns the light straight down towards C0), the result on the full circle and gamma 0..180. After "
     "--rotate.", "DEG", Bit(RunMode::Convert)},
    {"resample", "With --convert: takes the data onto a regular grid of CSTEP degrees in C and GSTEP in gamma "
     "over the file's own ranges, bilinear; each step must divide its range. Last of the transforms, before the "
     "scaling; a table or --to ies takes no transform.", "CSTEP,GSTEP", Bit(RunMode::Convert)},
    {"beam", "With --make spot: the beam angle, the full angle at half the peak, in degrees.", "DEG", Bit(RunMode::Make)},
    {"field", "With --make spot: the field angle, the full angle at a tenth of the peak, in degrees.", "DEG",
     Bit(RunMode::Make)},
    {"peak-angle", "With --make batwing: the angle of the peak from straight down, a whole degree.", "DEG",
     Bit(RunMode::Make)},
    {"ratio", "With --make batwing: the peak over the intensity straight down, above 1.", "R", Bit(RunMode::Make)},
    {"cutoff", "With --make batwing: the angle from straight down where the intensity falls to 1 % of the peak.",
     "DEG", Bit(RunMode::Make)},
    {"exponent", "With --make cosine: the power of the cosine, 1 (Lambertian) when not given.", "N", Bit(RunMode::Make)},
    {"peak", "With --make: the peak intensity in candela.", "CD", Bit(RunMode::Make)},
    {"flux", "With --make: the luminous flux in lumens.", "LM", Bit(RunMode::Make)},
};

// What the window takes without a mode option.
constexpr int kWindowMaxFiles = 1;

QString Q(const char* text) { return QString::fromUtf8(text); }

std::string Utf8(const QString& text) { return ArgumentBytes(text); }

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
  parser.addPositionalArgument(
      Q("FILE"), Q("An .ies file, an .ldt (EULUMDAT) file, or a .csv or .tsv table of angle and candela."),
      Q("[FILE...]"));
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

// The long name of an option given more than once (under any of its
// names), or empty.
std::string RepeatedOption(const QCommandLineParser& parser) {
  std::map<QString, int> seen;
  for (QString name : parser.optionNames()) {
    if (name == Q("h")) name = Q("help");
    if (name == Q("v")) name = Q("version");
    if (++seen[name] == 2) return Utf8(name);
  }
  return {};
}

}  // namespace

// Arguments are bytes: a name that is not UTF-8 (a file name from an older
// system) stays the same bytes through the parser. Valid UTF-8 is decoded as
// such; in any other argument each byte from 0x80 up stands for itself as a
// lone low surrogate (U+DC80..U+DCFF), which no decoded text holds.
namespace {
constexpr char16_t kByteEscape = 0xDC00;
}  // namespace

QString ArgumentText(const char* argument) {
  const QByteArrayView bytes(argument);
  if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
  QString text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte < 0x80 ? QChar(byte) : QChar(static_cast<char16_t>(kByteEscape + byte));
  }
  return text;
}

std::string ArgumentBytes(const QString& text) {
  std::string bytes;
  qsizetype runStart = 0;
  const auto flush = [&](qsizetype end) { bytes += text.mid(runStart, end - runStart).toUtf8().toStdString(); };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    const bool escaped = unit >= kByteEscape + 0x80 && unit <= kByteEscape + 0xFF &&
                         (i == 0 || !text[i - 1].isHighSurrogate());
    if (!escaped) continue;
    flush(i);
    bytes += static_cast<char>(unit - kByteEscape);
    runStart = i + 1;
  }
  flush(text.size());
  return bytes;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << ArgumentText(argv[i]);
  return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const StandardOptions standard = Configure(parser);
  if (!parser.parse(arguments.isEmpty() ? QStringList{Q(kProgramName)} : arguments)) {
    return Misuse(Utf8(parser.errorText()));
  }
  if (const std::string repeated = RepeatedOption(parser); !repeated.empty()) {
    return Misuse("--" + repeated + " is given more than once.");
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

bool NeedsGuiApplication(RunMode mode) { return mode == RunMode::Report; }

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
    case RunMode::Report:
      return WriteReportOfFile(command.files[0], command.files[1], command.options, err);
    case RunMode::Check:
      return CheckFiles(command.files, out);
    case RunMode::Tables:
      return PrintTables(command.files, command.options, out, err);
    case RunMode::Make:
      return MakeShapeFile(command.files, command.options, err);
    case RunMode::Window:
    case RunMode::Misuse:
      break;
  }
  err << kProgramName << ": " << (command.problem.empty() ? "This needs the window." : command.problem) << "\n\n"
      << HelpText();
  return kExitMisuse;
}
