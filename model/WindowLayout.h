#pragma once
// The window's fixed geometry, in client pixels (origin at the top-left of
// the client area, x to the right, y downwards). Every routine that draws
// on the window or maps the pointer to the model takes its places from
// here.

#include "model/Curve.h"

// The client area.
inline constexpr int kClientWidth = 821;
inline constexpr int kClientHeight = 521;

// The chart box: the pixels that the chart's frame covers, columns
// kChartLeft..kChartRight-1 and rows kChartTop..kChartBottom-1. Sample k is
// drawn at column kChartLeft + kChartColumnStep * k; 0.0 (1 cd) lies on
// kChartZeroRow and one unit of natural-log candela spans kChartRowsPerUnit
// rows.
inline constexpr int kChartLeft = 10;
inline constexpr int kChartTop = 10;
inline constexpr int kChartRight = 370;   // exclusive
inline constexpr int kChartBottom = 370;  // exclusive
inline constexpr int kChartColumnStep = 4;
inline constexpr int kChartZeroRow = 300;
inline constexpr int kChartRowsPerUnit = 10;

constexpr bool InChartBox(int x, int y) {
  return x >= kChartLeft && x < kChartRight && y >= kChartTop && y < kChartBottom;
}

// Column of sample `index` (0..90).
constexpr int ChartColumn(int index) { return kChartLeft + kChartColumnStep * index; }

// The chart's two views in the same box: 0..90 degrees at kChartColumnStep
// pixels a degree, and the wide view, 0..180 degrees at kWideChartColumnStep
// (90 degrees, the horizontal, at its middle column). The value axis is the
// same in both.
enum class ChartView { Lower, Wide };
inline constexpr int kWideChartColumnStep = 2;

// Column of sample `index` (0..180) in the wide view.
constexpr int WideChartColumn(int index) { return kChartLeft + kWideChartColumnStep * index; }

// The slider panel: slider i (0..2) lies kSliderSpacing * i pixels below the
// first. Its text line starts at (kSliderTextLeft, kSliderTextTop); its track
// runs from kSliderTrackLeft up to kSliderTrackRight on kSliderTrackRow with
// its centre (value 0) at kSliderCentreColumn.
inline constexpr int kSliderSpacing = 30;
inline constexpr int kSliderTextLeft = 10;
inline constexpr int kSliderTextTop = 400;
inline constexpr int kSliderTrackLeft = 150;
inline constexpr int kSliderTrackRight = 250;  // exclusive for the track line
inline constexpr int kSliderTrackRow = 405;
inline constexpr int kSliderCentreColumn = 200;
// A slider's zone, where a held pointer drags its knob: columns strictly
// between kSliderZoneLeft and kSliderZoneRight, rows strictly between
// kSliderZoneTop + kSliderSpacing * i and kSliderZoneBottom + kSliderSpacing * i.
inline constexpr int kSliderZoneLeft = 146;
inline constexpr int kSliderZoneRight = 255;
inline constexpr int kSliderZoneTop = 391;
inline constexpr int kSliderZoneBottom = 420;

// The slider whose zone holds the point (x, y); -1 when there is none.
constexpr int SliderAt(int x, int y) {
  if (x <= kSliderZoneLeft || x >= kSliderZoneRight) return -1;
  for (int i = 0; i < kViewParamCount; ++i) {
    const int r = kSliderSpacing * i;
    if (y > kSliderZoneTop + r && y < kSliderZoneBottom + r) return i;
  }
  return -1;
}

// The wall preview: the image's size and its top-left corner on the window.
inline constexpr int kPreviewWidth = 400;
inline constexpr int kPreviewHeight = 500;
inline constexpr int kPreviewLeft = 420;
inline constexpr int kPreviewTop = 0;

// The push buttons "Save", "Load", "Reset": kButtonWidth x kButtonHeight at
// (kButtonLefts[i], kButtonTop).
inline constexpr int kButtonTop = 488;
inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 25;
inline constexpr int kButtonLefts[3] = {8, 88, 168};

// The free strip right of the "Reset" button, up to the preview, down to the
// bottom of the client area.
inline constexpr int kStripLeft = 250;
inline constexpr int kStripTop = 485;
inline constexpr int kStripRight = kPreviewLeft;  // exclusive
inline constexpr int kStripBottom = kClientHeight;  // exclusive
