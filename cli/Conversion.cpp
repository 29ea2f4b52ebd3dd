#include "cli/Conversion.h"

#include <exception>
#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "ies/CurveFile.h"
#include "ies/ExportFormats.h"
#include "ies/LuminaireInfo.h"
#include "photometric/CurveNotice.h"
#include "photometric/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "photometric/Lm63Photometry.h"
#include "photometric/PhotometricFile.h"
#include "platform/FileReplace.h"
#include "platform/InOutError.h"

namespace {

std::string OptionValue(const std::map<std::string, std::string>& options, const std::string& name) {
  const auto found = options.find(name);
  return found == options.end() ? std::string() : found->second;
}

// The Save button's layout of the curve that Load draws of `in`, with what
// the curve leaves out of the file on `err`.
int ConvertToCurve(const std::string& in, const std::string& out, ExportFormat format, const LuminaireInfo& info,
                   std::ostream& err) {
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
  try {
    const std::string notice = CurveNotice(ComputeFileFigures(ReadPhotometricFile(in)));
    if (!notice.empty()) err << in << ": " << notice << '\n';
  } catch (const std::exception&) {
    // A file that only the curve reader takes: there is nothing more to say.
  }
  return kExitSuccess;
}

void SetKeyword(PhotometricData& data, const std::string& name, const std::string& value) {
  for (Lm63Keyword& keyword : data.keywords) {
    if (keyword.name == name) {
      keyword.value = value;
      return;
    }
  }
  data.keywords.push_back({name, value});
}

// The luminaire's fields that the command line gives, in place of the
// file's.
void ApplyLuminaireInfo(PhotometricData& data, const LuminaireInfo& info) {
  EulumdatHeader* header = data.eulumdat ? &*data.eulumdat : nullptr;
  const auto set = [&](const std::string& value, const char* keyword, std::string EulumdatHeader::*field) {
    if (value.empty()) return;
    if (header != nullptr) {
      header->*field = value;
    } else {
      SetKeyword(data, keyword, value);
    }
  };
  set(OneLineText(info.luminaire), "LUMINAIRE", &EulumdatHeader::luminaireName);
  set(OneLineText(info.manufacturer), "MANUFAC", &EulumdatHeader::company);
  const std::string lamp = OneLineText(info.lamp);
  if (!lamp.empty()) {
    if (header != nullptr) {
      for (EulumdatLampSet& lampSet : header->lampSets) lampSet.type = lamp;
    } else {
      SetKeyword(data, "LAMP", lamp);
    }
  }
  if (info.inputWatts) {
    data.inputWatts = *info.inputWatts;
    if (header != nullptr) {
      for (EulumdatLampSet& lampSet : header->lampSets) lampSet.watts = 0;
      header->lampSets.front().watts = *info.inputWatts;
    }
  }
}

// The whole file `in` written as `out` in a standard format.
int ConvertWhole(const std::string& in, const std::string& out, ExportFormat format, const LuminaireInfo& info,
                 std::ostream& err) {
  PhotometricData data;
  try {
    data = ReadPhotometricFile(in);
    ApplyLuminaireInfo(data, info);
  } catch (const std::exception& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  try {
    WriteWholeFile(out, format == ExportFormat::Eulumdat ? WriteEulumdatPhotometry(data, out) : WriteLm63Photometry(data));
  } catch (const std::exception& error) {
    err << out << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  return kExitSuccess;
}

}  // namespace

int ConvertFile(const std::string& in, const std::string& out,
                const std::map<std::string, std::string>& options, std::ostream& err) {
  ExportFormat format = IsEulumdatName(out) ? ExportFormat::Eulumdat : ExportFormat::Lm63_2002;
  if (options.count("to") != 0) {
    const std::optional<ExportFormat> named = ExportFormatNamed(OptionValue(options, "to"));
    if (!named) {
      err << "Project1: --to takes ies, lm63-2002 or ldt, not \"" << OptionValue(options, "to") << "\".\n";
      return kExitMisuse;
    }
    format = *named;
  }
  LuminaireInfo info;
  info.luminaire = OptionValue(options, "luminaire");
  info.manufacturer = OptionValue(options, "manufacturer");
  info.lamp = OptionValue(options, "lamp");
  if (!ParseInputWatts(OptionValue(options, "watts"), info.inputWatts)) {
    err << "Project1: --watts takes a number of 0 or more with \".\" as the decimal point, not \""
        << OptionValue(options, "watts") << "\".\n";
    return kExitMisuse;
  }
  if (format == ExportFormat::SaveLayout) return ConvertToCurve(in, out, format, info, err);
  return ConvertWhole(in, out, format, info, err);
}
