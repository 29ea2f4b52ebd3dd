#include "cli/Conversion.h"

#include <cmath>
#include <exception>
#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/LuminaireOptions.h"
#include "ies/CurveFile.h"
#include "ies/ExportFormats.h"
#include "ies/LuminaireInfo.h"
#include "ies/TableFile.h"
#include "model/Scaling.h"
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
// are given or the number is not a positive finite number with "." as its
// point.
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
  if (!value || !(std::isfinite(*value) && *value > 0)) {
    err << "Project1: --" << name << " takes a positive number with \".\" as the decimal point, not \"" << text
        << "\".\n";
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

}  // namespace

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

  const std::optional<CurveScaling> scaling = ScalingOption(options, err);
  if (!scaling) return kExitMisuse;

  Curve curve{};
  try {
    curve = LoadCurveFile(in);
  } catch (const std::exception& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  try {
    curve = ApplyScaling(curve, *scaling);
  } catch (const ScalingError& error) {
    err << in << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  if (IsTableFileName(out) && options.count("to") == 0) {
    try {
      WriteTableFile(out, curve);
    } catch (const std::exception& error) {
      err << out << ": " << ErrorBoxText(error.what()) << '\n';
      return kExitSomeFileFailed;
    }
    return kExitSuccess;
  }
  try {
    WriteCurveFile(out, format, curve, info, TodaysDate());
  } catch (const std::exception& error) {
    err << out << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  return kExitSuccess;
}
