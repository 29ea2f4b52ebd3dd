#include "photometric/PhotometricFile.h"

#include "photometric/EulumdatPhotometry.h"
#include "photometric/Lm63Photometry.h"
#include "platform/FileRead.h"
#include "platform/FileReplace.h"

bool IsEulumdatName(std::string_view fileName) {
  constexpr std::string_view kEnding = ".ldt";
  if (fileName.size() < kEnding.size()) return false;
  const std::string_view end = fileName.substr(fileName.size() - kEnding.size());
  for (std::size_t i = 0; i < kEnding.size(); ++i) {
    const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
    if (c != kEnding[i]) return false;
  }
  return true;
}

PhotometricData ParsePhotometricFile(std::string_view bytes, std::string_view fileName,
                                     PhotometricFindings* findings) {
  return IsEulumdatName(fileName) ? ReadEulumdatPhotometry(bytes, findings) : ReadLm63Photometry(bytes, findings);
}

PhotometricData ReadPhotometricFile(const std::string& fileName) {
  return ParsePhotometricFile(ReadWholeFile(fileName), fileName);
}

std::string FormatPhotometricFile(const PhotometricData& data, std::string_view fileName) {
  return IsEulumdatName(fileName) ? WriteEulumdatPhotometry(data, fileName) : WriteLm63Photometry(data);
}

void WritePhotometricFile(const std::string& fileName, const PhotometricData& data) {
  WriteWholeFile(fileName, FormatPhotometricFile(data, fileName));
}
