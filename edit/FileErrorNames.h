#pragma once
// The window's file errors naming the file they are about, beside their
// message: the error's detail (EInOutError::Detail) becomes "lamp.ies", and
// for a file read but refused, the file and the line where the strict reader
// finds the fault: "lamp.ies, line 22". The error number and the message
// stay exactly as they were, so the message box's text is the message alone
// and the place shows beneath it.

#include <optional>
#include <string>

#include "platform/InOutError.h"

// `error` raised by reading the file `fileName` (as Load, a drop or the
// import read it), with its number and message unchanged and the detail set
// to the file's name (its last path part) and, where the error is about the
// file's content, its message names no line of its own and the strict reader
// refused the same bytes at `strictLine` (FileReading::finding's line),
// ", line N" with that line.
EInOutError LoadErrorNamingTheFile(const EInOutError& error, const std::string& fileName,
                                   std::optional<int> strictLine = std::nullopt);

// `error` raised by writing the file `fileName` (Save, the exports), with
// its number and message unchanged and the detail set to the file's name; a
// refusal of the curve itself (error 106: a curve that the format cannot
// carry) as it is, naming no file.
EInOutError SaveErrorNamingTheFile(const EInOutError& error, const std::string& fileName);
