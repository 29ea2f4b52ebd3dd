#pragma once
// File names between Qt's text and the file system's bytes. Qt decodes a
// name whose bytes are not valid in the locale's encoding with replacement
// characters, and such a name no longer names the file; these functions
// give the bytes of the file the user meant.

#include <QString>
#include <string>

class QUrl;

// The bytes of `name` (a path as a Qt widget shows it) as the file system
// spells it: QFile::encodeName where that names an existing entry or the
// name holds no replacement character; otherwise each part of the path that
// does not exist as encoded is looked up in its folder among the entries
// whose decoded name it is, and taken when exactly one matches. A name that
// matches nothing (a new file) stays as encodeName gives it.
std::string FileSystemName(const QString& name);

// The bytes of the local file `url` names, taken from its percent-encoded
// form, so that bytes that are not UTF-8 come through as they are.
std::string LocalFileBytes(const QUrl& url);
