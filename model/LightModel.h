#pragma once
// The shared state of the tool: the light distribution being edited, the
// three view parameters, the recorded pointer state and the preview image.
// One instance of each, living for the whole run, touched only on the
// user-interface thread.

#include <array>
#include <cstdint>

#include "platform/Bitmap.h"

inline constexpr int kCurveSamples = 91;

// Natural logarithm of the luminous intensity in candela at the vertical
// angles 0..90 degrees (index = angle; 0.0 = 1 cd). No bounds are enforced.
using Curve = std::array<double, kCurveSamples>;

// The three view parameters, each in -50..50.
enum ViewParam { vpAreaOfEditing = 0, vpBrightness = 1, vpAwayFromWall = 2 };
inline constexpr int kViewParamCount = 3;
inline constexpr std::int32_t kViewParamMin = -50;
inline constexpr std::int32_t kViewParamMax = 50;
using ViewParamArray = std::array<std::int32_t, kViewParamCount>;

// The preview image: 400 x 500, 24 bits a pixel, drawn at (420, 0).
inline constexpr int kPreviewWidth = 400;
inline constexpr int kPreviewHeight = 500;

extern Curve IntensityCurve;
extern ViewParamArray ViewParams;
extern const std::array<const char*, kViewParamCount> ParamCaptions;
extern bool DragActive;
extern std::int32_t PointerX;  // client pixels of the last move; may lie outside the window
extern std::int32_t PointerY;
extern TBitmap PreviewBitmap;

// Every sample 0.0 (1 cd at every angle); nothing else changes.
void ResetCurve();
