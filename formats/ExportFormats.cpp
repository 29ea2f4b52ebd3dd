/*
 * Maps the command-line format names to ExportFormat values and back, and routes each format to
 * its own writer, both for the saved name and for the file's bytes. WriteCurveFile builds the
 * whole text before it calls WriteWholeFile, so a writer that throws leaves the disk untouched.
 * TodaysDate gives the issue date that the LM-63 and EULUMDAT writers record.
 */
#include "formats/ExportFormats.h"

#include <ctime>

#include "formats/EulumdatWriter.h"
#include "formats/IesWriter.h"
#include "formats/Lm63Writer.h"
#include "platform/FileReplace.h"

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  // Inverts ExportFormatName by trying every format in turn, so the two functions cannot disagree;
  // a new format must be added to this list as well.
  for (const ExportFormat format : {ExportFormat::SaveLayout, ExportFormat::Lm63_2002, ExportFormat::Eulumdat}) {
    if (name == ExportFormatName(format)) return format;
  }
  return std::nullopt;
}

const char* ExportFormatName(ExportFormat format) {
  switch (format) {
    case ExportFormat::SaveLayout: return "ies";
    case ExportFormat::Lm63_2002: return "lm63-2002";
    case ExportFormat::Eulumdat: return "ldt";
  }
  // Reached only for a value outside the three enumerators; it falls back to the Save layout's
  // name.
  return "ies";
}

std::string ExportFileName(ExportFormat format, const std::string& chosenName) {
  return format == ExportFormat::Eulumdat ? EulumdatFileName(chosenName) : IesFileName(chosenName);
}

std::string FormatCurveFile(ExportFormat format, const Curve& curve, const LuminaireInfo& info,
                            const IssueDate& date, std::string_view fileName) {
  switch (format) {
    case ExportFormat::SaveLayout: return FormatIesFile(curve);
    case ExportFormat::Lm63_2002: return FormatLm63File(curve, info, date);
    case ExportFormat::Eulumdat: return FormatEulumdatFile(curve, info, date, fileName);
  }
  // Reached only for a value outside the enumerators, like the fallback in ExportFormatName.
  return FormatIesFile(curve);
}

void WriteCurveFile(const std::string& fileName, ExportFormat format, const Curve& curve,
                    const LuminaireInfo& info, const IssueDate& date) {
  // The same name serves as the path and as the text EULUMDAT records in its file-name line.
  WriteWholeFile(fileName, FormatCurveFile(format, curve, info, date, fileName));
}

IssueDate TodaysDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Broken-down time counts years from 1900 and months from 0, hence the offsets below.
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
