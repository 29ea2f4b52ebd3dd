#include "edit/LoadedFile.h"

#include <utility>

#include "model/LightModel.h"
#include "photometric/FileMetadata.h"

namespace {

std::optional<LoadedFile>& Loaded() {
  static std::optional<LoadedFile> loaded;
  return loaded;
}

}  // namespace

const std::optional<LoadedFile>& CurrentLoadedFile() { return Loaded(); }

void SetLoadedFile(std::optional<LoadedFile> file) { Loaded() = std::move(file); }

bool LoadedCurveUnedited() { return Loaded().has_value() && Loaded()->curve == IntensityCurve; }

LuminaireInfo LuminaireOfFile(const PhotometricData& data) {
  const FileMetadata m = MetadataOf(data);
  LuminaireInfo info;
  info.luminaire = m.luminaire.empty() ? m.catalogueNumber : m.luminaire;
  info.manufacturer = m.manufacturer;
  info.lamp = m.lamp;
  if (m.inputWatts > 0) info.inputWatts = m.inputWatts;
  return info;
}

LuminaireInfo& RememberedLuminaire() {
  static LuminaireInfo remembered;
  return remembered;
}
