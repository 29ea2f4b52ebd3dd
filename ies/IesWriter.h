#pragma once
// Writing the curve as an IES LM-63 file in the tool's fixed layout.

#include <string>

#include "model/LightModel.h"

// The name a file is saved under: the chosen name, with ".ies" appended
// unless its last four bytes are exactly ".ies".
std::string IesFileName(const std::string& chosenName);

// Writes `curve` to the file `fileName` (used as it stands). Throws
// EInOutError on any failure.
void SaveIesFile(const std::string& fileName, const Curve& curve);
