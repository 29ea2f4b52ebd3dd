#include "platform/InOutError.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

std::string InOutErrorMessage(int errorCode) {
  switch (errorCode) {
    case kErrorFileNotFound: return "File not found";
    case kErrorInvalidFilename: return "Invalid filename";
    case kErrorTooManyOpenFiles: return "Too many open files";
    case kErrorAccessDenied: return "File access denied";
    case kErrorReadBeyondEnd: return "Read beyond end of file";
    case kErrorDiskFull: return "Disk full";
    case kErrorInvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(errorCode);
  }
}

EInOutError::EInOutError(int errorCode)
    : std::runtime_error(InOutErrorMessage(errorCode)), ErrorCode(errorCode) {}

EInOutError::EInOutError(int errorCode, const std::string& message)
    : std::runtime_error(message), ErrorCode(errorCode) {}

EInOutError::EInOutError(int errorCode, const std::string& message, const std::string& detail)
    : std::runtime_error(message), ErrorCode(errorCode), Detail(detail) {}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

std::string ErrorBoxDetailText(const std::string& detail) {
  if (detail.empty()) return {};
  return "In " + detail + ".";
}

namespace {

// The table number a system error stands for, or nothing when it has none.
std::optional<int> TableNumberForErrno(int systemError, const std::string& path) {
  switch (systemError) {
    case ENOENT: {
      // A name in a folder that exists is a missing file; otherwise some
      // folder on the way is missing.
      const std::filesystem::path parent = std::filesystem::path(path).parent_path();
      std::error_code ignored;
      if (parent.empty() || std::filesystem::is_directory(parent, ignored)) return kErrorFileNotFound;
      return kErrorInvalidFilename;
    }
    case ENOTDIR: return kErrorInvalidFilename;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return kErrorAccessDenied;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    default: return std::nullopt;
  }
}

// "Invalid filename", naming the first folder on the way to `path` that is
// missing or is no folder; the bare message where none is found (the
// folders changed meanwhile, or one of them may not be searched).
std::string InvalidFilenameMessage(const std::string& path) {
  const std::string plain = InOutErrorMessage(kErrorInvalidFilename);
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : std::filesystem::path(path).parent_path()) {
    prefix /= part;
    struct stat info {};
    if (::stat(prefix.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      return plain + ": " + prefix.string() + " is not a folder";
    }
    if (errno == ENOENT) return plain + ": the folder " + prefix.string() + " does not exist";
    return plain;
  }
  return plain;
}

}  // namespace

std::string SystemErrorWords(int systemError) {
  // Words of the tool's own where the system's say less to a user.
  switch (systemError) {
    case EIO: return "Input/output error";
    case EXDEV: return "Cannot move across file systems";
    case ELOOP: return "Too many levels of symbolic links";
    case EFBIG: return "File too large";
    case ENAMETOOLONG: return "File name too long";
    case EBUSY: return "Device or resource busy";
    case ETXTBSY: return "Text file busy";
    case ENXIO: return "No such device or address";
    case ENODEV: return "No such device";
    case EINTR: return "Interrupted system call";
    case EINVAL: return "Invalid argument";
    case ENOMEM: return "Cannot allocate memory";
    case ESTALE: return "Stale file handle";
    case EOVERFLOW: return "Value too large for defined data type";
    case ENOTEMPTY: return "Folder not empty";
    case EEXIST: return "File exists";
    case EMLINK: return "Too many links";
    case EAGAIN: return "Resource temporarily unavailable";
    default: break;
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
  // The C library's English description, whatever the locale.
  if (const char* words = strerrordesc_np(systemError); words != nullptr) return words;
#endif
  return InOutErrorMessage(systemError);
}

EInOutError InOutErrorFromErrno(int systemError, const std::string& path) {
  if (const std::optional<int> number = TableNumberForErrno(systemError, path)) {
    if (*number == kErrorInvalidFilename) return EInOutError(*number, InvalidFilenameMessage(path));
    return EInOutError(*number);
  }
  return EInOutError(systemError, SystemErrorWords(systemError));
}
