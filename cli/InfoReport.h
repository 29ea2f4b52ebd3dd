#pragma once
// The photometric figures of files, for people and as JSON lines.

#include <iosfwd>
#include <string>
#include <vector>

#include "model/Curve.h"
#include "model/Photometry.h"

// The shortest text that reads back to the same double; null where not
// finite.
std::string JsonNumber(double value);

// `text` as a JSON string, quotes included. `text` is UTF-8; bytes that are
// not are kept as they are.
std::string JsonString(const std::string& text);

// Reads each file in turn, strictly into its photometric data and as Load
// draws its curve, and writes the file's figures (cli/FileFiguresReport.h)
// as its block (blocks apart by an empty
// line) or, with `json`, its line to `out`; a file that cannot be read
// writes "<file>: <message>" to `err` (the message as the error box shows
// it) and the others are still read. Returns kExitSomeFileFailed when any
// failed or `out` could not be written, else kExitSuccess.
int PrintFigures(const std::vector<std::string>& files, bool json, std::ostream& out, std::ostream& err);
