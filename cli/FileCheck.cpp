#include "cli/FileCheck.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <utility>

#include "cli/CommandLine.h"
#include "formats/FileReading.h"

int CheckFiles(const std::vector<std::string>& files, std::ostream& out) {
  bool anyError = false;
  for (const std::string& file : files) {
    FileReading reading;
    try {
      reading = ReadFileNamed(file, std::nullopt, Warnings::Collected);
    } catch (const std::exception& error) {
      out << file << ": error: " << ErrorBoxText(error.what()) << '\n';
      anyError = true;
      continue;
    }
    // The strict reader's findings, its refusal among them; a table is
    // checked by the table rules (it is no LM-63 file), a malformed line its
    // finding.
    PhotometricFindings findings = std::move(reading.findings);
    const bool table = reading.format == FileFormat::Table;
    const bool refusedWithoutALine =
        table ? reading.curveError && findings.empty() : reading.wholeError && !reading.finding;
    if (refusedWithoutALine) {
      const EInOutError& error = table ? *reading.curveError : *reading.wholeError;
      out << file << ": error: " << ErrorBoxText(error.what()) << '\n';
      anyError = true;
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
