#include "platform/InOutError.h"

#include <sys/stat.h>

#include <cerrno>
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

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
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

EInOutError InOutErrorFromErrno(int systemError, const std::string& path) {
  if (const std::optional<int> number = TableNumberForErrno(systemError, path)) {
    if (*number == kErrorInvalidFilename) return EInOutError(*number, InvalidFilenameMessage(path));
    return EInOutError(*number);
  }
  return EInOutError(systemError, "I/O error " + std::to_string(systemError));
}
