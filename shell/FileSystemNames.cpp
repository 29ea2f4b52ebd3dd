#include "shell/FileSystemNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <utility>

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose decoded name is `part`, when there is exactly
// one; else empty.
std::string EntryDecodedAs(const std::string& folder, const QString& part) {
  struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
  };
  const std::unique_ptr<DIR, CloseListing> listing(::opendir(folder.c_str()));
  if (!listing) return {};
  std::string found;
  int matches = 0;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (QFile::decodeName(entry->d_name) != part) continue;
    found = entry->d_name;
    ++matches;
  }
  return matches == 1 ? found : std::string();
}

}  // namespace

std::string FileSystemName(const QString& name) {
  const std::string encoded = QFile::encodeName(name).toStdString();
  if (!name.contains(QChar::ReplacementCharacter) || Exists(encoded)) return encoded;
  const QStringList parts = name.split(QLatin1Char('/'));
  std::string path;  // the bytes of the parts so far
  for (qsizetype i = 0; i < parts.size(); ++i) {
    // The folder the part is in: "." before the first, "/" after a leading
    // slash.
    const std::string folder = i == 0 ? "." : path.empty() ? "/" : path;
    if (i > 0) path += '/';
    const QString& part = parts[i];
    std::string bytes = QFile::encodeName(part).toStdString();
    if (part.contains(QChar::ReplacementCharacter) && !Exists(path + bytes)) {
      if (std::string entry = EntryDecodedAs(folder, part); !entry.empty()) bytes = std::move(entry);
    }
    path += bytes;
  }
  return path;
}

std::string LocalFileBytes(const QUrl& url) {
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}
