#pragma once
// The photometric report of a file, written with no display.

#include <iosfwd>
#include <map>
#include <string>

// Reads `in` as the "Load" button reads it (EULUMDAT when its name ends in
// ".ldt" in any case, else IES) and writes its report (report/Report.h) to
// `out`, used as it stands, as PDF or SVG by its ending, through the same
// atomic replacement as Save. options["luminaire"], ["manufacturer"],
// ["lamp"] and ["watts"] describe the luminaire as the export form does;
// the date is today. Needs a QGuiApplication (the offscreen platform does).
// A file that the strict reader refuses is reported all the same, with the
// strict reader's finding on `err` (DamageNotice: "damaged file: line N:
// ...; read by position").
//
// Returns the exit status: 0 when `out` was written; 1 when `in` could not
// be read or `out` not written (the message after the file's name to `err`;
// `out` is then as it was); 2 for an `out` that ends in neither ".pdf" nor
// ".svg", or watts that cannot be taken.
int WriteReportOfFile(const std::string& in, const std::string& out,
                      const std::map<std::string, std::string>& options, std::ostream& err);
