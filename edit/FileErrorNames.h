#pragma once
// The window's file errors naming the file they are about: "lamp.ies: File
// not found", and for a file read but refused, the line where the strict
// reader finds the fault: "lamp.ies, line 22: The file ends before its data
// are complete". The error number and the message's own text stay as they
// were; only the name (and the line) go before it.

#include <string>

#include "platform/InOutError.h"

// `error` raised by reading the file `fileName` (as Load, a drop or the
// import read it), its message after the file's name (its last path part)
// and, where the error is about the file's content and the strict reader
// refuses the file, the line it names.
EInOutError LoadErrorNamingTheFile(const EInOutError& error, const std::string& fileName);

// `error` raised by writing the file `fileName` (Save, the exports), its
// message after the file's name; a refusal of the curve itself (error 106:
// a curve that the format cannot carry) as it is.
EInOutError SaveErrorNamingTheFile(const EInOutError& error, const std::string& fileName);
