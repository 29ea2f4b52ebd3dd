#include "platform/RuntimeFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The user's name as Qt names the folder: the login name of the effective
// user, or the number where the user has no name.
std::string UserName() {
  const uid_t user = ::geteuid();
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_name != nullptr &&
      found->pw_name[0] != '\0') {
    return found->pw_name;
  }
  return std::to_string(user);
}

}  // namespace

std::string ProvideRuntimeFolderIn(const std::string& temporaryFolder) {
  if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set != nullptr && set[0] != '\0') return {};
  if (temporaryFolder.empty() || temporaryFolder.front() != '/') return {};
  std::string folder = temporaryFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += (folder == "/" ? "" : "/") + std::string("runtime-") + UserName();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // Taken only as the user's own folder: never through a link, never one
  // that someone else made to watch or feed the user's files.
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return {};
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return {};
  if (::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1) != 0) return {};
  return folder;
}

std::string ProvideRuntimeFolder() {
  const char* temporary = std::getenv("TMPDIR");
  return ProvideRuntimeFolderIn(temporary != nullptr && temporary[0] != '\0' ? temporary : "/tmp");
}
