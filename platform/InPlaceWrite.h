#pragma once
// Overwriting a file in place, for a folder that takes no new file (no
// temporary can be made beside it) while the file itself is writable.

#include <string>
#include <string_view>

// Makes `bytes` the whole content of the file `file` (created when it is
// missing, as through a link to nothing), in place, so that a failure loses
// nothing:
//
// - the file is never emptied first: its old content is read, the room for
//   the new content is reserved (posix_fallocate) before a byte of it is
//   written, and the new content goes over the old before the file is cut
//   to its length;
// - where the room cannot be had (a full disk, a quota) the file is left as
//   it was; where a later step fails (a write, the cut, the flush to the
//   disk) the old content is written back;
// - a file system that cannot reserve room is written all the same, with the
//   same putting back on failure.
//
// A file that may be written but not read cannot have its old content put
// back; it gets the reservation alone. Anything but a regular file is
// refused untouched (kErrorNotRegularFile, kErrorIsAFolder). Failures are
// raised as InOutErrorFromErrno gives them for `path`, the name the user
// gave.
void WriteInPlace(const std::string& file, std::string_view bytes, const std::string& path);
