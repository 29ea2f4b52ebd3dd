#pragma once
// Reading a whole file into memory, for the file formats: only regular files
// of a bounded size are read, and nothing that is not one is ever waited on
// (a named pipe without a writer) or read without end (a device).

#include <cstddef>
#include <string>

#include "platform/InOutError.h"

// The largest file that is read: far above any real photometric file, far
// below what would exhaust the memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;  // 256 MiB

// The error number of a file too large: the system's number for that
// (EFBIG).
inline constexpr int kErrorFileTooLarge = 27;

// The bytes of the file `path` (used as it stands), all of them, exactly as
// they are. Throws EInOutError on any failure, the file closed on every
// path:
// - opening, reading and closing carry the system's error mapped as
//   InOutErrorFromErrno does;
// - anything that is not a regular file (a folder, a named pipe, a device,
//   a socket) is "Not a regular file" (kErrorNotRegularFile), found without
//   opening it, and so without waiting and without reading from it;
// - a file of more than `maxBytes` bytes is "File too large: more than
//   256 MiB" (kErrorFileTooLarge; the bound in MiB, or in bytes where it is
//   no whole number of MiB), found from its size before it is read, or while
//   it is read when it grows or reports no size (as /proc files do).
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes);
