#pragma once
// A photometric or table file read once: its bytes parsed by both readers
// of its format, the strict reader of the whole data and the reader of the
// curve by position (the curve Load draws), into one value that every path
// opening a file (Load, a drop, the imports, the command line) takes what
// it needs from.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/FileFormat.h"
#include "formats/PhotometricError.h"
#include "model/Curve.h"
#include "photometric/PhotometricData.h"
#include "platform/InOutError.h"

struct FileReading {
  std::string fileName;
  FileFormat format = FileFormat::Lm63;

  // The whole data as the strict reader gives it, or for a table that is a
  // grid (formats/GridTable.h) its angles and values; null for a table of
  // pairs (which holds the curve and nothing more) and for a file the
  // strict reader, or the grid reader, refuses.
  std::shared_ptr<const PhotometricData> whole;
  // The strict reader's refusal as it gave it (its message and number), or
  // a grid's refusal (the curve's too); none for a table of pairs and for a
  // file the reader takes.
  std::optional<EInOutError> wholeError;
  // The same refusal with its line, when it is a damaged file's finding.
  std::optional<EPhotometricFile> finding;
  // What the strict reader (or, for a table, the table reader) says about
  // the file's lines: the warnings (when Warnings::Collected), then the
  // refusal as an error, in the order the reader found them.
  PhotometricFindings findings;

  // The curve by position, as Load reads it; or, when the curve's reader
  // refuses the file, its error. Exactly one of the two is set.
  std::optional<Curve> curve;
  std::optional<EInOutError> curveError;

  // The curve; throws curveError when there is none.
  const Curve& CurveOrThrow() const&;
  Curve CurveOrThrow() &&;
  // The whole data; throws the strict reader's refusal when there is none
  // (the finding, an EPhotometricFile, when there is one), and for a table
  // of pairs, which has none, an EInOutError saying so.
  const PhotometricData& WholeOrThrow() const&;
  PhotometricData WholeOrThrow() &&;
};

// Whether a reading gathers the strict reader's warnings: a check wants
// them; every other reading does without, as some of them cost the file's
// figures once more.
enum class Warnings { Skipped, Collected };

// Both readers of `format` (by default the format of `fileName`,
// FileFormatOfName; "Import EULUMDAT..." forces EULUMDAT whatever the name)
// over `bytes`, the content of the file `fileName`. The readers' refusals
// go into the value; only a failure that is no reader's refusal (memory)
// passes on.
FileReading ReadFileOnce(std::string_view bytes, std::string_view fileName,
                         std::optional<FileFormat> format = std::nullopt, Warnings warnings = Warnings::Skipped);

// Reads the file `fileName` (used as it stands) with ReadWholeFile, once,
// then ReadFileOnce. Throws ReadWholeFile's EInOutError when the bytes
// cannot be read (the system's errors mapped as InOutErrorFromErrno does; a
// folder is "File access denied", anything else that is not a regular file
// "Not a regular file", a file over 256 MiB "File too large: ..."); the file
// is closed on every path.
FileReading ReadFileNamed(const std::string& fileName, std::optional<FileFormat> format = std::nullopt,
                          Warnings warnings = Warnings::Skipped);
