#include "cli/Conversion.h"

#include <array>
#include <cctype>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/LuminaireOptions.h"
#include "formats/FileReading.h"
#include "formats/ExportFormats.h"
#include "formats/Lm63Writer.h"
#include "model/LuminaireInfo.h"
#include "formats/TableFile.h"
#include "formats/WholeExport.h"
#include "model/Scaling.h"
#include "photometric/ClosingPlane.h"
#include "photometric/CurveNotice.h"
#include "formats/DamageNotice.h"
#include "formats/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "formats/Lm63Photometry.h"
#include "photometric/OpeningShapes.h"
#include "photometric/Transforms.h"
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

// --- Transforms of the whole data ----------------------------------------------

// The options of the transforms, in the order they are applied.
constexpr std::array<const char*, 5> kTransformOptions = {"symmetrise", "mirror", "rotate", "tilt", "resample"};

// The transforms the options ask for; each one that is not given is empty.
struct WholeTransforms {
  std::optional<SymmetryKind> symmetrise;
  std::optional<MirrorAxis> mirror;
  std::optional<double> rotate, tilt;
  std::optional<std::array<double, 2>> resample;  // C step, gamma step
};

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A finite number with "." as the point, whatever the locale.
std::optional<double> FiniteNumber(std::string_view text) {
  const std::optional<double> value = TableNumberValue(text, false);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The transforms of `options`; nothing (the problem told to `err`) for a
// value that cannot be taken.
std::optional<WholeTransforms> TransformsOption(const std::map<std::string, std::string>& options, std::ostream& err) {
  WholeTransforms transforms;
  if (options.count("symmetrise") != 0) {
    const std::string text = OptionValue(options, "symmetrise");
    const std::string word = Lowercase(text);
    if (word == "rotational") transforms.symmetrise = SymmetryKind::Rotational;
    else if (word == "bilateral") transforms.symmetrise = SymmetryKind::Bilateral;
    else if (word == "quadrant") transforms.symmetrise = SymmetryKind::Quadrant;
    else {
      err << "Project1: --symmetrise takes rotational, bilateral or quadrant, not \"" << text << "\".\n";
      return std::nullopt;
    }
  }
  if (options.count("mirror") != 0) {
    const std::string text = OptionValue(options, "mirror");
    const std::string word = Lowercase(text);
    if (word == "c0-c180") transforms.mirror = MirrorAxis::C0C180;
    else if (word == "c90-c270") transforms.mirror = MirrorAxis::C90C270;
    else {
      err << "Project1: --mirror takes c0-c180 or c90-c270, not \"" << text << "\".\n";
      return std::nullopt;
    }
  }
  for (const auto& [name, field] : {std::pair{"rotate", &WholeTransforms::rotate}, std::pair{"tilt", &WholeTransforms::tilt}}) {
    if (options.count(name) == 0) continue;
    const std::string text = OptionValue(options, name);
    const std::optional<double> value = FiniteNumber(text);
    if (!value) {
      err << "Project1: --" << name << " takes an angle in degrees, a finite number with \".\" as the decimal point, not \""
          << text << "\".\n";
      return std::nullopt;
    }
    transforms.*field = *value;
  }
  if (options.count("resample") != 0) {
    const std::string text = OptionValue(options, "resample");
    const std::size_t comma = text.find(',');
    const std::optional<double> cStep = comma == std::string::npos ? std::nullopt : FiniteNumber(std::string_view(text).substr(0, comma));
    const std::optional<double> gStep = comma == std::string::npos ? std::nullopt : FiniteNumber(std::string_view(text).substr(comma + 1));
    if (!cStep || !gStep || !(*cStep > 0) || !(*gStep > 0)) {
      err << "Project1: --resample takes CSTEP,GSTEP, two positive numbers of degrees with \".\" as the decimal point "
          << "(5,2.5), not \"" << text << "\".\n";
      return std::nullopt;
    }
    transforms.resample = std::array<double, 2>{*cStep, *gStep};
  }
  return transforms;
}

// The first transform option given, or nothing.
const char* FirstTransformGiven(const std::map<std::string, std::string>& options) {
  for (const char* name : kTransformOptions)
    if (options.count(name) != 0) return name;
  return nullptr;
}

// The transforms applied to `data` in kTransformOptions' order. A value
// that does not fit the file (a step that does not divide its range) goes
// to `err` naming the option, with kExitMisuse; data that no transform takes
// throw TransformDataError.
int ApplyTransforms(PhotometricData& data, const WholeTransforms& transforms, std::ostream& err) {
  const char* option = "symmetrise";
  try {
    if (transforms.symmetrise) data = Symmetrise(data, *transforms.symmetrise);
    option = "mirror";
    if (transforms.mirror) data = Mirror(data, *transforms.mirror);
    option = "rotate";
    if (transforms.rotate) data = Rotate(data, *transforms.rotate);
    option = "tilt";
    if (transforms.tilt) data = Tilt(data, *transforms.tilt);
    option = "resample";
    if (transforms.resample) data = Resample(data, (*transforms.resample)[0], (*transforms.resample)[1]);
  } catch (const TransformArgumentError& error) {
    err << "Project1: --" << option << ": " << error.what() << ".\n";
    return kExitMisuse;
  }
  return kExitSuccess;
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

// Every candela value of `data` multiplied so that the file's own flux (the
// whole sphere) or its peak is the number `scaling` asks for.
void ScaleWhole(PhotometricData& data, const CurveScaling& scaling) {
  if (scaling.figure == CurveScaling::Figure::None) return;
  data = ScaledWhole(data, scaling.figure == CurveScaling::Figure::Flux ? WholeFigure::Flux : WholeFigure::Peak,
                     scaling.value);
}

// The whole input file, scaled as asked, written as `out` in a standard
// format.
int ConvertWhole(const FileReading& input, const std::string& out, ExportFormat format, const LuminaireInfo& info,
                 const WholeTransforms& transforms, const CurveScaling& scaling, std::ostream& err) {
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
    if (const int status = ApplyTransforms(data, transforms, err); status != kExitSuccess) return status;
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
  const std::optional<WholeTransforms> transforms = TransformsOption(options, err);
  if (!transforms) return kExitMisuse;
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
  // holds the curve that Load draws: both go through the curve, and so does
  // --to ies. A grid holds every plane: it takes the whole path.
  const bool tableOut = FileFormatOfName(out) == FileFormat::Table && options.count("to") == 0;
  const bool curveIn = input.format == FileFormat::Table && !input.whole;
  if (const char* transform = FirstTransformGiven(options);
      transform != nullptr && (curveIn || tableOut || format == ExportFormat::SaveLayout)) {
    err << "Project1: --" << transform << " changes the whole data of a photometric file, written as LM-63-2002 or "
        << "EULUMDAT; a table, or the Save layout of --to ies, holds only the curve.\n";
    return kExitMisuse;
  }
  if (curveIn || tableOut) {
    return ConvertCurve(input, out, tableOut, format, info, *scaling, err);
  }
  if (format == ExportFormat::SaveLayout) return ConvertToCurve(input, out, format, info, *scaling, err);
  return ConvertWhole(input, out, format, info, *transforms, *scaling, err);
}
