#include "edit/TransformRequest.h"

#include "photometric/Transforms.h"

const char* TransformCaption(TransformKind kind) {
  switch (kind) {
    case TransformKind::Rotate: return "Rotate the C-planes by (\u00B0)";
    case TransformKind::MirrorC0C180: return "Mirror in C0\u2013C180";
    case TransformKind::MirrorC90C270: return "Mirror in C90\u2013C270";
    case TransformKind::Tilt: return "Tilt about C90\u2013C270 by (\u00B0)";
    case TransformKind::SymmetriseRotational: return "Symmetrise: rotational";
    case TransformKind::SymmetriseBilateral: return "Symmetrise: bilateral (C0\u2013C180)";
    case TransformKind::SymmetriseQuadrant: return "Symmetrise: quadrant";
    case TransformKind::Resample: return "Resample to steps of C, \u03B3 (\u00B0)";
  }
  return "";
}

int TransformNumbers(TransformKind kind) {
  switch (kind) {
    case TransformKind::Rotate:
    case TransformKind::Tilt: return 1;
    case TransformKind::Resample: return 2;
    default: return 0;
  }
}

DataStep TransformStep(const TransformRequest& request) {
  const double a = request.first;
  const double b = request.second;
  switch (request.kind) {
    case TransformKind::Rotate: return [a](const PhotometricData& d) { return Rotate(d, a); };
    case TransformKind::MirrorC0C180: return [](const PhotometricData& d) { return Mirror(d, MirrorAxis::C0C180); };
    case TransformKind::MirrorC90C270: return [](const PhotometricData& d) { return Mirror(d, MirrorAxis::C90C270); };
    case TransformKind::Tilt: return [a](const PhotometricData& d) { return Tilt(d, a); };
    case TransformKind::SymmetriseRotational:
      return [](const PhotometricData& d) { return Symmetrise(d, SymmetryKind::Rotational); };
    case TransformKind::SymmetriseBilateral:
      return [](const PhotometricData& d) { return Symmetrise(d, SymmetryKind::Bilateral); };
    case TransformKind::SymmetriseQuadrant:
      return [](const PhotometricData& d) { return Symmetrise(d, SymmetryKind::Quadrant); };
    case TransformKind::Resample: return [a, b](const PhotometricData& d) { return Resample(d, a, b); };
  }
  return [](const PhotometricData& d) { return d; };
}
