#include "ies/CurveFile.h"

#include "ies/EulumdatReader.h"
#include "ies/IesReader.h"
#include "photometric/PhotometricFile.h"

bool IsEulumdatFileName(std::string_view fileName) { return IsEulumdatName(fileName); }

Curve LoadCurveFile(const std::string& fileName) {
  return IsEulumdatFileName(fileName) ? LoadEulumdatFile(fileName) : LoadIesFile(fileName);
}
