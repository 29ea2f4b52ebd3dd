#include "ies/CurveFile.h"

#include "ies/EulumdatReader.h"
#include "ies/FileNameEnding.h"
#include "ies/IesReader.h"
#include "ies/TableFile.h"
#include "photometric/PhotometricFile.h"

bool IsEulumdatFileName(std::string_view fileName) { return IsEulumdatName(fileName); }

Curve LoadCurveFile(const std::string& fileName) {
  if (IsTableFileName(fileName)) return LoadTableFile(fileName);
  return IsEulumdatFileName(fileName) ? LoadEulumdatFile(fileName) : LoadIesFile(fileName);
}
