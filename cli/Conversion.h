#pragma once
// The converter: one photometric file written in another format.

#include <iosfwd>
#include <map>
#include <string>

// Reads `in` (EULUMDAT when its name ends in ".ldt" in any case, else IES)
// and writes `out`, used as it stands, through the same atomic replacement
// as Save. The format is options["to"] ("ies", "lm63-2002", "ldt"), or,
// without it, the one that `out`'s ending calls for (".ldt" EULUMDAT,
// anything else LM-63-2002).
//
// The standard formats carry the whole file: its data read strictly
// (formats/FileReading.h) and written with every plane, angle and
// value and its metadata. options["luminaire"], ["manufacturer"], ["lamp"]
// and ["watts"] replace the file's fields. A file without keywords (the
// Save layout's) written as LM-63-2002 gets the keywords the window's
// export writes, dated today. Going to EULUMDAT, a C360 plane that differs
// from C0 is left out; a luminous opening whose numbers name no shape is
// written as the point; `err` says so after `in`'s name. "ies" writes the Save button's
// layout of the curve that Load draws of `in` (the luminaire's fields play
// no part there), and says on `err` what the curve leaves out of the file.
//
// Tables: an `in` ending in ".csv" or ".tsv" (any case) is read as a table
// of angle and candela (formats/TableFile.h), or, when it is a grid of
// every plane (formats/GridTable.h), as the whole data, which the standard
// formats then carry plane by plane; without options["to"], an `out` with
// such an ending is written as the table of the 91 samples.
// options["scale-flux"] or ["scale-peak"] (one of them; a positive number
// with "." as the point) multiply the curve read so that its flux (lm) or
// its peak (cd) is that number; a curve that emits nothing is refused as a
// file that cannot be read is.
//
// Returns the exit status: 0 when `out` was written; 1 when `in` could not
// be read or `out` not written (the message, as the error box shows it, to
// `err` after the file's name; `out` then is as it was); 2 for a format name,
// watts or a scaling that cannot be taken (the problem to `err`).
int ConvertFile(const std::string& in, const std::string& out,
                const std::map<std::string, std::string>& options, std::ostream& err);
