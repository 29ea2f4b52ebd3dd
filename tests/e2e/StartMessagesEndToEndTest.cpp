// The window started where no login session set XDG_RUNTIME_DIR (ssh, CI):
// standard error carries no note of Qt's about the run-time folder, which
// the program gives Qt itself, made in the temporary folder as Qt would.

#include <sys/stat.h>

#include <string>

#include "e2e/EndToEndFixture.h"
#include "support/TempFolder.h"

namespace {

TEST(StartMessages, WithoutXdgRuntimeDirTheWindowStartsWithoutQtsNote) {
  if (ProgramPath().empty()) GTEST_SKIP() << "PROJECT1_EXE is not set";
  TempFolder temporary;
  const std::string errors = temporary / "stderr.txt";
  XSession session;
  session.Launch("/bin/sh", temporary.Path(),
                 {"-c", "unset XDG_RUNTIME_DIR; TMPDIR=\"$2\" exec \"$0\" 2>\"$1\"", ProgramPath(), errors,
                  temporary.Path()});
  const unsigned long window = session.WaitForWindow(kCaption);
  ASSERT_NE(window, 0u) << "the window did not appear";
  session.RequestClose(window);
  EXPECT_EQ(session.WaitForExit(), 0);
  const std::string said = ReadWholeFile(errors);
  EXPECT_EQ(said.find("XDG_RUNTIME_DIR"), std::string::npos) << said;
  // The folder Qt would have fallen back to, the user's own.
  struct stat info {};
  const std::string folder = temporary / ("runtime-" + std::string(geteuid() == 0 ? "root" : ""));
  if (geteuid() == 0) {
    ASSERT_EQ(lstat(folder.c_str(), &info), 0) << folder;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
  }
}

}  // namespace
