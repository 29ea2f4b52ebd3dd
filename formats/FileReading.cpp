#include "formats/FileReading.h"

#include <memory>
#include <optional>
#include <utility>

#include "formats/EulumdatPhotometry.h"
#include "formats/EulumdatReader.h"
#include "formats/GridTable.h"
#include "formats/IesReader.h"
#include "formats/Lm63Photometry.h"
#include "formats/TableFile.h"
#include "platform/FileRead.h"

namespace {

// A grid's whole data and its curve (formats/GridTable.h), a decimal
// comma allowed where the separator is no comma, as in a table of pairs.
void ReadGrid(std::string_view bytes, char separator, FileReading& reading) {
  auto grid = std::make_shared<const PhotometricData>(ParseGridTable(bytes, separator, separator != ','));
  reading.curve = GridTableCurve(*grid);
  reading.whole = std::move(grid);
}

// The curve by position, by the format's reader, and for a table that is a
// grid its whole data too; a table's malformed line is its finding too, and
// a grid's refusal the refusal of its whole data as well.
void ReadCurve(std::string_view bytes, FileReading& reading) {
  const std::optional<char> gridSeparator =
      reading.format == FileFormat::Table ? GridTableSeparator(bytes) : std::nullopt;
  try {
    switch (reading.format) {
      case FileFormat::Lm63: reading.curve = ParseIesCurve(bytes); break;
      case FileFormat::Eulumdat: reading.curve = ParseEulumdatCurve(bytes); break;
      case FileFormat::Table:
        if (gridSeparator) {
          ReadGrid(bytes, *gridSeparator, reading);
        } else {
          reading.curve = ParseCurveTable(bytes);
        }
        break;
    }
  } catch (const ETableLine& refusal) {
    reading.findings.push_back({static_cast<int>(refusal.Line), true, refusal.Problem});
    reading.curveError = refusal;
    if (gridSeparator) reading.wholeError = refusal;
  } catch (const EInOutError& refusal) {
    reading.curveError = refusal;
    if (gridSeparator) reading.wholeError = refusal;
  }
}

// The whole data by the format's strict reader, with its refusal and, when
// asked for, its warnings.
void ReadWhole(std::string_view bytes, Warnings warnings, FileReading& reading) {
  if (reading.format == FileFormat::Table) return;  // a table is read with its curve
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
