#include "cli/FileCheck.h"

#include <algorithm>
#include <exception>
#include <ostream>

#include "cli/CommandLine.h"
#include "formats/TableFile.h"
#include "formats/PhotometricFile.h"
#include "platform/FileRead.h"

int CheckFiles(const std::vector<std::string>& files, std::ostream& out) {
  bool anyError = false;
  for (const std::string& file : files) {
    std::string bytes;
    try {
      bytes = ReadWholeFile(file);
    } catch (const std::exception& error) {
      out << file << ": error: " << ErrorBoxText(error.what()) << '\n';
      anyError = true;
      continue;
    }
    PhotometricFindings findings;
    if (IsTableFileName(file)) {
      // A table is checked by the table rules: it is no LM-63 file.
      try {
        ParseCurveTable(bytes);
      } catch (const ETableLine& error) {
        findings.push_back({static_cast<int>(error.Line), true, error.Problem});
      } catch (const std::exception& error) {
        out << file << ": error: " << ErrorBoxText(error.what()) << '\n';
        anyError = true;
      }
    } else {
      try {
        ParsePhotometricFile(bytes, file, &findings);
      } catch (const EPhotometricFile& error) {
        findings.push_back({error.Line, true, error.Detail});
      }
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const PhotometricFinding& a, const PhotometricFinding& b) { return a.line < b.line; });
    for (const PhotometricFinding& finding : findings) {
      out << file << ':' << finding.line << ": " << (finding.error ? "error" : "warning") << ": " << finding.text << '\n';
      anyError = anyError || finding.error;
    }
  }
  out.flush();
  return anyError ? kExitSomeFileFailed : kExitSuccess;
}
