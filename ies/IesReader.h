#pragma once
// Reading a curve from an IES LM-63 file.

#include <string>

#include "model/LightModel.h"

// Reads the file `fileName` (used as it stands) and returns the curve it
// describes, resampled to the 91 whole degrees. Throws EInOutError on any
// failure; nothing is changed then.
Curve LoadIesFile(const std::string& fileName);
