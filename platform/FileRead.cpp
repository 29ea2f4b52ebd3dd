#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

static_assert(kErrorFileTooLarge == EFBIG);

constexpr std::size_t kChunk = std::size_t{1} << 16;

std::string TooLargeMessage(std::size_t maxBytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (maxBytes % kMiB == 0) return "File too large: more than " + std::to_string(maxBytes / kMiB) + " MiB";
  return "File too large: more than " + std::to_string(maxBytes) + " bytes";
}

// Refuses what is not a regular file of at most `maxBytes`.
void CheckKind(const struct stat& info, std::size_t maxBytes) {
  if (!S_ISREG(info.st_mode)) throw EInOutError(kErrorNotRegularFile, kNotRegularFileMessage);
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    throw EInOutError(kErrorFileTooLarge, TooLargeMessage(maxBytes));
  }
}

// A file open for reading, closed when it goes out of scope unless Close
// has closed it before.
class InputFile {
 public:
  explicit InputFile(const std::string& path) : path_(path) {
    // Without blocking: a named pipe put in place after the check below
    // would otherwise wait for a writer; and never as the controlling
    // terminal.
    do {
      fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) Fail(errno);
  }
  ~InputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::string ReadAll(std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) Fail(errno);
    CheckKind(info, maxBytes);
    // A regular file reads the same blocking or not; reading it blocking
    // keeps a slow file system from answering "try again".
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) Fail(errno);

    // Room for the whole file and one byte more, so that the end is seen
    // in the first pass; the file may still grow, or report no size.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
      if (size == bytes.size()) {
        if (size > maxBytes) throw EInOutError(kErrorFileTooLarge, TooLargeMessage(maxBytes));
        bytes.resize(std::min(std::max(2 * size, size + kChunk), maxBytes + 1));
      }
      const ssize_t got = ::read(fd_, bytes.data() + size, bytes.size() - size);
      if (got < 0) {
        if (errno == EINTR) continue;
        Fail(errno);
      }
      if (got == 0) break;
      size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    return bytes;
  }

  void Close() {
    const int fd = std::exchange(fd_, -1);
    // After an interrupted close the descriptor is released all the same.
    if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  }

 private:
  [[noreturn]] void Fail(int systemError) const { throw InOutErrorFromErrno(systemError, path_); }

  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  // What the name stands for is looked at before it is opened: opening a
  // device can have effects of its own (a serial line, a tape).
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw InOutErrorFromErrno(errno, path);
  CheckKind(info, maxBytes);

  InputFile file(path);
  std::string bytes = file.ReadAll(maxBytes);
  file.Close();
  return bytes;
}
