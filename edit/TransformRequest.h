#pragma once
// A transform of the whole distribution as the window asks for it: its
// kind and numbers, and the step of the editor's document that carries it
// out (photometric/Transforms.h), one undo step when applied
// (EditorController::ChangeWhole).

#include <array>
#include <cstddef>

#include "edit/DataVersion.h"

enum class TransformKind {
  Rotate,            // the C-planes turned by `first` degrees
  MirrorC0C180,      // C -> 360 - C
  MirrorC90C270,     // C -> 180 - C
  Tilt,              // tilted by `first` degrees about the C90-C270 axis
  SymmetriseRotational,
  SymmetriseBilateral,
  SymmetriseQuadrant,
  Resample,          // a regular grid of `first` degrees in C, `second` in gamma
};

inline constexpr std::array<TransformKind, 8> kTransformKinds = {
    TransformKind::Rotate,
    TransformKind::MirrorC0C180,
    TransformKind::MirrorC90C270,
    TransformKind::Tilt,
    TransformKind::SymmetriseRotational,
    TransformKind::SymmetriseBilateral,
    TransformKind::SymmetriseQuadrant,
    TransformKind::Resample,
};

struct TransformRequest {
  TransformKind kind = TransformKind::Rotate;
  double first = 0;
  double second = 0;
};

// The caption of a kind in the Transform form, for example "Rotate the
// C-planes by (°)".
const char* TransformCaption(TransformKind kind);
// How many numbers the kind takes: 0, 1 or 2.
int TransformNumbers(TransformKind kind);

// The step that carries out `request`; it throws the transform's
// TransformError when it runs on data it cannot take.
DataStep TransformStep(const TransformRequest& request);
