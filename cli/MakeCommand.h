#pragma once
// --make: a curve made from the numbers of a datasheet (model/Shapes.h),
// written to a file:
//   --make spot --beam B --field F (--peak CD | --flux LM) OUT
//   --make batwing --peak-angle A --ratio R --cutoff C (--peak CD | --flux LM) OUT
//   --make points FILE OUT       the monotone cubic through FILE's pairs
//   --make cosine [--exponent N] (--peak CD | --flux LM) OUT
//   --make uniform (--peak CD | --flux LM) OUT
// FILE is a table of angle and candela read by the tables' rules
// (formats/TableFile.h); OUT is written by its ending as --convert writes a
// curve: ".csv" or ".tsv" the table of the 91 samples, ".ldt" EULUMDAT,
// anything else LM-63-2002, through the same atomic replacement as Save.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// `files` are the positional arguments: the kind, then FILE for points,
// then OUT. Returns the exit status: 0 written; 1 when FILE cannot be read
// or OUT not written (the message after the file's name on `err`); 2 for a
// kind, an option or a number it cannot take, and for numbers that no
// curve can meet (the reason on `err`).
int MakeShapeFile(const std::vector<std::string>& files, const std::map<std::string, std::string>& options,
                  std::ostream& err);
