#pragma once
// Photometric files read into the data and written from it, the format
// chosen by the name: ".ldt" in any case EULUMDAT, anything else LM-63.

#include <string>
#include <string_view>

#include "photometric/PhotometricData.h"
#include "formats/PhotometricError.h"

bool IsEulumdatName(std::string_view fileName);

// The data of the bytes of a file named `fileName` (the name chooses the
// reader). Throws EPhotometricFile for a damaged file.
PhotometricData ParsePhotometricFile(std::string_view bytes, std::string_view fileName,
                                     PhotometricFindings* findings = nullptr);

// Reads the file `fileName` with ReadWholeFile, then ParsePhotometricFile.
// Throws EInOutError.
PhotometricData ReadPhotometricFile(const std::string& fileName);

// The bytes of the file for `data` by `fileName`'s ending (EULUMDAT or
// LM-63-2002).
std::string FormatPhotometricFile(const PhotometricData& data, std::string_view fileName);

// Writes FormatPhotometricFile to `fileName` through WriteWholeFile (the
// atomic replacement that Save uses). Throws EInOutError.
void WritePhotometricFile(const std::string& fileName, const PhotometricData& data);
