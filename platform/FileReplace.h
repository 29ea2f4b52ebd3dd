#pragma once
// Writing a whole file so that the file that was there is never lost: the
// new content goes to a temporary file in the same folder, is flushed to
// the disk and only then takes the old file's place in one atomic rename.

#include <string>
#include <string_view>

// Makes `bytes` the whole content of the file `path`, creating it or
// replacing an existing file without a question.
//
// - On any failure the existing file keeps its old content and no temporary
//   file is left behind; the failure is raised as the error that
//   InOutErrorFromErrno gives for the system's error and `path`.
// - A replaced file keeps its permission bits (and its owner and group where
//   the process may set them); a new file gets 0666 less the umask.
// - An existing file that the process may not write is refused ("File access
//   denied"), even where the folder would allow replacing it.
// - A symbolic link is followed: the file it names is replaced.
// - An existing name that is not a regular file is refused before anything
//   opens it: a folder with "Is a folder" (kErrorIsAFolder), anything else (a
//   named pipe, a device, a socket) with "Not a regular file"
//   (kErrorNotRegularFile); nothing waits for a named pipe's reader.
// - A folder that exists but takes no new file without saying why (such as
//   /proc) is "Cannot create files in the folder FOLDER".
// - Where the folder allows no new file (or no replacement) but the existing
//   file is writable, the file is overwritten in place instead
//   (InPlaceWrite.h): the room for the new content is reserved first, and on
//   any failure the old content is put back.
// - Once the new file has taken the old one's place, the folder is flushed
//   to the disk; a failure there is raised too ("The file was replaced, but
//   its folder ... could not be flushed to the disk (...)"), with the
//   system's error number.
// - Temporaries of the pattern ".Project1-save-<16 hex digits>.tmp" that a
//   killed write left in the folder are removed first
//   (StaleTemporaries.h).
void WriteWholeFile(const std::string& path, std::string_view bytes);
