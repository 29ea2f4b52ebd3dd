#include "platform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/FileSystemCalls.h"
#include "platform/InOutError.h"
#include "platform/InPlaceWrite.h"
#include "platform/StaleTemporaries.h"

namespace {

[[noreturn]] void Fail(int systemError, const std::string& path) {
  throw InOutErrorFromErrno(systemError, path);
}

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes all of `bytes`; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
  const FileSystemCalls& calls = CurrentFileSystemCalls();
  while (!bytes.empty()) {
    const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The refusals of a folder that let the existing file be written in place.
bool FolderRefuses(int systemError) { return systemError == EACCES || systemError == EPERM; }

// Refuses, before anything opens it, a target that is not a regular file:
// opening a named pipe would wait for a reader, a device may act on being
// opened, and neither can take the file's place.
void RefuseUnlessRegular(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) throw EInOutError(kErrorIsAFolder, kIsAFolderMessage);
  if (!S_ISREG(info.st_mode)) throw EInOutError(kErrorNotRegularFile, kNotRegularFileMessage);
}

// The refusal of a folder that exists yet takes no new file and gives no
// reason of its own (a kernel's folder such as /proc answers "no such
// file"), or nothing when `folder` is not such a folder.
void RefuseFolderWithoutNewFiles(int systemError, const std::string& folder) {
  struct stat info {};
  if (systemError == ENOENT && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw EInOutError(kErrorAccessDenied, "Cannot create files in the folder " + folder);
  }
}

// A new file in a folder, removed again unless it is released.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    Close();
    Remove();
  }

  // Creates a file of a fresh hidden name in `folder`, with mode 0666 less
  // the umask; false with errno set when the folder refuses.
  bool Create(const std::string& folder) {
    static unsigned long long serial = 0;
    const auto clock = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const unsigned long long tag = (clock + ++serial * 0x9E3779B97F4A7C15ull) ^ static_cast<unsigned long long>(::getpid());
      std::string name = folder + "/" + TemporaryName(tag);
      fd_ = CurrentFileSystemCalls().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        name_ = std::move(name);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }

  // Closes the file; the result of close().
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  void Remove() {
    if (!name_.empty()) ::unlink(name_.c_str());
    name_.clear();
  }
  // The file has taken its place: it stays.
  void Release() { name_.clear(); }

 private:
  int fd_ = -1;
  std::string name_;
};

// Makes the rename itself durable. The new content has taken the old one's
// place by then, but until the folder is on the disk a crash may bring the
// old file back: a failure is reported, naming what was done and what was
// not. A folder that may not be opened for reading (write and search
// permission alone) cannot be synced by this process, and a file system
// that cannot sync a folder (EINVAL) has nothing to sync: neither is a
// failure of the write.
void SyncFolder(const std::string& folder) {
  const FileSystemCalls& calls = CurrentFileSystemCalls();
  int fd = -1;
  do {
    fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  } while (fd < 0 && errno == EINTR);
  int error = 0;
  if (fd < 0) {
    if (errno != EACCES && errno != EPERM) error = errno;
  } else {
    if (calls.fsync(fd) != 0 && errno != EINVAL) error = errno;
    ::close(fd);
  }
  if (error != 0) {
    const EInOutError cause = InOutErrorFromErrno(error, folder);
    throw EInOutError(cause.ErrorCode, "The file was replaced, but its folder " + folder +
                                           " could not be flushed to the disk (" + cause.what() +
                                           "): a crash may bring the old file back");
  }
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    // A link to nothing: the file is created through the link.
    if (!resolved) {
      WriteInPlace(path, bytes, path);
      return;
    }
    target = resolved.get();
  }

  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists) {
    RefuseUnlessRegular(info);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno, path);
  }

  const std::string folder = FolderOf(target);
  RemoveStaleTemporaries(folder);
  TemporaryFile temporary;
  if (!temporary.Create(folder)) {
    const int error = errno;
    RefuseFolderWithoutNewFiles(error, folder);
    if (!(exists && FolderRefuses(error))) Fail(error, path);
    WriteInPlace(target, bytes, path);
    return;
  }
  if (exists) {
    // Owner and group first: changing them may clear the set-id bits.
    // Where the process may not give the file away, it keeps at least the
    // group if it can.
    if (::fchown(temporary.Fd(), info.st_uid, info.st_gid) != 0 &&
        ::fchown(temporary.Fd(), static_cast<uid_t>(-1), info.st_gid) != 0) {
      // The new file stays the process's own, with the old permission bits.
    }
    if (::fchmod(temporary.Fd(), info.st_mode & 07777) != 0) Fail(errno, path);
  }
  if (!WriteAll(temporary.Fd(), bytes) || CurrentFileSystemCalls().fsync(temporary.Fd()) != 0) Fail(errno, path);
  if (temporary.Close() != 0) Fail(errno, path);
  if (CurrentFileSystemCalls().rename(temporary.Name().c_str(), target.c_str()) != 0) {
    const int error = errno;
    temporary.Remove();
    if (!(exists && FolderRefuses(error))) Fail(error, path);
    WriteInPlace(target, bytes, path);
    return;
  }
  temporary.Release();
  SyncFolder(folder);
}
