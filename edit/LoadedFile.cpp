#include "edit/LoadedFile.h"

#include <utility>

#include "photometric/FileMetadata.h"

bool LoadedCurveUnedited(const std::optional<LoadedFile>& loaded, const Curve& curve) {
  return loaded.has_value() && loaded->curve == curve;
}

LuminaireInfo LuminaireOfFile(const PhotometricData& data) {
  const FileMetadata m = MetadataOf(data);
  LuminaireInfo info;
  info.luminaire = m.luminaire.empty() ? m.catalogueNumber : m.luminaire;
  info.manufacturer = m.manufacturer;
  info.lamp = m.lamp;
  if (m.inputWatts > 0) info.inputWatts = m.inputWatts;
  return info;
}
