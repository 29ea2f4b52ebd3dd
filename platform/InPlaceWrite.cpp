#include "platform/InPlaceWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/FileSystemCalls.h"
#include "platform/InOutError.h"

namespace {

// Closes the descriptor it holds when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // The result of close().
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

int Open(const std::string& file, int access) {
  const FileSystemCalls& calls = CurrentFileSystemCalls();
  int fd = -1;
  do {
    fd = calls.open(file.c_str(), access | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The whole content of `fd` from its start; nothing with errno set when a
// read fails.
std::optional<std::string> ReadAll(int fd) {
  std::string content;
  char block[16384];
  for (;;) {
    const ssize_t got = ::pread(fd, block, sizeof block, static_cast<off_t>(content.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return content;
    content.append(block, static_cast<std::size_t>(got));
  }
}

// Writes all of `bytes` from the file's start; false with errno set when a
// write fails.
bool WriteAllFromStart(int fd, std::string_view bytes) {
  const FileSystemCalls& calls = CurrentFileSystemCalls();
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t written = calls.pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// Makes `content` the file's whole content again, as far as the file system
// lets it; the caller reports the failure that made this necessary.
void PutBack(int fd, const std::optional<std::string>& content) {
  if (!content) return;
  const FileSystemCalls& calls = CurrentFileSystemCalls();
  if (WriteAllFromStart(fd, *content) && calls.ftruncate(fd, static_cast<off_t>(content->size())) == 0) {
    calls.fsync(fd);
  }
}

// Errors of posix_fallocate that mean the file system cannot reserve room,
// not that the room is missing.
bool CannotReserve(int error) { return error == EOPNOTSUPP || error == EINVAL || error == ENOSYS; }

}  // namespace

void WriteInPlace(const std::string& file, std::string_view bytes, const std::string& path) {
  int fd = Open(file, O_RDWR);
  // Writable but not readable: the old content cannot be kept.
  if (fd < 0 && (errno == EACCES || errno == EPERM)) fd = Open(file, O_WRONLY);
  // ENXIO: a named pipe without a reader, or a device without its unit.
  if (fd < 0 && errno == ENXIO) throw EInOutError(kErrorNotRegularFile, kNotRegularFileMessage);
  if (fd < 0) throw InOutErrorFromErrno(errno, path);
  Descriptor descriptor(fd);
  // Opened without waiting, and touched only once it is known to be a
  // regular file: something else put under the name after the caller's
  // check is refused untouched.
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw InOutErrorFromErrno(errno, path);
  if (S_ISDIR(info.st_mode)) throw EInOutError(kErrorIsAFolder, kIsAFolderMessage);
  if (!S_ISREG(info.st_mode)) throw EInOutError(kErrorNotRegularFile, kNotRegularFileMessage);

  std::optional<std::string> old;
  if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR) {
    old = ReadAll(fd);
    if (!old) throw InOutErrorFromErrno(errno, path);
  }

  const FileSystemCalls& calls = CurrentFileSystemCalls();
  if (!bytes.empty()) {
    const int error = calls.allocate(fd, 0, static_cast<off_t>(bytes.size()));
    if (error != 0 && !CannotReserve(error)) {
      // A failed reservation may have lengthened the file.
      if (old) calls.ftruncate(fd, static_cast<off_t>(old->size()));
      throw InOutErrorFromErrno(error, path);
    }
  }
  if (!WriteAllFromStart(fd, bytes) || calls.ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
      calls.fsync(fd) != 0) {
    const int error = errno;
    PutBack(fd, old);
    throw InOutErrorFromErrno(error, path);
  }
  if (descriptor.Close() != 0) throw InOutErrorFromErrno(errno, path);
}
