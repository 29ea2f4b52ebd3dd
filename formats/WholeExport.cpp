#include "formats/WholeExport.h"

#include <cmath>
#include <stdexcept>

#include "formats/EulumdatPhotometry.h"
#include "formats/Lm63Photometry.h"
#include "formats/Lm63Writer.h"
#include "model/Scaling.h"
#include "photometric/FileFigures.h"
#include "photometric/Transforms.h"

namespace {

void SetKeyword(PhotometricData& data, const std::string& name, const std::string& value) {
  for (Lm63Keyword& keyword : data.keywords) {
    if (keyword.name == name) {
      keyword.value = value;
      return;
    }
  }
  data.keywords.push_back({name, value});
}

}  // namespace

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
    if (header != nullptr && !header->lampSets.empty()) {
      for (EulumdatLampSet& lampSet : header->lampSets) lampSet.watts = 0;
      header->lampSets.front().watts = *info.inputWatts;
    }
  }
}

PhotometricData ScaledWhole(const PhotometricData& data, WholeFigure figure, double value) {
  if (!(std::isnormal(value) && value > 0)) {
    throw ScalingError(figure == WholeFigure::Flux ? "The flux must be a positive number of lumens"
                                                   : "The peak must be a positive number of candela");
  }
  const FileFigures figures = ComputeFileFigures(data);
  const double current = figure == WholeFigure::Flux ? figures.fluxLm : figures.peakCd;
  if (!(std::isfinite(current) && current > 0)) {
    throw ScalingError("The file emits no light: it cannot be scaled");
  }
  const double factor = value / current;
  PhotometricData scaled = data;
  for (double& v : scaled.candela) {
    const bool wasNormal = std::isnormal(v);
    v *= factor;
    if (!std::isfinite(v)) {
      throw ScalingError("The scaled intensities are too large for a number: the file cannot be scaled so");
    }
    // A value that was a normal number stays one: below the smallest normal
    // double it would lose its digits or become 0.
    if (wasNormal && !std::isnormal(v)) {
      throw ScalingError("The scaled intensities are too small for a number: the file cannot be scaled so");
    }
  }
  return scaled;
}

std::string FormatWholeExport(const PhotometricData& data, ExportFormat format, const LuminaireInfo& info,
                              const IssueDate& date, std::string_view fileName) {
  if (format == ExportFormat::SaveLayout) throw std::invalid_argument("The Save layout holds a curve, not whole data");
  // The planes the values stand for, recognised from the values: a file
  // edited into a symmetry is written with it, one edited out of it whole.
  PhotometricData out = Reduce(data);
  const bool eulumdat = format == ExportFormat::Eulumdat;
  const bool bare = !out.eulumdat && out.keywords.empty();
  ApplyLuminaireInfo(out, info);
  if (bare && !eulumdat) out.keywords = DrawnCurveKeywords(info, date);
  return eulumdat ? WriteEulumdatPhotometry(out, fileName) : WriteLm63Photometry(out);
}
