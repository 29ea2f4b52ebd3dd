#pragma once
// What the diagrams and the report are of: the curve being edited, and the
// loaded file's whole data while the curve is still the one Load drew from
// it.

#include <memory>
#include <string>

#include "model/Curve.h"
#include "photometric/PhotometricData.h"

struct DiagramSubject {
  Curve curve;
  // The loaded file's whole data, while the curve is still the one Load
  // drew from it; the diagrams are then of the file, not of the curve.
  std::shared_ptr<const PhotometricData> file;
  // The file the curve came from; empty for a drawn curve.
  std::string fileName;
  // The curve was changed since it was loaded from fileName.
  bool edited = false;
};
