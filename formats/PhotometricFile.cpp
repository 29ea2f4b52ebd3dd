/*
 * Picks the format by file name: IsEulumdatName sends a name to EULUMDAT for both reading and
 * writing, and any other name to LM-63. Read and Write wrap Parse and Format with whole-file input
 * and output.
 */
#include "formats/PhotometricFile.h"

#include "formats/EulumdatPhotometry.h"
#include "formats/FileNameEnding.h"
#include "formats/Lm63Photometry.h"
#include "platform/FileRead.h"
#include "platform/FileReplace.h"

bool IsEulumdatName(std::string_view fileName) { return EndsWithIgnoringCase(fileName, ".ldt"); }

PhotometricData ParsePhotometricFile(std::string_view bytes, std::string_view fileName,
                                     PhotometricFindings* findings) {
  // `findings` goes to whichever reader runs; a null pointer means its warnings are not collected.
  return IsEulumdatName(fileName) ? ReadEulumdatPhotometry(bytes, findings) : ReadLm63Photometry(bytes, findings);
}

PhotometricData ReadPhotometricFile(const std::string& fileName) {
  // The same name is both the path read and the format chooser, and no findings are asked for
  // here.
  return ParsePhotometricFile(ReadWholeFile(fileName), fileName);
}

std::string FormatPhotometricFile(const PhotometricData& data, std::string_view fileName) {
  return IsEulumdatName(fileName) ? WriteEulumdatPhotometry(data, fileName) : WriteLm63Photometry(data);
}

void WritePhotometricFile(const std::string& fileName, const PhotometricData& data) {
  WriteWholeFile(fileName, FormatPhotometricFile(data, fileName));
}
