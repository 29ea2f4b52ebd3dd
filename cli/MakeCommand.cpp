#include "cli/MakeCommand.h"

#include <cmath>
#include <exception>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "cli/CommandLine.h"
#include "cli/LuminaireOptions.h"
#include "formats/ExportFormats.h"
#include "formats/FileFormat.h"
#include "formats/ShapeRequest.h"
#include "formats/TableFile.h"
#include "model/Shapes.h"
#include "platform/FileRead.h"
#include "platform/InOutError.h"

namespace {

using Options = std::map<std::string, std::string>;

// The options of the numbers each kind takes, besides --peak or --flux
// (for the kinds that take a level).
std::set<std::string> NumberOptions(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Spot:
      return {"beam", "field"};
    case ShapeKind::Batwing:
      return {"peak-angle", "ratio", "cutoff"};
    case ShapeKind::Cosine:
      return {"exponent"};
    case ShapeKind::KeyPoints:
    case ShapeKind::Uniform:
      break;
  }
  return {};
}
const char* const kShapeOptions[] = {"beam", "field", "peak-angle", "ratio", "cutoff", "exponent", "peak", "flux"};

// The number of the request that each number option gives.
double ShapeRequest::* RequestNumber(const std::string& option) {
  if (option == "beam") return &ShapeRequest::beamDeg;
  if (option == "field") return &ShapeRequest::fieldDeg;
  if (option == "peak-angle") return &ShapeRequest::peakAngleDeg;
  if (option == "ratio") return &ShapeRequest::ratio;
  if (option == "cutoff") return &ShapeRequest::cutoffDeg;
  return &ShapeRequest::exponent;
}

// "spot, batwing, points, cosine or uniform".
std::string KindNames() {
  std::string names;
  for (const ShapeKind kind : kShapeKinds) {
    if (!names.empty()) names += kind == kShapeKinds[std::size(kShapeKinds) - 1] ? " or " : ", ";
    names += ShapeKindName(kind);
  }
  return names;
}

int Misuse(std::ostream& err, const std::string& problem) {
  err << "Project1: " << problem << '\n';
  return kExitMisuse;
}

// The number of option `name`, any finite number with "." as the point;
// nothing (the problem told) when it is something else.
std::optional<double> Number(const Options& options, const std::string& name, std::ostream& err) {
  const std::string text = OptionValue(options, name);
  const std::optional<double> value = TableNumberValue(text, false);
  if (!value || !std::isfinite(*value)) {
    err << "Project1: --" << name << " takes a number with \".\" as the decimal point, not \"" << text << "\".\n";
    return std::nullopt;
  }
  return value;
}

int Write(const std::string& out, const Curve& curve, std::ostream& err) {
  try {
    const FileFormat format = FileFormatOfName(out);
    if (format == FileFormat::Table) {
      WriteTableFile(out, curve);
    } else {
      WriteCurveFile(out, format == FileFormat::Eulumdat ? ExportFormat::Eulumdat : ExportFormat::Lm63_2002, curve,
                     LuminaireInfo{}, TodaysDate());
    }
  } catch (const std::exception& error) {
    err << out << ": " << ErrorBoxText(error.what()) << '\n';
    return kExitSomeFileFailed;
  }
  return kExitSuccess;
}

}  // namespace

int MakeShapeFile(const std::vector<std::string>& files, const Options& options, std::ostream& err) {
  const std::string& kindName = files.front();
  const std::optional<ShapeKind> named = ShapeKindNamed(kindName);
  if (!named) return Misuse(err, "--make takes " + KindNames() + ", not \"" + kindName + "\".");
  ShapeRequest request;
  request.kind = *named;
  const std::string name = ShapeKindName(request.kind);
  const bool takesLevel = ShapeKindTakesLevel(request.kind);
  const std::set<std::string> numberOptions = NumberOptions(request.kind);
  const std::size_t wanted = takesLevel ? 2 : 3;
  if (files.size() != wanted) {
    return Misuse(err, "--make " + name + (takesLevel ? " takes one file, OUT." : " takes two files, FILE and OUT."));
  }
  for (const char* option : kShapeOptions) {
    const bool level = std::string(option) == "peak" || std::string(option) == "flux";
    if (options.count(option) != 0 && !(level ? takesLevel : numberOptions.count(option) != 0)) {
      return Misuse(err, std::string("--") + option + " does not go with --make " + name + ".");
    }
  }
  // Every number a kind takes is needed but the cosine's exponent (1 unless
  // given).
  for (const std::string& option : numberOptions) {
    if (options.count(option) == 0 && option != "exponent") {
      return Misuse(err, "--make " + name + " needs --" + option + ".");
    }
  }
  if (takesLevel) {
    const bool peak = options.count("peak") != 0, flux = options.count("flux") != 0;
    if (peak == flux) return Misuse(err, "--make " + name + " needs one of --peak and --flux.");
    const std::optional<double> value = Number(options, peak ? "peak" : "flux", err);
    if (!value) return kExitMisuse;
    request.level = {peak ? ShapeLevel::Figure::Peak : ShapeLevel::Figure::Flux, *value};
  }
  for (const std::string& option : numberOptions) {
    if (options.count(option) == 0) continue;
    const std::optional<double> value = Number(options, option, err);
    if (!value) return kExitMisuse;
    request.*RequestNumber(option) = *value;
  }

  if (request.kind == ShapeKind::KeyPoints) {
    // A table by the tables' rules, 0 cd taken (ZeroCandela::Floored).
    try {
      request.points = KeyPointsOfTable(ReadWholeFile(files[1]));
    } catch (const std::exception& error) {
      err << files[1] << ": " << ErrorBoxText(error.what()) << '\n';
      return kExitSomeFileFailed;
    }
  }
  Curve curve{};
  try {
    curve = CurveOfShape(request);
  } catch (const ShapeError& error) {
    return Misuse(err, std::string(error.what()) + ".");
  }
  return Write(files.back(), curve, err);
}
