#pragma once
// Loading a curve from a photometric file of either format the tool reads,
// chosen by the file's name.

#include <string>
#include <string_view>

#include "model/Curve.h"

// True when `fileName` ends in ".ldt" in any case: a EULUMDAT file.
bool IsEulumdatFileName(std::string_view fileName);

// Reads the file `fileName` (used as it stands): as EULUMDAT
// (LoadEulumdatFile) when IsEulumdatFileName, as a table of angle and
// candela (LoadTableFile) when IsTableFileName, else as IES LM-63
// (LoadIesFile). Throws the EInOutError of the reader it uses.
Curve LoadCurveFile(const std::string& fileName);
// The same of the file's bytes, read already.
Curve ParseCurveFile(std::string_view bytes, std::string_view fileName);
