#include "cli/Conversion.h"

#include <cmath>
#include <exception>
#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/LuminaireOptions.h"
#include "formats/FileReading.h"
#include "formats/ExportFormats.h"
#include "formats/Lm63Writer.h"
#include "model/LuminaireInfo.h"
#include "formats/TableFile.h"
#include "model/Scaling.h"
#include "photometric/ClosingPlane.h"
#include "photometric/CurveNotice.h"
#include "formats/DamageNotice.h"
#include "formats/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "formats/Lm63Photometry.h"
#include "photometric/OpeningShapes.h"
#include "formats/StrictNumber.h"
#include "platform/FileReplace.h"
#include "platform/InOutError.h"

namespace {

// --- Scaling on the way through ------------------------------------------------

// The scaling --scale-flux or --scale-peak asks for; none when neither is
// given.
struct CurveScaling {
  enum class Figure { None, Flux, Peak } figure = Figure::None;
  double value = 0;
};

// The scaling of `options`; nothing (the problem told to `err`) when both
// are given or the number is not a normal positive number with "." as its
// point (a subnormal such as 1e-320 would scale the file to zeros).
std::optional<CurveScaling> ScalingOption(const std::map<std::string, std::string>& options, std::ostream& err) {
  const bool flux = options.count("scale-flux") != 0;
  const bool peak = options.count("scale-peak") != 0;
  if (flux && peak) {
    err << "Project1: --scale-flux and --scale-peak exclude each other.\n";
    return std::nullopt;
  }
  CurveScaling scaling;
  if (!flux && !peak) return scaling;
  const char* name = flux ? "scale-flux" : "scale-peak";
  const std::string text = OptionValue(options, name);
  const std::optional<double> value = TableNumberValue(text, false);
  if (!value || !(std::isnormal(*value) && *value > 0)) {
    err << "Project1: --" << name << " takes a positive number with \".\" as the decimal point, from "
        << "2.2250738585072014e-308 to 1.7976931348623157e308, not \"" << text << "\".\n";
    return std::nullopt;
  }
  scaling.figure = flux ? CurveScaling::Figure::Flux : CurveScaling::Figure::Peak;
  scaling.value = *value;
  return scaling;
}

Curve ApplyScaling(const Curve& curve, const CurveScaling& scaling) {
  switch (scaling.figure) {
    case CurveScaling::Figure::Flux:
      return ScaledToFlux(curve, scaling.value);
    case CurveScaling::Figure::Peak:
      return ScaledToPeak(curve, scaling.value);
    case CurveScaling::Figure::None:
      break;
  }
  return curve;
}

// The curve that Load draws of the input, scaled as asked, written as
// `out`: as a table when `asTable`, else in `format`.
int ConvertCurve(const FileReading& input, const std::string& out, bool asTable, ExportFormat format,
                 const LuminaireInfo& info, const CurveScaling& scaling, std::ostream& err) {
  const std::string& in = input.fileName;
  if (input.curveError) {
    err << in << ": " << ErrorBoxText(input.curveError->what()) << '\n';
    return kExitSomeFileFailed;
  }
  Curve curve = *input.curve;
  try {
    curve = ApplyScaling(curve, scaling);
  } catch (const ScalingError& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  try {
    if (asTable) {
      WriteTableFile(out, curve);
    } else {
      WriteCurveFile(out, format, curve, info, TodaysDate());
    }
  } catch (const std::exception& error) {
    err << out << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  return kExitSuccess;
}

// The Save button's layout of the curve that Load draws of the input, with
// what the curve leaves out of the file on `err`.
int ConvertToCurve(const FileReading& input, const std::string& out, ExportFormat format, const LuminaireInfo& info,
                   const CurveScaling& scaling, std::ostream& err) {
  if (const int status = ConvertCurve(input, out, false, format, info, scaling, err); status != kExitSuccess) {
    return status;
  }
  const std::string& in = input.fileName;
  if (input.whole) {
    const std::string notice = CurveNotice(ComputeFileFigures(*input.whole));
    if (!notice.empty()) err << in << ": " << notice << '\n';
  } else if (input.finding) {
    // Read by position although the strict reader refuses it: say so.
    err << in << ": " << DamageNotice(*input.finding, input.format == FileFormat::Eulumdat) << '\n';
  }
  // Else a file that only the curve reader takes: there is nothing more to say.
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

// Every candela value of `data` multiplied so that the file's own flux (the
// whole sphere) or its peak is the number `scaling` asks for.
void ScaleWhole(PhotometricData& data, const CurveScaling& scaling) {
  if (scaling.figure == CurveScaling::Figure::None) return;
  const FileFigures figures = ComputeFileFigures(data);
  const double current = scaling.figure == CurveScaling::Figure::Flux ? figures.fluxLm : figures.peakCd;
  if (!(std::isfinite(current) && current > 0)) {
    throw ScalingError("The file emits no light: it cannot be scaled");
  }
  const double factor = scaling.value / current;
  for (double& value : data.candela) {
    const bool wasNormal = std::isnormal(value);
    value *= factor;
    if (!std::isfinite(value)) throw ScalingError("The scaled intensities are too large for a number: the file cannot be scaled so");
    // A value that was a normal number stays one: below the smallest normal
    // double it would lose its digits or become 0.
    if (wasNormal && !std::isnormal(value)) {
      throw ScalingError("The scaled intensities are too small for a number: the file cannot be scaled so");
    }
  }
}

// The whole input file, scaled as asked, written as `out` in a standard
// format.
int ConvertWhole(const FileReading& input, const std::string& out, ExportFormat format, const LuminaireInfo& info,
                 const CurveScaling& scaling, std::ostream& err) {
  const std::string& in = input.fileName;
  PhotometricData data;
  const bool eulumdat = format == ExportFormat::Eulumdat;
  try {
    data = input.WholeOrThrow();
    // A file without keywords (the Save layout's) holds a drawn curve: it
    // gets the keywords the edition requires as the window's export writes
    // them.
    const bool bare = !data.eulumdat && data.keywords.empty();
    ApplyLuminaireInfo(data, info);
    if (bare && !eulumdat) data.keywords = DrawnCurveKeywords(info, TodaysDate());
    ScaleWhole(data, scaling);
  } catch (const std::exception& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  try {
    WriteWholeFile(out, eulumdat ? WriteEulumdatPhotometry(data, out) : WriteLm63Photometry(data));
  } catch (const std::exception& error) {
    err << out << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  if (!OpeningGeometryOf(data)) {
    const LuminousOpening& o = data.opening;
    err << in << ": the luminous opening " << ExactNumberText(o.width) << ' ' << ExactNumberText(o.length) << ' '
        << ExactNumberText(o.height) << " names no shape in the file's edition: written as the point 0 0 0\n";
  }
  if (const std::optional<ClosingPlaneDifference> differs = ClosingPlaneDiffers(data); differs && eulumdat) {
    err << in << ": " << ClosingPlaneText(*differs) << ": C0's values are written, C360's left out\n";
  }
  return kExitSuccess;
}

}  // namespace

int ConvertFile(const std::string& in, const std::string& out,
                const std::map<std::string, std::string>& options, std::ostream& err) {
  ExportFormat format =
      FileFormatOfName(out) == FileFormat::Eulumdat ? ExportFormat::Eulumdat : ExportFormat::Lm63_2002;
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

  const std::optional<CurveScaling> scaling = ScalingOption(options, err);
  if (!scaling) return kExitMisuse;

  // The input read once, for whichever of its curve and its whole data the
  // conversion takes.
  FileReading input;
  try {
    input = ReadFileNamed(in);
  } catch (const std::exception& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  // A table of pairs holds a curve and nothing more, and a table written
  // holds the curve that Load draws: both go through the curve. A grid holds
  // every plane: it takes the whole path.
  const bool tableOut = FileFormatOfName(out) == FileFormat::Table && options.count("to") == 0;
  if ((input.format == FileFormat::Table && !input.whole) || tableOut) {
    return ConvertCurve(input, out, tableOut, format, info, *scaling, err);
  }
  if (format == ExportFormat::SaveLayout) return ConvertToCurve(input, out, format, info, *scaling, err);
  return ConvertWhole(input, out, format, info, *scaling, err);
}
