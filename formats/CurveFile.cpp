/*
 * Picks the curve reader by the file's name. A table name is checked first, then the EULUMDAT
 * name, and anything else reads as IES LM-63.
 */
#include "formats/CurveFile.h"

#include "formats/EulumdatReader.h"
#include "formats/IesReader.h"
#include "formats/TableFile.h"
#include "formats/PhotometricFile.h"
#include "platform/FileRead.h"

bool IsEulumdatFileName(std::string_view fileName) { return IsEulumdatName(fileName); }

Curve LoadCurveFile(const std::string& fileName) { return ParseCurveFile(ReadWholeFile(fileName), fileName); }

Curve ParseCurveFile(std::string_view bytes, std::string_view fileName) {
  // The table test comes first, so a name that also ends in ".ldt" still reads as a table.
  if (IsTableFileName(fileName)) return ParseCurveTable(bytes);
  return IsEulumdatFileName(fileName) ? ParseEulumdatCurve(bytes) : ParseIesCurve(bytes);
}
