// Writing a whole file when the file system fails under it: a small tmpfs
// that fills up (mounted in a private mount namespace of a child process,
// where the tests run as root), and faults injected through the table of
// system calls that the writing goes through (which needs no root). In
// every case the user's previous file survives whole, or the failure is
// reported; temporaries that a killed write left behind are tidied away.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileReplace.h"
#include "platform/FileSystemCalls.h"
#include "platform/InOutError.h"
#include "platform/StaleTemporaries.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;
// The previous file spans one page of the tmpfs, the new content five.
const std::string kOldBytes = std::string(3000, 'o') + "\r\nthe user's previous file\r\n";
const std::string kNewBytes(20000, 'n');

// --- A tmpfs that fills up ----------------------------------------------------

// What `body` says (empty for all well) when run in a child process with a
// tmpfs of `kilobytes` mounted over `folder` in a mount namespace of its
// own; "skip: ..." where no tmpfs can be mounted.
std::string InChildWithTmpfs(const std::string& folder, int kilobytes, const std::function<std::string()>& body) {
  return SaidInChild([&]() -> std::string {
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return std::string("skip: no tmpfs can be mounted here (") + std::strerror(errno) + ")";
    }
    try {
      return body();
    } catch (const std::exception& error) {
      return std::string("raised: ") + error.what();
    }
  });
}

// Fills the file system of `folder` to the last byte with a file "filler".
void FillUp(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, "f", 1) > 0) {
  }
  close(fd);
}

struct TmpfsCase {
  const char* what;
  bool asNobody;      // the folder takes no new file from nobody: written in place
  bool full;          // no room is left beside the previous file
  std::string bytes;  // the new content
  int error;          // 0, or the error number raised
};

TEST(WriteWholeFileOnATmpfs, AFullDiskLeavesThePreviousFileWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root; the injected faults below cover the rest";
  const TmpfsCase cases[] = {
      {"replaced through a temporary, room left", false, false, kNewBytes, 0},
      {"replaced through a temporary, disk full", false, true, kNewBytes, kErrorDiskFull},
      {"written in place, room left", true, false, kNewBytes, 0},
      {"written in place, disk full", true, true, kNewBytes, kErrorDiskFull},
      // Shorter content needs no room beyond the file's own.
      {"written in place, disk full, shorter content", true, true, "short\r\n", 0},
  };
  for (const TmpfsCase& c : cases) {
    TempFolder folder;
    const std::string said = InChildWithTmpfs(folder.Path(), 64, [&]() -> std::string {
      const std::string path = folder / "lamp.ies";
      WriteTestFile(path, kOldBytes);
      if (chown(path.c_str(), kNobody, kNobody) != 0) return "chown failed";
      if (c.full) FillUp(folder.Path());
      if (c.asNobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        return "cannot become nobody";
      }
      int error = 0;
      try {
        WriteWholeFile(path, c.bytes);
      } catch (const EInOutError& raised) {
        error = raised.ErrorCode;
      }
      std::string report;
      if (error != c.error) report += "error " + std::to_string(error) + " instead of " + std::to_string(c.error) + "; ";
      const std::string content = ReadWholeFile(path);
      if (content != (c.error == 0 ? c.bytes : kOldBytes)) {
        report += "the file holds " + std::to_string(content.size()) + " bytes: " + content.substr(0, 20) + "; ";
      }
      std::vector<std::string> names = folder.Names();
      std::erase(names, "filler");
      if (names != std::vector<std::string>{"lamp.ies"}) report += "other files are left in the folder; ";
      return report;
    });
    if (said.rfind("skip: ", 0) == 0) GTEST_SKIP() << said;
    EXPECT_EQ(said, "") << c.what;
  }
}

// --- Faults injected through the table of system calls ---------------------

// The fault that the calls below inject.
struct Fault {
  bool noTemporary = false;      // the folder refuses a temporary (EACCES)
  int allocateError = 0;         // what posix_fallocate returns
  std::size_t writeLimit = SIZE_MAX;  // bytes written in place before EIO
  int truncateError = 0;         // ftruncate fails once the new content is written
  int fileSyncError = 0;         // fsync of a file fails
  int folderSyncError = 0;       // fsync of a folder fails
};
Fault fault;
std::size_t writtenInPlace = 0;
// The write and the cut fail once, as a passing fault would: what puts the
// previous content back then goes through.
bool writeFailed = false;
bool truncateFailed = false;

bool IsFolder(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

const FileSystemCalls kFaultyCalls{
    [](const char* path, int flags, mode_t mode) {
      if (fault.noTemporary && std::strstr(path, "/.Project1-save-") != nullptr) {
        errno = EACCES;
        return -1;
      }
      return SystemFileSystemCalls().open(path, flags, mode);
    },
    SystemFileSystemCalls().write,
    [](int fd, const void* bytes, size_t count, off_t offset) -> ssize_t {
      if (writeFailed) return SystemFileSystemCalls().pwrite(fd, bytes, count, offset);
      if (writtenInPlace >= fault.writeLimit) {
        writeFailed = true;
        errno = EIO;
        return -1;
      }
      const std::size_t allowed = std::min(count, fault.writeLimit - writtenInPlace);
      const ssize_t written = SystemFileSystemCalls().pwrite(fd, bytes, allowed, offset);
      if (written > 0) writtenInPlace += static_cast<std::size_t>(written);
      return written;
    },
    [](int fd, off_t length) {
      if (fault.truncateError != 0 && !truncateFailed && writtenInPlace >= kNewBytes.size()) {
        truncateFailed = true;
        errno = fault.truncateError;
        return -1;
      }
      return SystemFileSystemCalls().ftruncate(fd, length);
    },
    [](int fd) {
      const int error = IsFolder(fd) ? fault.folderSyncError : fault.fileSyncError;
      if (error != 0) {
        errno = error;
        return -1;
      }
      return SystemFileSystemCalls().fsync(fd);
    },
    [](int fd, off_t offset, off_t length) {
      return fault.allocateError != 0 ? fault.allocateError : SystemFileSystemCalls().allocate(fd, offset, length);
    },
    SystemFileSystemCalls().rename,
};

class WithInjectedFaults : public testing::Test {
 protected:
  void SetUp() override {
    fault = {};
    writtenInPlace = 0;
    WriteTestFile(path, kOldBytes);
  }
  // The error number that writing kNewBytes raises, 0 for none.
  int Write() {
    writtenInPlace = 0;
    writeFailed = truncateFailed = false;
    const ScopedFileSystemCalls faulty(kFaultyCalls);
    try {
      WriteWholeFile(path, kNewBytes);
    } catch (const EInOutError& error) {
      message = error.what();
      return error.ErrorCode;
    }
    return 0;
  }

  TempFolder folder;
  const std::string path = folder / "lamp.ies";
  std::string message;
};

TEST_F(WithInjectedFaults, AFailedWriteInPlacePutsThePreviousContentBack) {
  struct Case {
    const char* what;
    Fault fault;
    int error;
  };
  // The new content is longer than the old: a failure after the first
  // bytes, or after all of them, finds the file changed and longer.
  const Case cases[] = {
      {"room reserved, nothing fails", {.noTemporary = true}, 0},
      {"no room: disk full", {.noTemporary = true, .allocateError = ENOSPC}, kErrorDiskFull},
      {"no room: quota", {.noTemporary = true, .allocateError = EDQUOT}, kErrorDiskFull},
      {"cannot reserve, nothing fails", {.noTemporary = true, .allocateError = EOPNOTSUPP}, 0},
      {"a write fails in the middle", {.noTemporary = true, .writeLimit = 7000}, EIO},
      {"cannot reserve, a write fails", {.noTemporary = true, .allocateError = EOPNOTSUPP, .writeLimit = 1}, EIO},
      {"the cut to length fails", {.noTemporary = true, .truncateError = EIO}, EIO},
      {"the flush of the file fails", {.noTemporary = true, .fileSyncError = EIO}, EIO},
  };
  for (const Case& c : cases) {
    WriteTestFile(path, kOldBytes);
    fault = c.fault;
    EXPECT_EQ(Write(), c.error) << c.what;
    fault = {};
    EXPECT_EQ(ReadWholeFile(path), c.error == 0 ? kNewBytes : kOldBytes) << c.what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"}) << c.what;
  }
}

TEST_F(WithInjectedFaults, AFailedFlushOfTheFolderAfterTheRenameIsReported) {
  fault.folderSyncError = EIO;
  EXPECT_EQ(Write(), EIO);
  EXPECT_EQ(message.rfind("The file was replaced, but its folder " + folder.Path() + " could not be flushed to the disk (", 0), 0u)
      << message;
  // The rename was done: the new content is there, no temporary is left.
  EXPECT_EQ(ReadWholeFile(path), kNewBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});

  // Running out of room there is a full disk as anywhere else.
  fault.folderSyncError = ENOSPC;
  EXPECT_EQ(Write(), kErrorDiskFull);
  // A file system that cannot sync a folder has nothing to flush.
  fault.folderSyncError = EINVAL;
  EXPECT_EQ(Write(), 0);
  // The file's own flush failing keeps the previous file.
  WriteTestFile(path, kOldBytes);
  fault = {.fileSyncError = EIO};
  EXPECT_EQ(Write(), EIO);
  EXPECT_EQ(ReadWholeFile(path), kOldBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});
}

// --- Temporaries left behind --------------------------------------------------

void Age(const std::string& path, int seconds) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const timespec times[2] = {{now.tv_sec - seconds, 0}, {now.tv_sec - seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(StaleTemporaries, TheNextWriteRemovesOnlyTheToolsOwnOldOnes) {
  TempFolder folder;
  const std::string stale = TemporaryName(0x0123456789abcdefull);
  EXPECT_EQ(stale, ".Project1-save-0123456789abcdef.tmp");
  struct Entry {
    std::string name;
    int age;    // seconds since its last change
    bool kept;  // after the write
  };
  std::vector<Entry> entries = {
      {stale, 120, false},
      {TemporaryName(0xffffffffffffffffull), 61 * 60, false},
      // A write in progress (changed within the minute).
      {TemporaryName(0x1ull), 20, true},
      // Near misses of the pattern.
      {".Project1-save-0123456789ABCDEF.tmp", 120, true},
      {".Project1-save-0123456789abcde.tmp", 120, true},
      {".Project1-save-0123456789abcdef0.tmp", 120, true},
      {".Project1-save-0123456789abcdef.tmp~", 120, true},
      {"Project1-save-0123456789abcdef.tmp", 120, true},
      {".project1-save-0123456789abcdef.tmp", 120, true},
      {".Project1-save-012345678-abcdef.tmp", 120, true},
  };
  for (const Entry& entry : entries) {
    WriteTestFile(folder / entry.name, "left behind");
    Age(folder / entry.name, entry.age);
  }
  // Of the pattern but no regular file: a link (to a file that stays), a
  // folder.
  WriteTestFile(folder / "target.ies", "the link's target");
  const std::string link = TemporaryName(0xaull);
  std::filesystem::create_symlink("target.ies", folder / link);
  Age(folder / link, 120);
  const std::string subfolder = TemporaryName(0xbull);
  std::filesystem::create_directory(folder / subfolder);
  Age(folder / subfolder, 120);
  entries.push_back({link, 120, true});
  entries.push_back({subfolder, 120, true});
  entries.push_back({"target.ies", 120, true});
  // Someone else's.
  if (geteuid() == 0) {
    const std::string others = TemporaryName(0xcull);
    WriteTestFile(folder / others, "nobody's");
    ASSERT_EQ(chown((folder / others).c_str(), kNobody, kNobody), 0);
    Age(folder / others, 120);
    entries.push_back({others, 120, true});
  }

  WriteWholeFile(folder / "lamp.ies", kNewBytes);

  std::vector<std::string> expected{"lamp.ies"};
  for (const Entry& entry : entries) {
    if (entry.kept) expected.push_back(entry.name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
  EXPECT_EQ(ReadWholeFile(folder / "target.ies"), "the link's target");
  EXPECT_EQ(ReadWholeFile(folder / "lamp.ies"), kNewBytes);
}

TEST(StaleTemporaries, ANameIsOfThePatternOrNot) {
  const std::pair<const char*, bool> cases[] = {
      {".Project1-save-0000000000000000.tmp", true}, {".Project1-save-abcdef0123456789.tmp", true},
      {".Project1-save-.tmp", false},                {".Project1-save-000000000000000g.tmp", false},
      {".Project1-save-0000000000000000.TMP", false}, {"", false},
  };
  for (const auto& [name, matches] : cases) EXPECT_EQ(IsTemporaryName(name), matches) << name;
}

}  // namespace
