#pragma once
// The file the curve was last loaded from, kept whole below the window: its
// photometric data as the strict readers give it (read once, at Load, for
// the readout's notice and for the diagrams and the report), the curve Load
// drew from it, and the luminaire fields the export form remembers.
//
// While the curve is still the one drawn from the file (no change since, or
// every change undone), the diagrams and the report are of the file's own
// data; once edited, of the curve.

#include <memory>
#include <optional>
#include <string>

#include "model/LuminaireInfo.h"
#include "model/Curve.h"
#include "photometric/PhotometricData.h"

struct LoadedFile {
  std::string fileName;
  // Null for a file that only the curve's reader takes (a table, an odd
  // LM-63 file).
  std::shared_ptr<const PhotometricData> data;
  Curve curve;
};

// A file is loaded and `curve` is still the curve drawn from it.
bool LoadedCurveUnedited(const std::optional<LoadedFile>& loaded, const Curve& curve);

// The export form's fields as a file gives them: luminaire (its name, or
// else its catalogue number), manufacturer, lamp and input watts (none
// when the file gives 0); empty fields for none.
LuminaireInfo LuminaireOfFile(const PhotometricData& data);
