#include "cli/Conversion.h"

#include <exception>
#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/LuminaireOptions.h"
#include "ies/CurveFile.h"
#include "ies/ExportFormats.h"
#include "ies/LuminaireInfo.h"
#include "platform/InOutError.h"

int ConvertFile(const std::string& in, const std::string& out,
                const std::map<std::string, std::string>& options, std::ostream& err) {
  ExportFormat format = ExportFormatForFileName(out);
  if (options.count("to") != 0) {
    const std::optional<ExportFormat> named = ExportFormatNamed(OptionValue(options, "to"));
    if (!named) {
      err << "Project1: --to takes ies, lm63-2002 or ldt, not \"" << OptionValue(options, "to") << "\".\n";
      return kExitMisuse;
    }
    format = *named;
  }
  const std::optional<LuminaireInfo> luminaire = LuminaireOfOptions(options, err);
  if (!luminaire) return kExitMisuse;
  const LuminaireInfo& info = *luminaire;

  Curve curve{};
  try {
    curve = LoadCurveFile(in);
  } catch (const std::exception& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  try {
    WriteCurveFile(out, format, curve, info, TodaysDate());
  } catch (const std::exception& error) {
    err << out << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  return kExitSuccess;
}
