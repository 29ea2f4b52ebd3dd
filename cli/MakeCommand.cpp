#include "cli/MakeCommand.h"

#include <cmath>
#include <exception>
#include <optional>
#include <ostream>
#include <set>

#include "cli/CommandLine.h"
#include "cli/LuminaireOptions.h"
#include "formats/ExportFormats.h"
#include "formats/TableFile.h"
#include "model/Shapes.h"
#include "formats/FileFormat.h"
#include "platform/FileRead.h"
#include "platform/InOutError.h"

namespace {

using Options = std::map<std::string, std::string>;

// The numbers each kind takes, besides --peak or --flux.
struct Kind {
  const char* name;
  std::set<std::string> numbers;
  bool level;  // takes --peak or --flux
};
const Kind kKinds[] = {
    {"spot", {"beam", "field"}, true},
    {"batwing", {"peak-angle", "ratio", "cutoff"}, true},
    {"points", {}, false},
    {"cosine", {"exponent"}, true},
    {"uniform", {}, true},
};
const char* const kShapeOptions[] = {"beam", "field", "peak-angle", "ratio", "cutoff", "exponent", "peak", "flux"};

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
  const Kind* kind = nullptr;
  for (const Kind& candidate : kKinds)
    if (kindName == candidate.name) kind = &candidate;
  if (kind == nullptr) {
    return Misuse(err, "--make takes spot, batwing, points, cosine or uniform, not \"" + kindName + "\".");
  }
  const std::size_t wanted = kind->level ? 2 : 3;
  if (files.size() != wanted) {
    return Misuse(err, std::string("--make ") + kind->name + (kind->level ? " takes one file, OUT." : " takes two files, FILE and OUT."));
  }
  for (const char* option : kShapeOptions) {
    const bool level = std::string(option) == "peak" || std::string(option) == "flux";
    if (options.count(option) != 0 && !(level ? kind->level : kind->numbers.count(option) != 0)) {
      return Misuse(err, std::string("--") + option + " does not go with --make " + kind->name + ".");
    }
  }
  for (const std::string& name : kind->numbers) {
    if (options.count(name) == 0 && name != "exponent") {
      return Misuse(err, std::string("--make ") + kind->name + " needs --" + name + ".");
    }
  }
  ShapeLevel level;
  if (kind->level) {
    const bool peak = options.count("peak") != 0, flux = options.count("flux") != 0;
    if (peak == flux) return Misuse(err, std::string("--make ") + kind->name + " needs one of --peak and --flux.");
    const std::optional<double> value = Number(options, peak ? "peak" : "flux", err);
    if (!value) return kExitMisuse;
    level = {peak ? ShapeLevel::Figure::Peak : ShapeLevel::Figure::Flux, *value};
  }
  std::map<std::string, double> numbers;
  for (const std::string& name : kind->numbers) {
    if (options.count(name) == 0) continue;
    const std::optional<double> value = Number(options, name, err);
    if (!value) return kExitMisuse;
    numbers[name] = *value;
  }

  std::vector<KeyPoint> points;
  if (kindName == "points") {
    try {
      const TablePairs pairs = ParseTablePairs(ReadWholeFile(files[1]));
      for (std::size_t i = 0; i < pairs.angles.size(); ++i) points.push_back({pairs.angles[i], pairs.logValues[i]});
    } catch (const std::exception& error) {
      err << files[1] << ": " << ErrorBoxText(error.what()) << '\n';
      return kExitSomeFileFailed;
    }
  }
  Curve curve{};
  try {
    if (kindName == "spot") {
      curve = SpotCurve({numbers["beam"], numbers["field"], level});
    } else if (kindName == "batwing") {
      curve = BatwingCurve({numbers["peak-angle"], numbers["ratio"], numbers["cutoff"], level});
    } else if (kindName == "points") {
      curve = KeyPointCurve(points);
    } else if (kindName == "cosine") {
      curve = CosinePowerCurve(numbers.count("exponent") != 0 ? numbers["exponent"] : 1.0, level);
    } else {
      curve = UniformCurve(level);
    }
  } catch (const ShapeError& error) {
    return Misuse(err, std::string(error.what()) + ".");
  }
  return Write(files.back(), curve, err);
}
