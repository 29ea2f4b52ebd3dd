#include "platform/MainWindow.h"
#include "render/Drawing.h"

// The slider panel is built with the curve editing; until then it draws
// nothing and the sliders do not move.
void DrawParamPanelOn(TCanvas&, const ViewParamArray&, TColor, TColor) {}

void DrawParamPanel(TColor knobColor) {
  DrawParamPanelOn(MainWindowCanvas(), ViewParams, knobColor, MainWindowColor());
}

void DragSliders() {}
