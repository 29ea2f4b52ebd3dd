#pragma once
// The question before an export replaces a file that is there.

#include <string>

class QWidget;

// True when the export may write `fileName`: nothing is there, or what is
// there is no regular file (the write refuses it with its own message), or
// the user answers "Yes" to the question whether to replace the file ("No"
// is the default answer).
bool MayReplace(QWidget* parent, const std::string& fileName);
