#pragma once
// The file formats a curve can be written in, chosen by name or by a file
// name's ending, and one entry point that writes a curve in any of them.

#include <optional>
#include <string>
#include <string_view>

#include "model/LuminaireInfo.h"
#include "model/Curve.h"

enum class ExportFormat {
  SaveLayout,  // the Save button's fixed 2860-byte IES layout ("ies")
  Lm63_2002,   // the standard IES LM-63-2002 export ("lm63-2002")
  Eulumdat,    // EULUMDAT ("ldt")
};

// The format of a name as the command line spells it: "ies", "lm63-2002" or
// "ldt", exactly; nothing for any other text.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// The name that ExportFormatNamed takes for `format`.
const char* ExportFormatName(ExportFormat format);

// The name a file of `format` is saved under when the user chose
// `chosenName` in a dialog: ".ies" appended by the Save rule (IesFileName)
// for both IES formats, ".ldt" by EulumdatFileName.
std::string ExportFileName(ExportFormat format, const std::string& chosenName);

// The bytes of the file for `curve` in `format`. `info` and `date` describe
// the luminaire for the standard formats (the Save layout has no place for
// them); `fileName` is the name the file is saved under (EULUMDAT records
// its last part). Throws as the format's writer does.
std::string FormatCurveFile(ExportFormat format, const Curve& curve, const LuminaireInfo& info,
                            const IssueDate& date, std::string_view fileName);

// Writes FormatCurveFile to `fileName` (used as it stands) through
// WriteWholeFile. Throws EInOutError on any failure; a refused curve writes
// nothing.
void WriteCurveFile(const std::string& fileName, ExportFormat format, const Curve& curve,
                    const LuminaireInfo& info, const IssueDate& date);

// Today's date in the local time zone, for the issue date of an export.
IssueDate TodaysDate();
