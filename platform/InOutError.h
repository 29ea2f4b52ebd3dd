#pragma once
// The I/O error that file operations raise. It carries an error number, the
// message that belongs to it, and optionally where the failure is; the event
// loop shows the message, with the place beneath it.

#include <stdexcept>
#include <string>

// Error numbers the text-file layer assigns itself, beside the system's.
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorInvalidFilename = 3;
inline constexpr int kErrorTooManyOpenFiles = 4;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorReadBeyondEnd = 100;
inline constexpr int kErrorDiskFull = 101;
inline constexpr int kErrorInvalidNumericInput = 106;

// Refusals that the message table has no entry for, each with a message of
// its own: a name that stands for no regular file (a folder given to a
// reader, a named pipe, a device, a socket) shares the number of "File
// access denied"; a folder given as a file to write has the system's number
// for that (EISDIR).
inline constexpr int kErrorNotRegularFile = kErrorAccessDenied;
inline constexpr const char* kNotRegularFileMessage = "Not a regular file";
inline constexpr int kErrorIsAFolder = 21;
inline constexpr const char* kIsAFolderMessage = "Is a folder";

// "File not found" for 2 and so on; "I/O error %d" for numbers of no message
// of their own.
std::string InOutErrorMessage(int errorCode);

class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int errorCode);
  // An error with a number and a message of its own (a refusal that the
  // message table has no entry for).
  EInOutError(int errorCode, const std::string& message);
  // An error with its number, its message and where the failure is.
  EInOutError(int errorCode, const std::string& message, const std::string& detail);
  int ErrorCode;
  // Where the failure is, as a user names it: the file's name ("lamp.ies"),
  // and for a file read but refused the line ("cut.ies, line 5"); empty when
  // the error names no place. Never part of what(), which stays the message
  // of the error number (or the message given) alone, so that a message
  // box's text or a command line's "FILE: message" shows it unchanged.
  std::string Detail;
};

// The text an error box shows: the message with "." appended when its last
// character sorts after "." in character code order.
std::string ErrorBoxText(const std::string& message);

// The line an error box shows beneath its message for an error's detail
// (EInOutError::Detail): "In lamp.ies." or "In cut.ies, line 5."; empty for
// an empty detail.
std::string ErrorBoxDetailText(const std::string& detail);

// The error to raise for a failed file operation on `path` with the
// system's errno `systemError`: a missing file 2, a missing folder or a path
// through a file 3, too many open files 4, no permission or a read-only file
// system 5, no space or quota 101. The message of 3 goes on to name the
// folder at fault ("Invalid filename: the folder /tmp/a does not exist",
// "Invalid filename: /tmp/notes is not a folder") where it can be found. A
// system code
// that has no number of the table's own keeps its number and gets its words
// (SystemErrorWords), even where its value happens to equal a table number
// (EIO is 5, yet it is "Input/output error", no "File access denied").
EInOutError InOutErrorFromErrno(int systemError, const std::string& path);

// The words of a system error number in English, whatever the locale:
// "Input/output error" (EIO), "Cannot move across file systems" (EXDEV),
// "Too many levels of symbolic links" (ELOOP), "File too large" (EFBIG),
// and the C library's description for the rest; "I/O error %d" for a
// number the system has no words for.
std::string SystemErrorWords(int systemError);
