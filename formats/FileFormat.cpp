/*
 * Picks a file's format by its ending, ignoring case: ".ldt" first, then ".csv" or ".tsv", and any
 * other name, one with no ending included, is LM-63.
 */
#include "formats/FileFormat.h"

#include "formats/FileNameEnding.h"

FileFormat FileFormatOfName(std::string_view name) {
  if (EndsWithIgnoringCase(name, ".ldt")) return FileFormat::Eulumdat;
  if (EndsWithIgnoringCase(name, ".csv") || EndsWithIgnoringCase(name, ".tsv")) return FileFormat::Table;
  return FileFormat::Lm63;
}

char TableSeparatorOfName(std::string_view name) { return EndsWithIgnoringCase(name, ".tsv") ? '\t' : ','; }
