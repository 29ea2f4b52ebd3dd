// The command line: the parser in this process, and the real program run as
// a process with no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
// removed from its environment), read from its output and exit status.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/FileFiguresReport.h"
#include "cli/InfoReport.h"
#include "ies/CurveFile.h"
#include "photometric/FileFigures.h"
#include "photometric/Lm63Photometry.h"
#include "photometric/PhotometricFile.h"
#include "ies/EulumdatReader.h"
#include "ies/IesReader.h"
#include "ies/IesWriter.h"
#include "model/Photometry.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

const std::string kData = PROJECT1_TEST_DATA;

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// Runs the program with `arguments` and no display; its output and status.
ProgramRun RunProgram(const std::vector<std::string>& arguments) {
  const char* program = std::getenv("PROJECT1_EXE");
  if (program == nullptr) throw std::runtime_error("PROJECT1_EXE is not set");
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
      continue;
    environment.push_back(entry);
  }
  std::vector<char*> argv{const_cast<char*>(program)}, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]), close(out[1]), close(err[0]), close(err[1]);
    execve(program, argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]), close(err[1]);
  ProgramRun run;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0 && poll(fds, 2, 30000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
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
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

PhotometricFigures FiguresOf(const std::string& file) { return ComputePhotometry(LoadIesFile(file)); }
FileFigures FileFiguresOf(const std::string& file) { return ComputeFileFigures(ReadPhotometricFile(file)); }

TEST(CommandLineParsing, ModesFilesAndMisuse) {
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
  };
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

TEST(CommandLineJson, StringsAreEscaped) {
  EXPECT_EQ(JsonString("plain.ies"), "\"plain.ies\"");
  EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01" "f\x7f\u00B0"), "\"a\\\"b\\\\c\\nd\\te\\u0001f\x7f\u00B0\"");
}

TEST(CommandLineProgram, InfoPrintsABlockForEachFileAndReportsEachFailure) {
  TempFolder dir;
  const std::string flat = kData + "/flat-curve.ies";
  const std::string planes = kData + "/lm63-2002-planes.ies";
  const std::string notIes = dir.Write("notes.txt", "no photometry here\n");
  const std::string missing = dir / "missing.ies";
  const ProgramRun run = RunProgram({"--info", flat, missing, planes, notIes, dir.Path()});
  EXPECT_EQ(run.status, 1);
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
                    "\n" + FileFiguresBlock(planes, FileFiguresOf(planes), FiguresOf(planes).fluxLm));
  EXPECT_EQ(run.err, missing + ": File not found.\n" +
                         notIes + ": line 1: TILT: the file ends without a TILT= line.\n" +
                         dir.Path() + ": File access denied.\n");

  const ProgramRun good = RunProgram({"--info", planes});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, FileFiguresBlock(planes, FileFiguresOf(planes), FiguresOf(planes).fluxLm));
  EXPECT_EQ(good.err, "");
}

TEST(CommandLineProgram, JsonLinesReadBackToTheSameDoubles) {
  TempFolder dir;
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
  ASSERT_EQ(lines.size(), files.size() - 1) << run.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(lines[i]), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i];
    const QJsonObject object = document.object();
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
                   {"curve_flux_lm", LuminousFlux(LoadCurveFile(files[i]))}};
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
  EXPECT_NE(lines[0].find("\"beam_angle_deg\":null"), std::string::npos) << "the flat curve has no beam";
}

TEST(CommandLineProgram, HelpVersionAndMisuse) {
  const ProgramRun help = RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--info"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--json"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");

  const ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("Project1 ", 0), 0u) << version.out;

  const std::vector<std::vector<std::string>> misuses = {
      {"--bogus"}, {"--info"}, {"--json", kData + "/flat-curve.ies"},
      {kData + "/flat-curve.ies", kData + "/writer-shaped.ies"}};
  for (const auto& arguments : misuses) {
    const ProgramRun run = RunProgram(arguments);
    EXPECT_EQ(run.status, 2) << arguments[0];
    EXPECT_EQ(run.out, "") << arguments[0];
    EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
  }
  EXPECT_NE(RunProgram({"--bogus"}).err.find("bogus"), std::string::npos);
}

// The converter writes the format that --to or the output's ending asks for,
// with the luminaire's description, and fails without touching the output.
TEST(CommandLineProgram, ConvertWritesEachFormatAndKeepsTheOutputOnFailure) {
  TempFolder dir;
  Curve shaped{};
  for (int k = 0; k < kCurveSamples; ++k) shaped[k] = 8.0 - 0.1 * k;
  const std::string in = dir.Write("in.ies", FormatIesFile(shaped));
  const auto expectSameCurve = [&shaped](const Curve& read, const std::string& what) {
    for (int k = 0; k < kCurveSamples; ++k) ASSERT_NEAR(read[k], shaped[k], 1e-9) << what << " at " << k;
  };

  const ProgramRun toLdt = RunProgram({"--convert", in, dir / "out.LDT", "--luminaire", "Spot 12", "--watts", "7.5"});
  ASSERT_EQ(toLdt.status, 0) << toLdt.err;
  EXPECT_EQ(toLdt.out + toLdt.err, "");
  const std::string ldt = ReadWholeFile(dir / "out.LDT");
  EXPECT_NE(ldt.find("Spot 12\r\n"), std::string::npos);
  expectSameCurve(ParseEulumdatCurve(ldt), "EULUMDAT by the ending");

  const ProgramRun toLm63 = RunProgram({"--convert", dir / "out.LDT", dir / "out.ies", "--to", "lm63-2002"});
  ASSERT_EQ(toLm63.status, 0) << toLm63.err;
  const std::string lm63 = ReadWholeFile(dir / "out.ies");
  EXPECT_EQ(lm63.rfind("IESNA:LM-63-2002\r\n", 0), 0u);
  expectSameCurve(ParseIesCurve(lm63), "LM-63-2002 from EULUMDAT");

  const ProgramRun toSave = RunProgram({"--convert", dir / "out.ies", dir / "plain.txt", "--to", "ies"});
  ASSERT_EQ(toSave.status, 0) << toSave.err;
  EXPECT_EQ(ReadWholeFile(dir / "plain.txt").size(), kIesFileSize);

  // Failures: the output stays as it was.
  const std::string kept = dir.Write("kept.ies", "the user's file");
  const ProgramRun missing = RunProgram({"--convert", dir / "missing.ldt", kept});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, dir / "missing.ldt" + ": File not found.\n");
  const ProgramRun badFormat = RunProgram({"--convert", in, kept, "--to", "pdf"});
  EXPECT_EQ(badFormat.status, 2);
  EXPECT_NE(badFormat.err.find("pdf"), std::string::npos);
  const ProgramRun badWatts = RunProgram({"--convert", in, kept, "--watts", "1,5"});
  EXPECT_EQ(badWatts.status, 2);
  const ProgramRun noFolder = RunProgram({"--convert", in, dir / "no/such/folder.ies"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.err.find(dir / "no/such/folder.ies" + ": "), std::string::npos) << noFolder.err;
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");
}

// The standard formats carry the whole file: every plane and value, its
// metadata; the Save layout of the curve says what it leaves out.
TEST(CommandLineProgram, ConvertCarriesTheWholeFile) {
  TempFolder dir;
  const std::string planes = kData + "/lm63-2002-planes.ies";
  ASSERT_EQ(RunProgram({"--convert", planes, dir / "planes.ldt"}).status, 0);
  const ProgramRun back = RunProgram({"--convert", dir / "planes.ldt", dir / "back.ies"});
  ASSERT_EQ(back.status, 0) << back.err;
  const PhotometricData source = ReadPhotometricFile(planes);
  const PhotometricData result = ReadPhotometricFile(dir / "back.ies");
  EXPECT_EQ(result.horizontal, source.horizontal);
  EXPECT_EQ(result.vertical, source.vertical);
  ASSERT_EQ(result.candela.size(), source.candela.size());
  for (std::size_t i = 0; i < source.candela.size(); ++i) {
    EXPECT_NEAR(result.candela[i], source.candela[i], 1e-12 * source.candela[i]) << i;
  }
  for (const char* keyword : {"TEST", "MANUFAC", "LUMCAT", "LUMINAIRE", "LAMP"}) {
    EXPECT_EQ(result.Keyword(keyword), source.Keyword(keyword)) << keyword;
  }
  EXPECT_EQ(result.inputWatts, 20);
  EXPECT_EQ(result.lumensPerLamp, 1000);

  // An uplight: half its light above 90 degrees.
  std::string uplight = "IESNA:LM-63-2002\n[TEST] u\n[TESTLAB] l\n[ISSUEDATE] 2024\n[MANUFAC] m\nTILT=NONE\n"
                        "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 90 180\n0\n100 100 100\n";
  const std::string up = dir.Write("up.ies", uplight);
  const ProgramRun curve = RunProgram({"--convert", up, dir / "up-curve.ies", "--to", "ies"});
  EXPECT_EQ(curve.status, 0);
  EXPECT_EQ(curve.err, up + ": 50 % of this file's light is above 90\u00B0: not in the curve\n");
  const ProgramRun whole = RunProgram({"--convert", up, dir / "up.ldt"});
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.err, "");
  EXPECT_NEAR(FileFiguresOf(dir / "up.ldt").upwardFluxLm, FileFiguresOf(up).upwardFluxLm, 1e-9);
}

TEST(CommandLineProgram, CheckListsTheFindingsOfEachFile) {
  TempFolder dir;
  const std::string good = kData + "/lm63-2002-planes.ies";
  const ProgramRun clean = RunProgram({"--check", good, kData + "/eulumdat-downlight.ldt"});
  EXPECT_EQ(clean.status, 0) << clean.out;

  std::string text = ReadWholeFile(good);
  const std::string cut = dir.Write("cut.ies", text.substr(0, text.rfind("1400.0")));
  const std::string noLab = dir.Write("nolab.ies", text.replace(text.find("[TESTLAB] none\n"), 15, ""));
  const ProgramRun run = RunProgram({"--check", noLab, cut, dir / "missing.ies"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, noLab + ":1: warning: no [TESTLAB] keyword, which the edition requires\n" +
                         cut + ":22: error: candela values: the file ends before its data are complete "
                               "(119 numbers of angles and values declared, 100 given)\n" +
                         dir / "missing.ies" + ": error: File not found.\n");

  const ProgramRun warningsOnly = RunProgram({"--check", noLab});
  EXPECT_EQ(warningsOnly.status, 0);
}

}  // namespace
