#pragma once
// What the strict reader found in a file that the curve's reader took all
// the same (Load reads an LM-63 file by position, whatever its header
// says): said in the readout's notice line and on the command line's
// standard error, so that a damaged file is not taken for a good one.

#include <string>
#include <vector>

#include "formats/PhotometricError.h"

// "damaged file: line 16: vertical angles: 45 does not increase on 90; read
// by position" (an LM-63 file), "...; read as far as it goes" (EULUMDAT).
std::string DamageNotice(const EPhotometricFile& finding, bool eulumdat);

// The notice in forms from the fullest to the shortest, for a narrow place:
// DamageNotice, then the line alone, then "damaged file".
std::vector<std::string> DamageNoticeForms(const EPhotometricFile& finding, bool eulumdat);
