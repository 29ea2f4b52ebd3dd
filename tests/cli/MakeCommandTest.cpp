// --make run as a process: each kind written by OUT's ending and read back
// with the readout's figures; usage errors and numbers no curve can meet
// exit 2 with a message, a table that cannot be read exits 1.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/FileReading.h"
#include "model/Photometry.h"
#include "model/Shapes.h"
#include "support/TempFolder.h"

namespace {

struct MakeRun {
  int status = -1;
  std::string err;
};

// The program with `arguments`, standard error caught in a file of `dir`.
MakeRun Make(const TempFolder& dir, std::vector<std::string> arguments) {
  const char* program = std::getenv("PROJECT1_EXE");
  if (program == nullptr) throw std::runtime_error("PROJECT1_EXE is not set");
  const std::string errFile = dir / "stderr.txt";
  arguments.insert(arguments.begin(), "--make");
  std::vector<char*> argv{const_cast<char*>(program)};
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDERR_FILENO);
    unsetenv("DISPLAY");
    execv(program, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(MakeCommand, WritesEachShapeByTheEndingWithItsNumbersMet) {
  TempFolder dir;
  ASSERT_EQ(Make(dir, {"spot", "--beam", "36", "--field", "58", "--peak", "2000", dir / "spot.ies"}).status, 0);
  PhotometricFigures figures = ComputePhotometry(ReadFileNamed(dir / "spot.ies").CurveOrThrow());
  EXPECT_NEAR(figures.beamAngleDeg, 36, 1e-6);
  EXPECT_NEAR(figures.fieldAngleDeg, 58, 1e-6);
  EXPECT_NEAR(figures.peakCd, 2000, 2000 * 1e-9);

  ASSERT_EQ(Make(dir, {"spot", "--beam", "5", "--field", "9.5", "--flux", "120", dir / "narrow.csv"}).status, 0);
  figures = ComputePhotometry(ReadFileNamed(dir / "narrow.csv").CurveOrThrow());
  EXPECT_NEAR(figures.beamAngleDeg, 5, 1e-6);
  EXPECT_NEAR(figures.fieldAngleDeg, 9.5, 1e-6);
  EXPECT_NEAR(figures.fluxLm, 120, 120 * 1e-9);

  ASSERT_EQ(Make(dir, {"batwing", "--peak-angle", "35", "--ratio", "2", "--cutoff", "70", "--flux", "800",
                       dir / "batwing.ldt"})
                .status,
            0);
  const Curve batwing = ReadFileNamed(dir / "batwing.ldt").CurveOrThrow();
  figures = ComputePhotometry(batwing);
  EXPECT_EQ(figures.peakAngleDeg, 35);
  // EULUMDAT carries cd/klm and the flux: exact to its own rounding.
  EXPECT_NEAR(figures.peakCd / std::exp(batwing[0]), 2, 1e-9);
  EXPECT_NEAR(figures.fluxLm, 800, 800 * 1e-9);
  EXPECT_NEAR(CutOffAngle(batwing), 70, 1e-5);

  const std::string table = dir.Write("points.csv", "Angle;Candela\n0;1200\n30;640\n60;20\n90;0,5\n");
  ASSERT_EQ(Make(dir, {"points", table, dir / "points.ies"}).status, 0);
  const Curve points = ReadFileNamed(dir / "points.ies").CurveOrThrow();
  EXPECT_NEAR(std::exp(points[30]), 640, 1e-9);
  EXPECT_NEAR(std::exp(points[60]), 20, 1e-9);
  for (int k = 1; k < kCurveSamples; ++k) EXPECT_LE(points[k], points[k - 1]) << k;

  ASSERT_EQ(Make(dir, {"cosine", "--peak", "100", dir / "lambert.csv"}).status, 0);
  EXPECT_NEAR(std::exp(ReadFileNamed(dir / "lambert.csv").CurveOrThrow()[60]), 50, 0.01);
  ASSERT_EQ(Make(dir, {"uniform", "--flux", "6.283185307179586", dir / "uniform.csv"}).status, 0);
  EXPECT_NEAR(std::exp(ReadFileNamed(dir / "uniform.csv").CurveOrThrow()[45]), 1, 1e-12);
}

TEST(MakeCommand, RefusesMisuseAndNumbersNoCurveCanMeet) {
  TempFolder dir;
  const std::string out = dir / "out.ies";
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  } cases[] = {
      {{"spot", "--beam", "36", "--field", "30", "--peak", "2000", out}, 2, "must be wider than the beam"},
      {{"spot", "--beam", "36", "--field", "36.2", "--peak", "2000", out}, 2, "at least 37.7"},
      {{"spot", "--beam", "36", "--field", "190", "--peak", "2000", out}, 2, "at most 180"},
      {{"spot", "--beam", "36", "--peak", "2000", out}, 2, "needs --field"},
      {{"spot", "--beam", "36", "--field", "58", out}, 2, "one of --peak and --flux"},
      {{"spot", "--beam", "36", "--field", "58", "--peak", "1", "--flux", "2", out}, 2, "one of --peak and --flux"},
      {{"spot", "--beam", "3,6", "--field", "58", "--peak", "1", out}, 2, "\".\" as the decimal point"},
      {{"spot", "--beam", "36", "--field", "58", "--ratio", "2", "--peak", "1", out}, 2, "--ratio does not go"},
      {{"batwing", "--peak-angle", "35.5", "--ratio", "2", "--cutoff", "70", "--peak", "1", out}, 2, "whole degree"},
      {{"wedge", out}, 2, "takes spot, batwing"},
      {{"points", out}, 2, "two files"},
      {{"points", dir / "missing.csv", out}, 1, "missing.csv: "},
  };
  for (const auto& c : cases) {
    const MakeRun run = Make(dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.says << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::ifstream(out).good());  // nothing written
}

}  // namespace
