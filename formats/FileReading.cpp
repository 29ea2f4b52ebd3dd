#include "formats/FileReading.h"

#include <utility>

#include "formats/EulumdatPhotometry.h"
#include "formats/EulumdatReader.h"
#include "formats/IesReader.h"
#include "formats/Lm63Photometry.h"
#include "formats/TableFile.h"
#include "platform/FileRead.h"

namespace {

// The curve by position, by the format's reader; a table's malformed line
// is its finding too.
void ReadCurve(std::string_view bytes, FileReading& reading) {
  try {
    switch (reading.format) {
      case FileFormat::Lm63: reading.curve = ParseIesCurve(bytes); break;
      case FileFormat::Eulumdat: reading.curve = ParseEulumdatCurve(bytes); break;
      case FileFormat::Table: reading.curve = ParseCurveTable(bytes); break;
    }
  } catch (const ETableLine& refusal) {
    reading.findings.push_back({static_cast<int>(refusal.Line), true, refusal.Problem});
    reading.curveError = refusal;
  } catch (const EInOutError& refusal) {
    reading.curveError = refusal;
  }
}

// The whole data by the format's strict reader, with its refusal and, when
// asked for, its warnings.
void ReadWhole(std::string_view bytes, Warnings warnings, FileReading& reading) {
  if (reading.format == FileFormat::Table) return;  // a table holds the curve and nothing more
  PhotometricFindings* const warned = warnings == Warnings::Collected ? &reading.findings : nullptr;
  try {
    reading.whole = std::make_shared<const PhotometricData>(reading.format == FileFormat::Eulumdat
                                                                ? ReadEulumdatPhotometry(bytes, warned)
                                                                : ReadLm63Photometry(bytes, warned));
  } catch (const EPhotometricFile& refusal) {
    reading.findings.push_back({refusal.Line, true, refusal.Detail});
    reading.finding = refusal;
    reading.wholeError = refusal;
  } catch (const EInOutError& refusal) {
    reading.wholeError = refusal;
  }
}

}  // namespace

const Curve& FileReading::CurveOrThrow() const& {
  if (!curve) throw *curveError;
  return *curve;
}

Curve FileReading::CurveOrThrow() && { return static_cast<const FileReading&>(*this).CurveOrThrow(); }

const PhotometricData& FileReading::WholeOrThrow() const& {
  if (whole) return *whole;
  if (finding) throw *finding;  // as the strict reader threw it, with its line
  if (wholeError) throw *wholeError;
  throw EInOutError(kErrorInvalidNumericInput, "A table holds a curve and no photometric file");
}

PhotometricData FileReading::WholeOrThrow() && { return static_cast<const FileReading&>(*this).WholeOrThrow(); }

FileReading ReadFileOnce(std::string_view bytes, std::string_view fileName, std::optional<FileFormat> format,
                         Warnings warnings) {
  FileReading reading;
  reading.fileName = std::string(fileName);
  reading.format = format ? *format : FileFormatOfName(fileName);
  ReadWhole(bytes, warnings, reading);
  ReadCurve(bytes, reading);
  return reading;
}

FileReading ReadFileNamed(const std::string& fileName, std::optional<FileFormat> format, Warnings warnings) {
  return ReadFileOnce(ReadWholeFile(fileName), fileName, format, warnings);
}
