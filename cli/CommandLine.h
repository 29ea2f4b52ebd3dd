#pragma once
// The command line, in the conventions of Unix tools, parsed by Qt's
// QCommandLineParser:
//   Project1                      opens the window
//   Project1 FILE                 opens the window and loads FILE
//   Project1 --info [--json] FILE...
//                                 prints the photometric figures of each file
//   Project1 --convert IN OUT [--to ies|lm63-2002|ldt] [--luminaire TEXT]
//            [--manufacturer TEXT] [--lamp TEXT] [--watts W]
//            [--symmetrise rotational|bilateral|quadrant]
//            [--mirror c0-c180|c90-c270] [--rotate DEG] [--tilt DEG]
//            [--resample CSTEP,GSTEP] [--scale-flux LM | --scale-peak CD]
//                                 writes the curve of IN to OUT in a format
//   Project1 --report IN OUT.pdf|OUT.svg [--luminaire TEXT]
//            [--manufacturer TEXT] [--lamp TEXT] [--watts W] [--height M]
//                                 writes the photometric report of IN
//   Project1 --check FILE...      prints what is wrong with each file
//   Project1 --tables FILE... [--json] [--height M] [--room L,W,H]
//                                 prints the tables of a datasheet of each file
//   Project1 --make KIND [TABLE] OUT [--beam, --field, --peak-angle, --ratio,
//            --cutoff, --exponent, --peak | --flux]
//                                 writes a curve made from numbers (cli/MakeCommand.h)
//   Project1 --help, --version    print and exit
// Parsing needs no application object; the modes without a window need a
// QCoreApplication (for the help text) and never a display.
//
// The options live in two tables in CommandLine.cpp: options that choose a
// mode (with the number of files the mode takes) and options that modify
// the modes they name, with or without a value. A new mode is one row, one
// RunMode and one case in RunWithoutWindow; a new option one row.

#include <QStringList>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

enum class RunMode {
  Window,   // the window, with at most one file to load
  Help,     // --help: the help text to standard output, status 0
  Version,  // --version: name and version to standard output, status 0
  Info,     // --info: the figures of each file
  Convert,  // --convert: IN written as OUT
  Report,   // --report: the photometric report of IN written as OUT (PDF or SVG)
  Check,    // --check: what is wrong with each file
  Tables,   // --tables: the tables of a datasheet of each file
  Make,     // --make: a curve made from numbers written as OUT
  Misuse,   // an unknown option, an option given twice or a wrong number of files: usage to standard error, status 2
};

// Exit statuses.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitSomeFileFailed = 1;
inline constexpr int kExitMisuse = 2;

struct CommandLine {
  RunMode mode = RunMode::Window;
  std::vector<std::string> files;  // the positional arguments, their bytes as given, in order
  // The modifying options given, by long name; a switch has an empty value.
  // Each option is given at most once: a second time is Misuse.
  std::map<std::string, std::string> options;
  std::string problem;  // with Misuse: what is wrong, one line

  bool Has(const std::string& option) const { return options.count(option) != 0; }
};

// The arguments of main, each decoded by ArgumentText.
QStringList ArgumentsOf(int argc, char** argv);

// An argument as text that gives back its exact bytes through
// ArgumentBytes, whether or not it is UTF-8: file names reach the system as
// they were given.
QString ArgumentText(const char* argument);
// The bytes of a text from ArgumentText (UTF-8 for any other text).
std::string ArgumentBytes(const QString& text);

// The command line `arguments` (the program's name first). Never throws for
// any input.
CommandLine ParseCommandLine(const QStringList& arguments);

// The help text: usage, description and options. Needs a QCoreApplication.
std::string HelpText();

// Whether `mode` paints (the report): it needs a QGuiApplication, on the
// offscreen platform so that it needs no display, in place of a
// QCoreApplication.
bool NeedsGuiApplication(RunMode mode);

// Runs a mode that needs no window (every mode but Window), writing to `out`
// and `err`; returns the exit status. Needs a QCoreApplication (a
// QGuiApplication where NeedsGuiApplication).
int RunWithoutWindow(const CommandLine& command, std::ostream& out, std::ostream& err);
