#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/MainWindow.h"
#include "render/Drawing.h"

namespace {

constexpr int kSliderSpacing = 30;
constexpr int kTextLeft = 10;
constexpr int kTextTop = 400;
constexpr int kTrackLeft = 150;
constexpr int kTrackRight = 250;  // exclusive
constexpr int kTrackRow = 405;
constexpr int kCentreColumn = 200;
constexpr const char* kTrailingSpaces = "            ";  // twelve

}  // namespace

std::string ParamValueText(std::int32_t p) {
  p = std::clamp(p, kViewParamMin, kViewParamMax);
  const long double value = std::exp(static_cast<long double>(p) / 20.0L);
  // Hundredths, a half going away from zero; 8..1218.
  const long long hundredths = std::llround(value * 100.0L);
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr;
  std::string text(digits, end);
  text += '.';
  text += static_cast<char>('0' + hundredths % 100 / 10);
  text += static_cast<char>('0' + hundredths % 10);
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

int SliderAt(int x, int y) {
  if (x <= 146 || x >= 255) return -1;
  for (int i = 0; i < kViewParamCount; ++i) {
    const int r = kSliderSpacing * i;
    if (y > 391 + r && y < 420 + r) return i;
  }
  return -1;
}

void DrawParamPanelOn(TCanvas& canvas, const ViewParamArray& params, TColor knobColor,
                      TColor background) {
  for (int i = 0; i < kViewParamCount; ++i) {
    const int p = params[static_cast<std::size_t>(i)];
    const int r = kSliderSpacing * i;
    canvas.Brush.Color = background;
    canvas.Brush.Style = bsSolid;
    canvas.TextOut(kTextLeft, kTextTop + r,
                   std::string(ParamCaptions[static_cast<std::size_t>(i)]) + " : " +
                       ParamValueText(p) + kTrailingSpaces);
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(kTrackLeft, kTrackRow + r);
    canvas.LineTo(kTrackRight, kTrackRow + r);
    for (const int x : {kTrackLeft, kCentreColumn, kTrackRight}) {
      canvas.MoveTo(x, kTrackRow - 3 + r);
      canvas.LineTo(x, kTrackRow + 4 + r);
    }
    canvas.Brush.Style = bsClear;
    canvas.Pen.Color = knobColor;
    canvas.Rectangle(p + kCentreColumn - 4, kTrackRow - 4 + r, p + kCentreColumn + 5,
                     kTrackRow + 5 + r);
  }
}

void DrawParamPanel(TColor knobColor) {
  DrawParamPanelOn(MainWindowCanvas(), ViewParams, knobColor, MainWindowColor());
}

void DragSlidersOn(TCanvas& canvas, TColor background, ViewParamArray& params, int x, int y) {
  const int i = SliderAt(x, y);
  if (i < 0) return;
  DrawParamPanelOn(canvas, params, background, background);
  params[static_cast<std::size_t>(i)] = std::clamp(x - kCentreColumn, kViewParamMin, kViewParamMax);
  DrawParamPanelOn(canvas, params, clBlack, background);
}

void DragSliders() {
  if (!DragActive) return;
  DragSlidersOn(MainWindowCanvas(), MainWindowColor(), ViewParams, PointerX, PointerY);
}
