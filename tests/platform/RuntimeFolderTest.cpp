// The run-time folder given to Qt where XDG_RUNTIME_DIR is not set: Qt
// then says nothing about it on standard error, and no folder that is not
// the user's own is ever taken. Each case runs in a child process, whose
// environment is its own.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/RuntimeFolder.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;

// Qt's messages while it looks up its run-time folder.
std::string qtMessages;
std::string RuntimeLocationMessages() {
  qtMessages.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { qtMessages += message.toStdString() + "\n"; });
  QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  qInstallMessageHandler(previous);
  return qtMessages;
}

std::string Environment() {
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  return value == nullptr ? "(unset)" : value;
}

std::string Check(bool condition, const std::string& complaint) { return condition ? "" : complaint + "; "; }

TEST(RuntimeFolder, WithoutTheVariableQtIsGivenItsOwnFolderAndSaysNothing) {
  TempFolder temporary;
  const std::string expected = temporary / ("runtime-" + std::string(getuid() == 0 ? "root" : ""));
  // Unset, and set but empty.
  for (const bool empty : {false, true}) {
    EXPECT_EQ(SaidInChild([&] {
                if (empty) {
                  setenv("XDG_RUNTIME_DIR", "", 1);
                } else {
                  unsetenv("XDG_RUNTIME_DIR");
                }
                const std::string folder = ProvideRuntimeFolderIn(temporary.Path());
                std::string said;
                if (getuid() == 0) said += Check(folder == expected, "the folder is " + folder);
                said += Check(!folder.empty() && Environment() == folder, "XDG_RUNTIME_DIR is " + Environment());
                said += Check(ModeOf(folder) == 0700, "mode " + std::to_string(ModeOf(folder)));
                said += Check(RuntimeLocationMessages().empty(), "Qt said: " + qtMessages);
                return said;
              }),
              "");
  }
  // Without the folder, the same look-up makes Qt say what it fell back to
  // (so the check above would see it).
  EXPECT_NE(SaidInChild([&] {
              unsetenv("XDG_RUNTIME_DIR");
              return RuntimeLocationMessages();
            }).find("XDG_RUNTIME_DIR not set"),
            std::string::npos);
}

TEST(RuntimeFolder, OnlyTheUsersOwnRealFolderIsTaken) {
  struct Case {
    const char* what;
    std::function<void(const std::string& folder)> prepare;  // given the folder's path
    bool taken;
  };
  const std::string realFolder = TempFolder().Path();  // removed again: a name that is not there
  const Case cases[] = {
      {"a folder that is there, too open", [](const std::string& f) { mkdir(f.c_str(), 0777), chmod(f.c_str(), 0777); }, true},
      {"a link to a folder", [](const std::string& f) {
         std::filesystem::create_directory(f + "-real");
         std::filesystem::create_directory_symlink(f + "-real", f);
       }, false},
      {"a file", [](const std::string& f) { WriteTestFile(f, "not a folder"); }, false},
      {"someone else's folder", [](const std::string& f) {
         mkdir(f.c_str(), 0700);
         if (chown(f.c_str(), kNobody, kNobody) != 0) {
         }
       }, geteuid() != 0},
  };
  for (const Case& c : cases) {
    if (std::string(c.what) == "someone else's folder" && geteuid() != 0) continue;
    TempFolder temporary;
    EXPECT_EQ(SaidInChild([&] {
                unsetenv("XDG_RUNTIME_DIR");
                // The folder's name, as the function makes it.
                const std::string probe = ProvideRuntimeFolderIn(temporary.Path());
                rmdir(probe.c_str());
                unsetenv("XDG_RUNTIME_DIR");
                c.prepare(probe);
                const std::string folder = ProvideRuntimeFolderIn(temporary.Path());
                std::string said;
                if (c.taken) {
                  said += Check(folder == probe && Environment() == probe, "not taken");
                  said += Check(ModeOf(probe) == 0700, "mode " + std::to_string(ModeOf(probe)));
                } else {
                  said += Check(folder.empty() && Environment() == "(unset)", "taken: " + Environment());
                }
                return said;
              }),
              "")
        << c.what;
  }
  // A variable that is set is left as it is; a temporary folder that is not
  // there gives nothing.
  EXPECT_EQ(SaidInChild([&] {
              setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
              return Check(ProvideRuntimeFolderIn(realFolder).empty() && Environment() == "/run/user/1234", "changed");
            }),
            "");
  EXPECT_EQ(SaidInChild([&] {
              unsetenv("XDG_RUNTIME_DIR");
              return Check(ProvideRuntimeFolderIn(realFolder + "/missing").empty() && Environment() == "(unset)",
                           "taken");
            }),
            "");
}

}  // namespace
