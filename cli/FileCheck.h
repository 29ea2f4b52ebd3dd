#pragma once
// Checking photometric files: what is wrong with each, one line a finding,
// "FILE:LINE: error: text" or "FILE:LINE: warning: text".
//
// The errors are the strict readers' refusals (photometric/): a damaged
// file has one, at the line where reading stopped. The warnings are what
// readers disagree on: numbers beyond the declared data, an LM-63-2002 or
// -2019 file without [TEST], [TESTLAB], [ISSUEDATE] or [MANUFAC], lines
// longer than 132 characters, an unknown edition line, a full circle of
// C-planes without its closing 360, a C360 plane that differs from C0
// (EULUMDAT cannot hold it), a luminous opening whose numbers name no shape
// in the file's edition, a EULUMDAT light
// output ratio or downward flux fraction more than 1 % away from the
// data's. A file that cannot be read at all is "FILE: error: message".
// A table (a name ending in ".csv" or ".tsv", any case) is checked by the
// table rules (formats/TableFile.h): its one error is the table reader's
// refusal, at its line; a table without any pair is "FILE: error: ...".

#include <iosfwd>
#include <string>
#include <vector>

// Writes the findings of each file to `out`, in line order. Returns
// kExitSomeFileFailed when any file has an error, else kExitSuccess.
int CheckFiles(const std::vector<std::string>& files, std::ostream& out);
