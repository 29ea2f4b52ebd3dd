// Writing a whole file without ever losing the one that was there: real
// failures of the file system, provoked in child processes (an unprivileged
// user, a file-size limit, a descriptor limit), since the tests run as root.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/FileReplace.h"
#include "platform/InOutError.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;
const std::string kNewBytes(2860, 'n');
const std::string kOldBytes = "the user's previous file\r\n";

// What `body` gives in a child process: 0 when it returns, the error
// number of an EInOutError it raises, 255 for anything else.
int InChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    int status = 0;
    try {
      body();
    } catch (const EInOutError& error) {
      status = error.ErrorCode > 0 && error.ErrorCode < 255 ? error.ErrorCode : 255;
    } catch (...) {
      status = 255;
    }
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsRoot() { return geteuid() == 0; }

// In a child: from root on, run as the unprivileged user `nobody`.
void DropPrivileges() {
  if (!IsRoot()) return;
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(254);
}

// In a child: writes fail with EFBIG beyond 1000 bytes of a file.
void LimitFileSize() {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
}

void GiveToNobody(const std::string& path) {
  if (IsRoot()) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  }
}

// A folder holding the user's previous file "lamp.ies".
class WithOldFile : public testing::Test {
 protected:
  void SetUp() override { WriteTestFile(path, kOldBytes); }

  // The previous file is there as it was, and nothing beside it.
  void ExpectOldFileAlone() const {
    EXPECT_EQ(ReadWholeFile(path), kOldBytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});
  }

  TempFolder folder;
  const std::string path = folder / "lamp.ies";
};

TEST(WriteWholeFile, CreatesANewFileWithTheUmaskAppliedAndNothingElse) {
  TempFolder folder;
  const mode_t previous = umask(022);
  WriteWholeFile(folder / "new.ies", kNewBytes);
  umask(previous);
  EXPECT_EQ(ReadWholeFile(folder / "new.ies"), kNewBytes);
  EXPECT_EQ(ModeOf(folder / "new.ies"), 0644u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"new.ies"});
}

TEST_F(WithOldFile, IsReplacedInOneStepKeepingItsPermissionsAndOwner) {
  chmod(path.c_str(), 0640);
  GiveToNobody(path);
  // A reader that has the old file open sees it whole: it is never emptied.
  const int reader = open(path.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);

  WriteWholeFile(path, kNewBytes);

  EXPECT_EQ(ReadWholeFile(path), kNewBytes);
  EXPECT_EQ(ModeOf(path), 0640u);
  struct stat info {};
  stat(path.c_str(), &info);
  if (IsRoot()) {
    EXPECT_EQ(info.st_uid, kNobody);
  }
  std::string old(100, '\0');
  old.resize(static_cast<std::size_t>(pread(reader, old.data(), old.size(), 0)));
  EXPECT_EQ(old, kOldBytes);
  close(reader);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});
}

TEST_F(WithOldFile, SurvivesAFailureInTheMiddleAndNoTemporaryIsLeft) {
  EXPECT_EQ(InChild([&] {
              LimitFileSize();
              WriteWholeFile(path, kNewBytes);
            }),
            EFBIG);
  ExpectOldFileAlone();

  // Without an old file nothing at all is left.
  EXPECT_EQ(InChild([&] {
              LimitFileSize();
              WriteWholeFile(folder / "new.ies", kNewBytes);
            }),
            EFBIG);
  ExpectOldFileAlone();
  EXPECT_EQ(EInOutError(EFBIG).what(), std::string("I/O error 27"));
}

TEST(WriteWholeFile, AFolderWithoutTheRightToCreateIsRefused) {
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);
  if (!IsRoot()) chmod(folder.Path().c_str(), 0555);
  EXPECT_EQ(InChild([&] {
              DropPrivileges();
              WriteWholeFile(folder / "lamp.ies", kNewBytes);
            }),
            kErrorAccessDenied);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(WithOldFile, IsNotReplacedWhenReadOnlyEvenInAWritableFolder) {
  chmod(path.c_str(), 0444);
  GiveToNobody(path);
  GiveToNobody(folder.Path());
  EXPECT_EQ(InChild([&] {
              DropPrivileges();
              WriteWholeFile(path, kNewBytes);
            }),
            kErrorAccessDenied);
  ExpectOldFileAlone();
}

TEST_F(WithOldFile, IsWrittenInPlaceWhenTheFolderAllowsNoNewFile) {
  chmod(path.c_str(), 0666);
  chmod(folder.Path().c_str(), IsRoot() ? 0755 : 0555);
  EXPECT_EQ(InChild([&] {
              DropPrivileges();
              WriteWholeFile(path, kNewBytes);
            }),
            0);
  EXPECT_EQ(ReadWholeFile(path), kNewBytes);
  EXPECT_EQ(ModeOf(path), 0666u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});
}

TEST_F(WithOldFile, SurvivesTooManyOpenFiles) {
  EXPECT_EQ(InChild([&] {
              // Every descriptor below the lowest free one is in use.
              const int lowestFree = open(".", O_RDONLY | O_CLOEXEC);
              close(lowestFree);
              const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
              setrlimit(RLIMIT_NOFILE, &limit);
              WriteWholeFile(path, kNewBytes);
            }),
            kErrorTooManyOpenFiles);
  ExpectOldFileAlone();
}

TEST(WriteWholeFile, SystemErrorsMapToTheNumbersOfTheMessageTable) {
  TempFolder folder;
  const std::pair<int, int> cases[] = {
      {ENOTDIR, kErrorInvalidFilename}, {EMFILE, kErrorTooManyOpenFiles}, {ENFILE, kErrorTooManyOpenFiles},
      {EACCES, kErrorAccessDenied},     {EPERM, kErrorAccessDenied},      {EROFS, kErrorAccessDenied},
      {ENOSPC, kErrorDiskFull},         {EDQUOT, kErrorDiskFull},         {EFBIG, EFBIG},
      {EISDIR, EISDIR},
  };
  for (const auto& [systemError, code] : cases) EXPECT_EQ(InOutErrorFromErrno(systemError, folder / "x.ies").ErrorCode, code) << systemError;
  // A missing file in a folder that exists, or a missing folder on the way.
  EXPECT_EQ(InOutErrorFromErrno(ENOENT, folder / "x.ies").ErrorCode, kErrorFileNotFound);
  EXPECT_EQ(InOutErrorFromErrno(ENOENT, folder / "missing/x.ies").ErrorCode, kErrorInvalidFilename);
  EXPECT_EQ(InOutErrorFromErrno(ENOENT, folder / "missing/x.ies").what(),
            "Invalid filename: the folder " + folder / "missing" + " does not exist");
  EXPECT_EQ(InOutErrorFromErrno(ENOSPC, folder / "x.ies").what(), std::string("Disk full"));
  // System codes without a number of their own keep their number and say
  // what they mean in words, also where the value equals a table number.
  EXPECT_STREQ(InOutErrorFromErrno(EIO, folder / "x.ies").what(), "Input/output error");
  EXPECT_EQ(InOutErrorFromErrno(EIO, folder / "x.ies").ErrorCode, EIO);
  EXPECT_STREQ(InOutErrorFromErrno(EFBIG, folder / "x.ies").what(), "File too large");
  EXPECT_STREQ(InOutErrorFromErrno(EACCES, folder / "x.ies").what(), "File access denied");
  EXPECT_STREQ(InOutErrorFromErrno(ENOENT, folder / "x.ies").what(), "File not found");
}

TEST(WriteWholeFile, BadPathsCarryTheirErrorNumbers) {
  TempFolder folder;
  WriteTestFile(folder / "plain", kOldBytes);
  std::filesystem::create_directory(folder / "folder.ies");
  const std::pair<std::string, std::string> cases[] = {
      {folder / "missing/lamp.ies", "Invalid filename: the folder " + folder / "missing" + " does not exist"},
      {folder / "missing/deeper/lamp.ies", "Invalid filename: the folder " + folder / "missing" + " does not exist"},
      {folder / "plain/lamp.ies", "Invalid filename: " + folder / "plain" + " is not a folder"},
      {folder / (std::string(300, 'x') + ".ies"), "File name too long"},
  };
  for (const auto& [path, message] : cases) {
    try {
      WriteWholeFile(path, kNewBytes);
      ADD_FAILURE() << path << " was written";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.what(), message) << path;
    }
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder.ies", "plain"}));
  EXPECT_EQ(ReadWholeFile(folder / "plain"), kOldBytes);
}

// What is not a regular file is refused before it is opened: a named pipe
// would wait for a reader, a device would take the bytes, a folder or a
// socket cannot be replaced by a file.
TEST(WriteWholeFile, WhatIsNotARegularFileIsRefusedWithoutOpeningIt) {
  TempFolder folder;
  const std::string fifo = folder / "pipe.ies";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(BindSocket(folder / "socket.ies"));
  std::filesystem::create_directory(folder / "folder.ies");
  std::filesystem::create_symlink("pipe.ies", folder / "to-pipe.ies");
  std::filesystem::create_symlink("folder.ies", folder / "to-folder.ies");
  const std::vector<std::string> names = folder.Names();
  PipeWatchdog watchdog(fifo, PipeWatchdog::Waiting::Writer);
  const std::pair<std::string, int> cases[] = {
      {fifo, kErrorNotRegularFile},
      {folder / "socket.ies", kErrorNotRegularFile},
      {"/dev/null", kErrorNotRegularFile},
      {folder / "to-pipe.ies", kErrorNotRegularFile},
      {folder / "folder.ies", kErrorIsAFolder},
      {folder / "to-folder.ies", kErrorIsAFolder},
  };
  for (const auto& [path, code] : cases) {
    try {
      WriteWholeFile(path, kNewBytes);
      ADD_FAILURE() << path << " was written";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode, code) << path;
      EXPECT_STREQ(error.what(), code == kErrorIsAFolder ? "Is a folder" : "Not a regular file") << path;
    }
  }
  EXPECT_FALSE(watchdog.Stop()) << "the write waited for a reader";
  EXPECT_EQ(folder.Names(), names);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "folder.ies"));
}

// A kernel's folder takes no new file and says "no such file"; the message
// says what is wrong instead. Without root the file itself is read-only.
TEST(WriteWholeFile, AFolderThatTakesNoFilesIsNamed) {
  ASSERT_TRUE(std::filesystem::is_regular_file("/proc/version"));
  try {
    WriteWholeFile("/proc/version", kNewBytes);
    ADD_FAILURE() << "/proc/version was written";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), IsRoot() ? "Cannot create files in the folder /proc" : "File access denied");
  }
}

TEST(WriteWholeFile, ALinkKeepsPointingAtTheReplacedFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  WriteTestFile(folder / "real/lamp.ies", kOldBytes);
  std::filesystem::create_symlink("real/lamp.ies", folder / "link.ies");
  WriteWholeFile(folder / "link.ies", kNewBytes);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ies"));
  EXPECT_EQ(ReadWholeFile(folder / "real/lamp.ies"), kNewBytes);
  EXPECT_EQ(std::filesystem::directory_iterator(folder / "real")->path().filename(), "lamp.ies");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.ies", "real"}));

  // A link to nothing yet: the file is created where the link points.
  std::filesystem::create_symlink("real/new.ies", folder / "dangling.ies");
  WriteWholeFile(folder / "dangling.ies", kNewBytes);
  EXPECT_EQ(ReadWholeFile(folder / "real/new.ies"), kNewBytes);
}

}  // namespace
