// The converter and the check as a process: what a conversion keeps or
// fills in, and what it says it leaves out.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace {

const std::string kData = PROJECT1_TEST_DATA;

struct ProgramResult {
  int status = -1;
  std::string out, err;
};

// The program with `arguments`, its output and errors through files in
// `dir`, no display.
ProgramResult Program(TempFolder& dir, const std::vector<std::string>& arguments) {
  const char* program = std::getenv("PROJECT1_EXE");
  if (program == nullptr) throw std::runtime_error("PROJECT1_EXE is not set");
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0) environment.push_back(entry);
  }
  std::vector<char*> argv{const_cast<char*>(program)}, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = dir / "run.out", err = dir / "run.err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ProgramResult run;
  if (posix_spawn(&pid, program, &files, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&files);
  run.out = ReadWholeFile(out);
  run.err = ReadWholeFile(err);
  return run;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// A file without keywords (the Save layout's) converted to LM-63-2002 gets
// the keywords the edition requires, as the window's export writes them;
// --check then finds nothing.
TEST(ConvertProgram, AFileWithoutKeywordsGetsTheRequiredOnes) {
  TempFolder dir;
  const std::string out = dir / "drawn.ies";
  const ProgramResult convert = Program(dir, {"--convert", kData + "/flat-curve.ies", out, "--to", "lm63-2002",
                                    "--manufacturer", "Acme"});
  ASSERT_EQ(convert.status, 0) << convert.err;
  const std::string file = ReadWholeFile(out);
  const std::string head = "IESNA:LM-63-2002\r\n"
                           "[TEST] None (drawn with Project1, not measured)\r\n"
                           "[TESTLAB] None (drawn with Project1, not measured)\r\n"
                           "[ISSUEDATE] " + Today() + "\r\n"
                           "[MANUFAC] Acme\r\n"
                           "[LUMINAIRE] Drawn light distribution (drawn with Project1, not measured)\r\n"
                           "[LAMP] Not given (drawn with Project1, not measured)\r\n"
                           "TILT=NONE\r\n";
  EXPECT_EQ(file.substr(0, head.size()), head);
  const ProgramResult check = Program(dir, {"--check", out});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "");

  // A file with keywords of its own keeps them and gets none invented.
  const std::string measured = dir / "measured.ies";
  ASSERT_EQ(Program(dir, {"--convert", kData + "/lm63-tilt-include.ies", measured}).status, 0);
  EXPECT_EQ(ReadWholeFile(measured).find("drawn with"), std::string::npos);
}

TEST(ConvertProgram, WhatEulumdatCannotHoldIsSaid) {
  TempFolder dir;
  const std::string in = kData + "/lm63-c360-differs.ies";
  const ProgramResult ldt = Program(dir, {"--convert", in, dir / "c360.ldt"});
  EXPECT_EQ(ldt.status, 0);
  EXPECT_EQ(ldt.err, in + ": the C360 plane differs from C0 in 2 of 3 values (up to 9.09 %); EULUMDAT holds one "
                          "plane for both: C0's values are written, C360's left out\n");
  const ProgramResult ies = Program(dir, {"--convert", in, dir / "c360.ies"});
  EXPECT_EQ(ies.status, 0);
  EXPECT_EQ(ies.err, "");

  const std::string circle = kData + "/lm63-full-circle-345.ies";
  const ProgramResult check = Program(dir, {"--check", in, circle});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, in + ":15: warning: the C360 plane differs from C0 in 2 of 3 values (up to 9.09 %); "
                            "EULUMDAT holds one plane for both\n" +
                           circle + ":10: warning: horizontal angles end at 345 without the closing 360: read as "
                                    "the full circle, the last plane next to C0\n");
}

// A real file's opening and lamp count, IES to IES: the 1995 circle in
// 2002's form, the 192 lamps of absolute photometry kept.
TEST(ConvertProgram, OpeningAndLampCountGoThroughAsTheyMean) {
  TempFolder dir;
  const std::string out = dir / "round.ies";
  ASSERT_EQ(Program(dir, {"--convert", kData + "/lm63-1995-round-absolute.ies", out}).status, 0);
  EXPECT_NE(ReadWholeFile(out).find("\r\nTILT=NONE\r\n192 -1 1 3 1 1 2 -0.75 -0.75 0\r\n"), std::string::npos);
  const std::string ldt = dir / "round.ldt";
  ASSERT_EQ(Program(dir, {"--convert", kData + "/lm63-1995-round-absolute.ies", ldt}).status, 0);
  // Lines 13-21: a round luminaire and luminous area 750 mm across; 26-27:
  // one set of -192 lamps.
  const std::string ldtText = ReadWholeFile(ldt);
  // Numbers that name no shape: written as the point, and said.
  const std::string odd = dir.Write("odd.ies", "IESNA:LM-63-1995\nTILT=NONE\n1 1000 1 2 1 1 2 0 -0.3 0\n1 1 10\n0 90\n0\n100 0\n");
  const ProgramResult oddRun = Program(dir, {"--convert", odd, dir / "odd-2002.ies"});
  EXPECT_EQ(oddRun.status, 0);
  EXPECT_EQ(oddRun.err, odd + ": the luminous opening 0 -0.3 0 names no shape in the file's edition: written as the point 0 0 0\n");
  EXPECT_NE(ReadWholeFile(dir / "odd-2002.ies").find("\r\n1 1000 1 2 1 1 2 0 0 0\r\n"), std::string::npos);
  EXPECT_NE(ldtText.find("\r\n750\r\n0\r\n0\r\n750\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"), std::string::npos);
  EXPECT_NE(ldtText.find("\r\n1\r\n-192\r\n192 LEDs\r\n"), std::string::npos);
}

}  // namespace
