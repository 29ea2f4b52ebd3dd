#include "edit/LoadedFile.h"

#include <exception>
#include <utility>

#include "model/LightModel.h"
#include "photometric/EulumdatPhotometry.h"
#include "photometric/FileMetadata.h"
#include "photometric/Lm63Photometry.h"
#include "platform/FileRead.h"

namespace {

std::optional<LoadedFile>& Loaded() {
  static std::optional<LoadedFile> loaded;
  return loaded;
}

}  // namespace

const std::optional<LoadedFile>& CurrentLoadedFile() { return Loaded(); }

void SetLoadedFile(std::optional<LoadedFile> file) { Loaded() = std::move(file); }

bool LoadedCurveUnedited() { return Loaded().has_value() && Loaded()->curve == IntensityCurve; }

std::shared_ptr<const PhotometricData> ReadFileData(const std::string& fileName, bool eulumdat) {
  try {
    const std::string bytes = ReadWholeFile(fileName);
    return std::make_shared<const PhotometricData>(eulumdat ? ReadEulumdatPhotometry(bytes)
                                                            : ReadLm63Photometry(bytes));
  } catch (const std::exception&) {
    return nullptr;
  }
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

LuminaireInfo& RememberedLuminaire() {
  static LuminaireInfo remembered;
  return remembered;
}
