#include "cli/ReportCommand.h"

#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/LuminaireOptions.h"
#include "cli/TablesCommand.h"
#include "formats/ExportFormats.h"
#include "formats/DamageNotice.h"
#include "formats/FileReading.h"
#include "platform/InOutError.h"
#include "report/Report.h"

int WriteReportOfFile(const std::string& in, const std::string& out,
                      const std::map<std::string, std::string>& options, std::ostream& err) {
  if (!ReportFormatForFileName(out)) {
    err << "Project1: --report writes a file whose name ends in .pdf or .svg, not \"" << out << "\".\n";
    return kExitMisuse;
  }
  const std::optional<LuminaireInfo> luminaire = LuminaireOfOptions(options, err);
  if (!luminaire) return kExitMisuse;
  // The mounting height of the illuminance figures (--height).
  const std::optional<double> height = MountingHeightOfOptions(options, err);
  if (!height) return kExitMisuse;

  ReportContent content{{}, *luminaire, TodaysDate()};
  content.mountingHeightM = *height;
  const std::string units = OptionValue(options, "units");
  if (units == "cdklm") {
    content.units = DiagramUnits::CandelaPerKlm;
  } else if (!units.empty() && units != "cd") {
    err << "Project1: --units is cd or cdklm, not \"" << units << "\".\n";
    return kExitMisuse;
  }
  // The file read once: the curve as Load reads it, and the report of the
  // file's own data where the strict reader takes it (a table, or a file
  // only the curve's reader takes, has none).
  FileReading reading;
  try {
    reading = ReadFileNamed(in);
    content.curve = reading.CurveOrThrow();
  } catch (const std::exception& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  content.fileName = in;
  content.file = reading.whole;
  // What the strict reader finds in the file goes to `err`, as for
  // --convert --to ies.
  if (reading.finding) {
    err << in << ": " << DamageNotice(*reading.finding, reading.format == FileFormat::Eulumdat) << '\n';
  }
  try {
    WriteReportFile(out, content);
  } catch (const std::exception& error) {
    err << out << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  return kExitSuccess;
}
