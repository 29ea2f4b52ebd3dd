// The command line: the parser in this process, and the real program run as
// a process with no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
// removed from its environment), read from its output and exit status.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/InfoReport.h"
#include "formats/FileReading.h"
#include "photometric/FileFigures.h"
#include "formats/Lm63Photometry.h"
#include "formats/EulumdatReader.h"
#include "formats/IesReader.h"
#include "formats/IesWriter.h"
#include "model/Photometry.h"
#include "support/TempFolder.h"

// POSIX defines this array of the process's "NAME=value" entries but does not make every header
// declare it; RunProgram copies it into the child's environment, less the display variables.
extern char** environ;

namespace {

// The folder of the fixture files, from the macro PROJECT1_TEST_DATA; paths are built as kData +
// "/name".
const std::string kData = PROJECT1_TEST_DATA;

// One run of the program: status is its exit code, or 128 plus the signal number when a signal
// ended it (SIGKILL gives 137), and stays -1 only if never set; out and err hold everything read
// from the two pipes; timedOut is set when 20 s passed with no output and the child was killed.
struct ProgramRun {
  int status = -1;
  std::string out, err;
  bool timedOut = false;
};

// Runs the program with `arguments` and no display (but for the entries of
// `extraEnvironment`); its output and status.
ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& extraEnvironment = {}) {
  // The path of the program under test comes from PROJECT1_EXE; without it every test that runs
  // the program fails with this exception.
  const char* program = std::getenv("PROJECT1_EXE");
  if (program == nullptr) throw std::runtime_error("PROJECT1_EXE is not set");
  std::vector<std::string> environment;
  // rfind(prefix, 0) == 0 is a starts-with test, since rfind may only match at position 0:
  // "DISPLAY=:0" is dropped, while "XDISPLAY=:0" is kept.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
      continue;
    environment.push_back(entry);
  }
  // Extra entries go last and are not filtered, so a test can give a display back, as the display
  // test does with DISPLAY=:9876.
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  // argv[0] is the program's path. The casts only meet execve's char* signature. The pointers
  // point into `arguments` and `environment`, which live until RunProgram returns, well after
  // execve.
  std::vector<char*> argv{const_cast<char*>(program)}, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // execve needs both arrays closed by a null pointer.
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  // One pipe for each stream; [0] is the read end, [1] the write end.
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  // fork returns 0 in the child, which sets up its streams and execs; the parent goes on to read.
  const pid_t pid = fork();
  if (pid == 0) {
    // The child's standard output and error become the pipes' write ends. All four original
    // descriptors are then closed, so the child keeps no read end and only the two redirected
    // streams as writers.
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]), close(out[1]), close(err[0]), close(err[1]);
    // execve returns only when it fails. _exit ends the child at once, without the test process's
    // atexit handlers or stdio buffers, and 127 shows up as the run's status.
    execve(program, argv.data(), envp.data());
    _exit(127);
  }
  // The parent must close its write ends, or read would never see end of file: a pipe reports it
  // only once every writer is closed.
  close(out[1]), close(err[1]);
  ProgramRun run;
  // Both streams are watched at once, so a child that fills one pipe while the test waits on the
  // other cannot deadlock; texts[i] is the string that fds[i] feeds.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.err};
  // Counts the streams not yet at end of file; the loop ends when both are closed.
  int open = 2;
  // A program that hangs (waiting on a named pipe, say) is killed after
  // 20 s without output, so that the test fails instead of hanging.
  while (open > 0) {
    // poll returns 0 on timeout and -1 on error, and both kill the child. The 20 s run afresh at
    // each wait, so only a silent program is killed, not a slow one that keeps writing.
    if (poll(fds, 2, 20000) <= 0) {
      kill(pid, SIGKILL);
      run.timedOut = true;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed stream has fd -1, which poll skips and leaves with no events. A stream with no
      // event this round is left for the next one.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      // read returns 0 at end of file (the child's side closed, usually at its exit) or -1 on
      // error; either way the stream is closed and counted off.
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // After a timeout, one or both read ends are still open; they are closed here.
  for (const pollfd& fd : fds)
    if (fd.fd >= 0) close(fd.fd);
  int status = 0;
  // Reaps the child. After the SIGKILL above this returns once the kill has taken effect.
  waitpid(pid, &status, 0);
  // Mirrors the shell's convention: a normal exit gives its code, and death by signal N gives 128
  // + N.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// Splits on '\n', keeping empty lines between breaks; a final piece without a newline is kept, and
// a trailing newline adds no empty line: "a\n\nb\n" gives {"a", "", "b"}, "" gives {}. Any '\r'
// stays in the line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// The figures this process computes from the file's whole distribution, used as the reference the
// program's output must match; it throws where the file cannot be read whole.
FileFigures FileFiguresOf(const std::string& file) {
  return ComputeFileFigures(ReadFileNamed(file).WholeOrThrow());
}

// Runs the parser in this process over a table of argument lists; the program name comes first in
// each, as in argv.
TEST(CommandLineParsing, ModesFilesAndMisuse) {
  // One case: the arguments, the mode expected, and, for the modes that read files, the file names
  // and whether Has("json") holds. A "--" makes what follows a file name even if it looks like an
  // option.
  const struct {
    QStringList arguments;
    RunMode mode;
    std::vector<std::string> files;
    bool json;
  } cases[] = {
      {{"Project1"}, RunMode::Window, {}, false},
      {{"Project1", "a.ies"}, RunMode::Window, {"a.ies"}, false},
      {{"Project1", "--", "--info"}, RunMode::Window, {"--info"}, false},
      {{"Project1", "--info", "a.ies", "b.ies"}, RunMode::Info, {"a.ies", "b.ies"}, false},
      {{"Project1", "a.ies", "--json", "--info"}, RunMode::Info, {"a.ies"}, true},
      {{"Project1", "--help", "--bogus"}, RunMode::Misuse, {}, false},
      {{"Project1", "--info", "--help"}, RunMode::Help, {}, false},
      {{"Project1", "-h"}, RunMode::Help, {}, false},
      {{"Project1", "--help-all"}, RunMode::Misuse, {}, false},
      {{"Project1", "-platform", "offscreen"}, RunMode::Misuse, {}, false},
      {{"Project1", "--version"}, RunMode::Version, {}, false},
      {{"Project1", "--bogus"}, RunMode::Misuse, {}, false},
      {{"Project1", "-info", "a.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "a.ies", "b.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "--info"}, RunMode::Misuse, {}, false},
      {{"Project1", "--json", "a.ies"}, RunMode::Misuse, {}, false},
      {{}, RunMode::Window, {}, false},
      {{"Project1", "--convert", "a.ies", "b.ldt"}, RunMode::Convert, {"a.ies", "b.ldt"}, false},
      {{"Project1", "--convert", "a.ies", "b.ies", "--to", "lm63-2002"}, RunMode::Convert, {"a.ies", "b.ies"}, false},
      {{"Project1", "--convert", "a.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "--convert", "a.ies", "b.ies", "c.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "--convert", "--info", "a.ies", "b.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "--to", "ldt", "a.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "--info", "--watts", "5", "a.ies"}, RunMode::Misuse, {}, false},
      // Each option at most once, under any of its names.
      {{"Project1", "--convert", "a.ies", "b.ies", "--to", "ies", "--to", "ldt"}, RunMode::Misuse, {}, false},
      {{"Project1", "--info", "--json", "--json", "a.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "--info", "--info", "a.ies"}, RunMode::Misuse, {}, false},
      {{"Project1", "--convert", "a.ies", "b.ies", "--watts=5", "--watts", "5"}, RunMode::Misuse, {}, false},
      {{"Project1", "-h", "--help"}, RunMode::Misuse, {}, false},
  };
  // For Misuse only the mode and a non-empty problem text are checked, and for Help only the mode;
  // the other modes also compare the files and the json flag. The arguments, joined by blanks,
  // label each failure.
  for (const auto& c : cases) {
    const CommandLine command = ParseCommandLine(c.arguments);
    const std::string shown = c.arguments.join(' ').toStdString();
    EXPECT_EQ(command.mode, c.mode) << shown << ": " << command.problem;
    if (c.mode == RunMode::Misuse) {
      EXPECT_FALSE(command.problem.empty()) << shown;
      continue;
    }
    if (c.mode == RunMode::Help) continue;
    EXPECT_EQ(command.files, c.files) << shown;
    EXPECT_EQ(command.Has("json"), c.json) << shown;
  }
}

// File names reach the system as the bytes they were given, UTF-8 or not.
TEST(CommandLineParsing, ArgumentsKeepTheirBytes) {
  // Names of varied bytes, some not valid UTF-8; each must pass through ArgumentsOf and the
  // parser, and through ArgumentText and back through ArgumentBytes, byte for byte unchanged.
  const std::string names[] = {"bad\xff\xfe.ies", "caf\xc3\xa9.ies", "\xed\xb2\x80.ies", "mixed\xc3\xa9\xe9.ldt",
                               "emoji\xf0\x9f\x92\xa1.ies"};
  for (const std::string& name : names) {
    std::string program = "Project1", info = "--info", copy = name;
    // Mutable copies, since ArgumentsOf takes char* as main's argv does.
    char* argv[] = {program.data(), info.data(), copy.data()};
    const CommandLine command = ParseCommandLine(ArgumentsOf(3, argv));
    EXPECT_EQ(command.mode, RunMode::Info) << name;
    EXPECT_EQ(command.files, std::vector<std::string>{name});
    EXPECT_EQ(ArgumentBytes(ArgumentText(name.c_str())), name);
  }
  // The exact problem text for an option given twice; the program prints it after "Project1: ", as
  // the Convert test checks.
  EXPECT_EQ(ParseCommandLine(QStringList{"Project1", "--to", "ies", "--to", "ldt"}).problem,
            "--to is given more than once.");
}

TEST(CommandLineJson, StringsAreEscaped) {
  EXPECT_EQ(JsonString("plain.ies"), "\"plain.ies\"");
  // The literal is split after "\x01" so the hex escape does not also take the "f" that follows.
  EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01" "f\x7f\u00B0"), "\"a\\\"b\\\\c\\nd\\te\\u0001f\x7f\u00B0\"");
}

// An LM-63-2002 file of one plane whose candela values fall as the cosine,
// 100 cos(gamma) cd at every whole degree from 0 to 90, for a lamp of
// 500 lm: a Lambertian distribution, whose figures have closed forms.
std::string LambertianFile() {
  // The counts line declares 500 lm, 91 vertical angles and one horizontal angle, as the comment
  // above says; CRLF line ends are used throughout.
  std::string file =
      "IESNA:LM-63-2002\r\n[TEST] hand-worked cosine\r\nTILT=NONE\r\n"
      "1 500 1 91 1 1 1 0 0 0\r\n1.0 1.0 10\r\n";
  // Angles go ten to a line, with a break after each gamma ending in 9 (9, 19 … 89), so 90 stands
  // alone on the last line; "\r\n0\r\n" then closes it and gives the one horizontal angle, 0.
  for (int gamma = 0; gamma <= 90; ++gamma) file += std::to_string(gamma) + (gamma % 10 == 9 ? "\r\n" : " ");
  file += "\r\n0\r\n";
  for (int gamma = 0; gamma <= 90; ++gamma) {
    char text[32];
    // Gamma 90 is set to exactly 0 rather than 100 times the cosine's tiny double residue.
    // to_chars writes six fixed decimals, whatever the locale: gamma 1 gives "99.984770".
    const double candela = gamma == 90 ? 0.0 : 100.0 * std::cos(gamma * std::numbers::pi / 180.0);
    const auto end = std::to_chars(text, text + sizeof text, candela, std::chars_format::fixed, 6).ptr;
    file += std::string(text, end) + (gamma % 10 == 9 ? "\r\n" : " ");
  }
  return file + "\r\n";
}

// The figures worked out by hand. The flux of I0 cos(gamma) over the lower
// hemisphere is pi I0 = 314.16 lm, all of it downward; the peak is I0 at
// gamma 0. Half the peak is reached at gamma 60 exactly (a sample), so the
// beam angle is 120.0 degrees. A tenth of it lies between the samples at 84
// (10.4528 cd) and 85 degrees (8.7156 cd): by linear interpolation at
// 84 + 0.4528 / 1.7372 = 84.261 degrees, a field angle of 168.5 degrees. The
// light output ratio is 314.16 / 500 = 0.628. The curve is read by position
// from the same 91 values, so its flux is the file's.
constexpr const char* kLambertianBlock =
    "  flux           314 lm\n"
    "  downward flux  314 lm\n"
    "  upward flux    0 lm\n"
    "  peak           100 cd at C 0\u00B0, gamma 0\u00B0\n"
    "  beam angle     120.0\u00B0\n"
    "  field angle    168.5\u00B0\n"
    "  lamp flux      500 lm\n"
    "  LOR            0.628\n"
    "  C-planes       1, all equal\n"
    "  curve's flux   314 lm\n";

// One run over five names, three of them bad: each good file prints its block on stdout, blank
// lines between blocks, and each failure prints one line on stderr in argument order, with status
// 1 when any file fails.
TEST(CommandLineProgram, InfoPrintsABlockForEachFileAndReportsEachFailure) {
  TempFolder dir;
  const std::string flat = kData + "/flat-curve.ies";
  const std::string cosine = dir.Write("cosine.ies", LambertianFile());
  const std::string notIes = dir.Write("notes.txt", "no photometry here\n");
  const std::string missing = dir / "missing.ies";
  // The folder itself is given as a file, to check that it is refused rather than read.
  const ProgramRun run = RunProgram({"--info", flat, missing, cosine, notIes, dir.Path()});
  EXPECT_EQ(run.status, 1);
  // The Save layout's flat curve: 1 cd over the hemisphere is 2 pi lm, of a
  // lamp of 853 lm.
  EXPECT_EQ(run.out, flat + "\n"
                    "  flux           6.28 lm\n"
                    "  downward flux  6.28 lm\n"
                    "  upward flux    0 lm\n"
                    "  peak           1.00 cd at C 0\u00B0, gamma 0\u00B0\n"
                    "  beam angle     none\n"
                    "  field angle    none\n"
                    "  lamp flux      853 lm\n"
                    "  LOR            7.37E-3\n"
                    "  C-planes       1, all equal\n"
                    "  curve's flux   6.28 lm\n"
                    "\n" + cosine + "\n" + kLambertianBlock);
  // A text file with no TILT= line fails in the LM-63 reader at its first line. The LOR above
  // works out as 2π / 853 = 6.283 / 853 = 7.37E-3.
  EXPECT_EQ(run.err, missing + ": File not found.\n" +
                         notIes + ": line 1: TILT: the file ends without a TILT= line.\n" +
                         dir.Path() + ": Not a regular file.\n");

  // With every file read, the status is 0 and stderr stays empty.
  const ProgramRun good = RunProgram({"--info", cosine});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, cosine + "\n" + kLambertianBlock);
  EXPECT_EQ(good.err, "");
}

// Each line of --json output must parse as one JSON object whose numbers equal, bit for bit, the
// figures this process computes from the same file.
TEST(CommandLineProgram, JsonLinesReadBackToTheSameDoubles) {
  TempFolder dir;
  // A file name with quotes, a backslash and a tab tests the escaping of the "file" value.
  const std::string odd = dir.Write("a \"quoted\" \\ name\twith tab.ies", ReadWholeFile(kData + "/writer-shaped.ies"));
  const std::vector<std::string> files = {kData + "/flat-curve.ies", kData + "/lm63-2002-planes.ies",
                                          kData + "/lm63-tilt-include.ies", kData + "/eulumdat-two-planes.ldt", odd,
                                          dir / "missing.ies"};
  std::vector<std::string> arguments = {"--json", "--info"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const ProgramRun run = RunProgram(arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, files.back() + ": File not found.\n");
  const std::vector<std::string> lines = Lines(run.out);
  // One line for each readable file; the missing one shows only on stderr.
  ASSERT_EQ(lines.size(), files.size() - 1) << run.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(lines[i]), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i];
    const QJsonObject object = document.object();
    // QJsonObject::keys returns its keys sorted, so the list is alphabetical whatever order the
    // program writes them in.
    EXPECT_EQ(object.keys(), (QStringList{"beam_angle_deg", "curve_flux_lm", "downward_flux_lm", "field_angle_deg",
                                          "file", "flux_lm", "lamp_flux_lm", "lor", "peak_c_deg", "peak_cd",
                                          "peak_gamma_deg", "planes", "symmetric", "upward_flux_lm"}));
    EXPECT_EQ(object["file"].toString().toStdString(), files[i]);
    const FileFigures expected = FileFiguresOf(files[i]);
    const struct {
      const char* key;
      double value;
    } numbers[] = {{"flux_lm", expected.fluxLm},
                   {"downward_flux_lm", expected.downwardFluxLm},
                   {"upward_flux_lm", expected.upwardFluxLm},
                   {"peak_cd", expected.peakCd},
                   {"peak_c_deg", expected.peakCDeg},
                   {"peak_gamma_deg", expected.peakGammaDeg},
                   {"beam_angle_deg", expected.beamAngleDeg},
                   {"field_angle_deg", expected.fieldAngleDeg},
                   {"lamp_flux_lm", expected.lampFluxLm},
                   {"lor", expected.lor},
                   {"planes", static_cast<double>(expected.planes)},
                   {"curve_flux_lm", LuminousFlux(ReadFileNamed(files[i]).CurveOrThrow())}};
    // Finite numbers must come back as the same double, so the program must print them with enough
    // digits to round-trip. JSON has no NaN or infinity, so a figure that is not finite (a beam
    // angle of none) must be null.
    for (const auto& n : numbers) {
      const QJsonValue value = object[QString::fromLatin1(n.key)];
      if (std::isfinite(n.value)) {
        ASSERT_TRUE(value.isDouble()) << lines[i] << " " << n.key;
        EXPECT_EQ(value.toDouble(), n.value) << lines[i] << " " << n.key;  // the very same double
      } else {
        EXPECT_TRUE(value.isNull()) << lines[i] << " " << n.key;
      }
    }
    EXPECT_EQ(object["symmetric"].toBool(), expected.symmetric) << lines[i];
  }
  // The flat curve never falls to half its peak, so its beam angle is not finite and is written as
  // null.
  EXPECT_NE(lines[0].find("\"beam_angle_deg\":null"), std::string::npos) << "the flat curve has no beam";
}

// --help and --version go to stdout with status 0. Each misuse exits with status 2, writes nothing
// to stdout and shows the usage on stderr.
TEST(CommandLineProgram, HelpVersionAndMisuse) {
  const ProgramRun help = RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--info"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--json"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");

  const ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("Project1 ", 0), 0u) << version.out;

  // --json without --info and two files without a mode are misuse here, as in the parser's table.
  const std::vector<std::vector<std::string>> misuses = {
      {"--bogus"}, {"--info"}, {"--json", kData + "/flat-curve.ies"},
      {kData + "/flat-curve.ies", kData + "/writer-shaped.ies"}};
  for (const auto& arguments : misuses) {
    const ProgramRun run = RunProgram(arguments);
    EXPECT_EQ(run.status, 2) << arguments[0];
    EXPECT_EQ(run.out, "") << arguments[0];
    EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
  }
  // The message for an unknown option names it.
  EXPECT_NE(RunProgram({"--bogus"}).err.find("bogus"), std::string::npos);
}

// The window without a display: one line on standard error and status 1,
// not Qt's abort; also where the display named cannot be reached.
TEST(CommandLineProgram, WithoutADisplayTheWindowSaysSoInOneLine) {
  // With no display variable left, opening a file in the window ends with status 1 and a single
  // line that names the modes that need no display.
  const ProgramRun none = RunProgram({kData + "/flat-curve.ies"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "Project1: no display to open the window on (DISPLAY is not set); --info, --convert, --report, --check and --help need none\n");
  // A display that cannot be opened gives its own one-line message; only the prefix is fixed, and
  // the test checks the whole is one line.
  const ProgramRun unreachable = RunProgram({}, {"DISPLAY=:9876"});
  EXPECT_EQ(unreachable.status, 1);
  EXPECT_EQ(unreachable.err.rfind("Project1: cannot open the window: ", 0), 0u) << unreachable.err;
  EXPECT_EQ(Lines(unreachable.err).size(), 1u) << unreachable.err;
  EXPECT_EQ(none.out + unreachable.out, "");
}

// The converter writes the format that --to or the output's ending asks for,
// with the luminaire's description, and fails without touching the output.
TEST(CommandLineProgram, ConvertWritesEachFormatAndKeepsTheOutputOnFailure) {
  // A curve of known values, a falling line of 8.0 at sample 0 and 7.9 at sample 1, written in the
  // Save layout as the input of each conversion.
  TempFolder dir;
  Curve shaped{};
  for (int k = 0; k < kCurveSamples; ++k) shaped[k] = 8.0 - 0.1 * k;
  const std::string in = dir.Write("in.ies", FormatIesFile(shaped));
  // The formats store decimal text, so values are compared within 1e-9. ASSERT_NEAR inside the
  // lambda leaves only the lambda, so a mismatch stops that one comparison and the test goes on.
  const auto expectSameCurve = [&shaped](const Curve& read, const std::string& what) {
    for (int k = 0; k < kCurveSamples; ++k) ASSERT_NEAR(read[k], shaped[k], 1e-9) << what << " at " << k;
  };

  // The ending ".LDT", in capitals, is enough to choose EULUMDAT; the luminaire's name then
  // appears as a line of the file.
  const ProgramRun toLdt = RunProgram({"--convert", in, dir / "out.LDT", "--luminaire", "Spot 12", "--watts", "7.5"});
  ASSERT_EQ(toLdt.status, 0) << toLdt.err;
  EXPECT_EQ(toLdt.out + toLdt.err, "");
  const std::string ldt = ReadWholeFile(dir / "out.LDT");
  EXPECT_NE(ldt.find("Spot 12\r\n"), std::string::npos);
  expectSameCurve(ParseEulumdatCurve(ldt), "EULUMDAT by the ending");

  // --to names the format outright.
  const ProgramRun toLm63 = RunProgram({"--convert", dir / "out.LDT", dir / "out.ies", "--to", "lm63-2002"});
  ASSERT_EQ(toLm63.status, 0) << toLm63.err;
  const std::string lm63 = ReadWholeFile(dir / "out.ies");
  EXPECT_EQ(lm63.rfind("IESNA:LM-63-2002\r\n", 0), 0u);
  expectSameCurve(ParseIesCurve(lm63), "LM-63-2002 from EULUMDAT");

  // --to ies writes the Save layout even to a .txt name; that layout always has the size
  // kIesFileSize.
  const ProgramRun toSave = RunProgram({"--convert", dir / "out.ies", dir / "plain.txt", "--to", "ies"});
  ASSERT_EQ(toSave.status, 0) << toSave.err;
  EXPECT_EQ(ReadWholeFile(dir / "plain.txt").size(), kIesFileSize);

  // Failures: the output stays as it was.
  const std::string kept = dir.Write("kept.ies", "the user's file");
  // A missing input is a failure of the run, status 1; a bad --to, watts with a decimal comma and
  // a repeated option are misuse, status 2. None of them touch `kept`.
  const ProgramRun missing = RunProgram({"--convert", dir / "missing.ldt", kept});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, dir / "missing.ldt" + ": File not found.\n");
  const ProgramRun badFormat = RunProgram({"--convert", in, kept, "--to", "pdf"});
  EXPECT_EQ(badFormat.status, 2);
  EXPECT_NE(badFormat.err.find("pdf"), std::string::npos);
  const ProgramRun badWatts = RunProgram({"--convert", in, kept, "--watts", "1,5"});
  EXPECT_EQ(badWatts.status, 2);
  const ProgramRun twice = RunProgram({"--convert", in, kept, "--to", "ies", "--to", "ldt"});
  EXPECT_EQ(twice.status, 2);
  EXPECT_EQ(twice.err.rfind("Project1: --to is given more than once.\n", 0), 0u) << twice.err;
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");

  // Watts in exponent form, and names that are not UTF-8, both ways.
  const std::string odd = dir / "odd\xff\xfe.ies";
  // Watts in exponent form are read as 1000 and written as "1000" on the line after the counts.
  // The output name is not UTF-8, and --info reads it back under the same bytes.
  const ProgramRun exponent = RunProgram({"--convert", in, odd, "--to", "lm63-2002", "--watts", "1e3"});
  ASSERT_EQ(exponent.status, 0) << exponent.err;
  EXPECT_NE(ReadWholeFile(odd).find("\r\n1 1 1000\r\n"), std::string::npos) << ReadWholeFile(odd);
  const ProgramRun back = RunProgram({"--info", odd});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out.rfind(odd + "\n", 0), 0u) << back.out;
}

// Names that are no regular file are refused at once, never opened (no
// wait on a named pipe), each failure saying what is wrong; the output is
// left as it was.
TEST(CommandLineProgram, NamesThatAreNoRegularFileAreRefusedAtOnce) {
  // Each name that is no regular file must fail at once with status 1 and its own message. A named
  // pipe opened for reading would wait for a writer, and timedOut shows such a wait.
  TempFolder dir;
  const std::string in = dir.Write("in.ies", FormatIesFile(Curve{}));
  const std::string fifo = dir / "pipe.ies";
  // The pipe stays in the folder through all the cases.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // As root the permission check passes, so writing to /proc fails at the creation instead, with a
  // different message.
  const bool root = geteuid() == 0;
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--convert", in, fifo}, fifo + ": Not a regular file.\n"},
      {{"--convert", fifo, dir / "out.ies"}, fifo + ": Not a regular file.\n"},
      {{"--info", fifo}, fifo + ": Not a regular file.\n"},
      {{"--info", dir.Path()}, dir.Path() + ": Not a regular file.\n"},
      {{"--convert", in, dir.Path()}, dir.Path() + ": Is a folder.\n"},
      {{"--convert", in, dir / "no/such/out.ies"},
       dir / "no/such/out.ies" + ": Invalid filename: the folder " + dir / "no" + " does not exist.\n"},
      {{"--convert", in, "/proc/version"},
       std::string("/proc/version: ") + (root ? "Cannot create files in the folder /proc." : "File access denied.") +
           "\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.arguments);
    // Labels the failure with the third argument, or with the first where there are only two:
    // {"--info", fifo} gives "--info".
    EXPECT_FALSE(run.timedOut) << c.arguments[2 % c.arguments.size()];
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  // The pipe is still a pipe, so no output replaced it, and the folder holds no new names: neither
  // out.ies nor a created "no" folder.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.ies", "pipe.ies"}));
}

// A table with a header, ";" between columns and a decimal comma ("800,5") is read as the window
// reads tables.
TEST(CommandLineProgram, TablesConvertBothWaysAndScalingReachesItsFigure) {
  TempFolder dir;
  const std::string table = dir.Write("datasheet.csv", "Angle;Candela\n0;1200\n30;800,5\n60;100\n90;0\n");

  // A table read as the window reads it; its figures by --info.
  const ProgramRun info = RunProgram({"--info", table});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("peak           1.20E+3 cd at C 0\u00b0, gamma 0\u00b0"), std::string::npos) << info.out;

  // Through the IES file to a table of the 91 pairs, and back exactly.
  ASSERT_EQ(RunProgram({"--convert", table, dir / "drawn.ies"}).status, 0);
  const ProgramRun toTable = RunProgram({"--convert", dir / "drawn.ies", dir / "drawn.tsv"});
  ASSERT_EQ(toTable.status, 0) << toTable.err;
  const std::vector<std::string> lines = Lines(ReadWholeFile(dir / "drawn.tsv"));
  ASSERT_EQ(lines.size(), 92u);
  EXPECT_EQ(lines[0], "angle\tcandela");
  EXPECT_EQ(lines[1], "0\t1200");
  // Only the start is fixed, whatever digits the value shows after "100".
  EXPECT_EQ(lines[61].rfind("60\t100", 0), 0u) << lines[61];
  const Curve fromIes = ReadFileNamed(dir / "drawn.ies", FileFormat::Lm63).CurveOrThrow();
  const Curve fromTable = ReadFileNamed(dir / "drawn.tsv").CurveOrThrow();
  // Read back, the table gives exactly the IES file's values, so the candela column carries full
  // precision.
  for (int k = 0; k < kCurveSamples; ++k) EXPECT_EQ(fromTable[k], fromIes[k]) << k;

  // Scaling on the way through, checked with --info.
  const ProgramRun flux = RunProgram({"--convert", table, dir / "flux.ldt", "--scale-flux", "1500"});
  ASSERT_EQ(flux.status, 0) << flux.err;
  const ProgramRun fluxInfo = RunProgram({"--info", "--json", dir / "flux.ldt"});
  ASSERT_EQ(fluxInfo.status, 0) << fluxInfo.err;
  const QJsonObject fluxFigures = QJsonDocument::fromJson(QByteArray::fromStdString(fluxInfo.out)).object();
  // The curve is scaled: its zonal flux, which --info gives as the curve's.
  EXPECT_NEAR(fluxFigures["curve_flux_lm"].toDouble(), 1500, 1e-6);
  // --scale-peak accepts exponent form; the peak becomes 2.50E+3 cd.
  const ProgramRun peak = RunProgram({"--convert", table, dir / "peak.ies", "--scale-peak", "2.5e3"});
  ASSERT_EQ(peak.status, 0) << peak.err;
  const ProgramRun peakInfo = RunProgram({"--info", dir / "peak.ies"});
  EXPECT_NE(peakInfo.out.find("peak           2.50E+3 cd at C 0\u00b0, gamma 0\u00b0"), std::string::npos)
      << peakInfo.out;
  // The shape is kept: beam and field as before.
  EXPECT_EQ(Lines(peakInfo.out).at(5), Lines(info.out).at(5));
  EXPECT_EQ(Lines(peakInfo.out).at(6), Lines(info.out).at(6));

  // Refusals: the output stays as it was.
  const std::string kept = dir.Write("kept.ies", "the user's file");
  // Both scalings at once, a negative, zero, comma or infinite figure, and scaling with --info are
  // each misuse: status 2, and a message that names the --scale- option.
  for (const std::vector<std::string>& misuse :
       {std::vector<std::string>{"--convert", table, kept, "--scale-flux", "10", "--scale-peak", "10"},
        {"--convert", table, kept, "--scale-flux=-5"},
        {"--convert", table, kept, "--scale-peak", "0"},
        {"--convert", table, kept, "--scale-peak", "1,5"},
        {"--convert", table, kept, "--scale-flux", "inf"},
        {"--info", table, "--scale-flux", "10"}}) {
    const ProgramRun run = RunProgram(misuse);
    EXPECT_EQ(run.status, 2) << misuse.back() << "\n" << run.err;
    EXPECT_NE(run.err.find("--scale-"), std::string::npos) << run.err;
  }
  // A repeated angle 0 fails at the table's second line, with status 1, and `kept` is untouched.
  const ProgramRun badTable = RunProgram({"--convert", dir.Write("bad.tsv", "0\t1\n0\t2\n"), kept});
  EXPECT_EQ(badTable.status, 1);
  EXPECT_EQ(badTable.err, dir / "bad.tsv" + ": Line 2: the angles must increase.\n");
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");
}

// The standard formats carry the whole file: every plane and value, its
// metadata; the Save layout of the curve says what it leaves out.
TEST(CommandLineProgram, ConvertCarriesTheWholeFile) {
  // LM-63 to EULUMDAT and back keeps the angles exactly and each candela value to a relative
  // 1e-12, so a zero value must come back as exactly zero.
  TempFolder dir;
  const std::string planes = kData + "/lm63-2002-planes.ies";
  ASSERT_EQ(RunProgram({"--convert", planes, dir / "planes.ldt"}).status, 0);
  const ProgramRun back = RunProgram({"--convert", dir / "planes.ldt", dir / "back.ies"});
  ASSERT_EQ(back.status, 0) << back.err;
  const PhotometricData source = ReadFileNamed(planes).WholeOrThrow();
  const PhotometricData result = ReadFileNamed(dir / "back.ies").WholeOrThrow();
  EXPECT_EQ(result.horizontal, source.horizontal);
  EXPECT_EQ(result.vertical, source.vertical);
  ASSERT_EQ(result.candela.size(), source.candela.size());
  for (std::size_t i = 0; i < source.candela.size(); ++i) {
    EXPECT_NEAR(result.candela[i], source.candela[i], 1e-12 * source.candela[i]) << i;
  }
  // The keywords, the watts and the lamp lumens survive the round trip as well.
  for (const char* keyword : {"TEST", "MANUFAC", "LUMCAT", "LUMINAIRE", "LAMP"}) {
    EXPECT_EQ(result.Keyword(keyword), source.Keyword(keyword)) << keyword;
  }
  EXPECT_EQ(result.inputWatts, 20);
  EXPECT_EQ(result.lumensPerLamp, 1000);

  // An uplight: half its light above 90 degrees.
  std::string uplight = "IESNA:LM-63-2002\n[TEST] u\n[TESTLAB] l\n[ISSUEDATE] 2024\n[MANUFAC] m\nTILT=NONE\n"
                        "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 90 180\n0\n100 100 100\n";
  // One plane with 100 cd at 0°, 90° and 180°: the same in every direction, so half the flux lies
  // above 90°.
  const std::string up = dir.Write("up.ies", uplight);
  const ProgramRun curve = RunProgram({"--convert", up, dir / "up-curve.ies", "--to", "ies"});
  EXPECT_EQ(curve.status, 0);
  // The Save layout holds only the lower hemisphere, so it reports the share it leaves out on
  // stderr, yet still succeeds with status 0.
  EXPECT_EQ(curve.err, up + ": 50 % of this file's light is above 90\u00B0: not in the curve\n");
  // EULUMDAT keeps the upper half: no message, and the same upward flux.
  const ProgramRun whole = RunProgram({"--convert", up, dir / "up.ldt"});
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.err, "");
  EXPECT_NEAR(FileFiguresOf(dir / "up.ldt").upwardFluxLm, FileFiguresOf(up).upwardFluxLm, 1e-9);
}

// Files with no findings give status 0.
TEST(CommandLineProgram, CheckListsTheFindingsOfEachFile) {
  TempFolder dir;
  const std::string good = kData + "/lm63-2002-planes.ies";
  const ProgramRun clean = RunProgram({"--check", good, kData + "/eulumdat-downlight.ldt"});
  EXPECT_EQ(clean.status, 0) << clean.out;

  std::string text = ReadWholeFile(good);
  // The cut file is made from the fixture's text before replace changes that text in place, so it
  // still has its [TESTLAB] line.
  const std::string cut = dir.Write("cut.ies", text.substr(0, text.rfind("1400.0")));
  // "[TESTLAB] none\n" is 15 characters long: 9 for the keyword, 1 blank, 4 for "none" and 1 for
  // the newline.
  const std::string noLab = dir.Write("nolab.ies", text.replace(text.find("[TESTLAB] none\n"), 15, ""));
  const ProgramRun run = RunProgram({"--check", noLab, cut, dir / "missing.ies"});
  // Findings go to stdout as "name:line: severity: text", a missing file with no line number. An
  // error makes the status 1. The LOR of 3.22 is 3.22E+3 lm over the 1.00E+3 lm lamp.
  EXPECT_EQ(run.status, 1);
  // The fixture's 1000 lm lamp is below its data's flux.
  EXPECT_EQ(run.out, noLab + ":1: warning: no [TESTLAB] keyword, which the edition requires\n" + noLab +
                         ":9: warning: lamp lumens 1.00E+3 lm are below the flux of the data, 3.22E+3 lm (a light "
                         "output ratio of 3.22): they cannot be right\n" +
                         cut + ":22: error: candela values: the file ends before its data are complete "
                               "(119 numbers of angles and values declared, 100 given)\n" +
                         dir / "missing.ies" + ": error: File not found.\n");

  // Warnings alone leave the status at 0.
  const ProgramRun warningsOnly = RunProgram({"--check", noLab});
  EXPECT_EQ(warningsOnly.status, 0);
}

}  // namespace
