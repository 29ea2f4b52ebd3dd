#pragma once
// The system calls through which whole files are written (FileReplace.h),
// gathered in one table so that a test can make any of them fail where the
// file system itself would not: a full disk, an input/output error, a folder
// that cannot be synced. The process uses the system's own calls unless a
// ScopedFileSystemCalls replaces them.

#include <sys/types.h>

struct FileSystemCalls {
  // open(2) with the mode always given.
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* bytes, size_t count);
  ssize_t (*pwrite)(int fd, const void* bytes, size_t count, off_t offset);
  int (*ftruncate)(int fd, off_t length);
  int (*fsync)(int fd);
  // posix_fallocate(3): 0, or the error number itself (errno is not set).
  int (*allocate)(int fd, off_t offset, off_t length);
  int (*rename)(const char* from, const char* to);
};

// The system's calls.
const FileSystemCalls& SystemFileSystemCalls();

// The table in use.
const FileSystemCalls& CurrentFileSystemCalls();

// Puts `calls` in use while it lives, then the table that was in use before.
// For tests: not meant to be used by several threads at once.
class ScopedFileSystemCalls {
 public:
  explicit ScopedFileSystemCalls(const FileSystemCalls& calls);
  ~ScopedFileSystemCalls();
  ScopedFileSystemCalls(const ScopedFileSystemCalls&) = delete;
  ScopedFileSystemCalls& operator=(const ScopedFileSystemCalls&) = delete;

 private:
  const FileSystemCalls* previous_;
  FileSystemCalls calls_;
};
