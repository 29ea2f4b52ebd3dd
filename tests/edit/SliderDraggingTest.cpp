#include <gtest/gtest.h>

#include <string>

#include "edit/SliderDragging.h"
#include "model/WindowLayout.h"
#include "model/LightModel.h"
#include "platform/MainWindow.h"
#include "render/ParamPanel.h"
#include "support/EditorFixture.h"
#include "support/TestCanvas.h"

namespace {

constexpr Rgb kFace = 0xF0F0F0;  // clBtnFace as the core tests resolve it
constexpr int kWidth = kClientWidth;
constexpr int kHeight = kClientHeight;
const std::string kTwelveSpaces(12, ' ');

// One slider as its geometry reads, painted with the canvas primitives: the
// text line, the track from column 150 to 249, ticks at 150, 200 and 250
// over rows 402..408, and a 9 x 9 knob outline from column `knobLeft`.
void PaintReferenceSlider(TCanvas& canvas, int slider, const std::string& line, int knobLeft) {
  const int r = 30 * slider;
  canvas.Brush.Color = clBtnFace;
  canvas.Brush.Style = bsSolid;
  canvas.TextOut(10, 400 + r, line + kTwelveSpaces);
  canvas.Pen.Color = clBlack;
  canvas.MoveTo(150, 405 + r);
  canvas.LineTo(250, 405 + r);
  for (const int x : {150, 200, 250}) {
    canvas.MoveTo(x, 402 + r);
    canvas.LineTo(x, 409 + r);
  }
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(knobLeft, 401 + r, knobLeft + 9, 410 + r);
}

class Panel : public testing::Test {
 protected:
  void SetUp() override { DrawParamPanelOn(window.Canvas(), params, clBlack, clBtnFace); }
  void Drag(int x, int y) { DragSlidersOn(window.Canvas(), clBtnFace, params, x, y); }

  // The window shows the three sliders as given, and nothing else.
  void ExpectPanel(const std::string (&lines)[3], const int (&knobLefts)[3]) {
    TestSurface expected(kWidth, kHeight, kFace);
    for (int i = 0; i < 3; ++i) PaintReferenceSlider(expected.Canvas(), i, lines[i], knobLefts[i]);
    EXPECT_TRUE(window == expected) << window.Art(0, 395, 260, 485, kFace);
  }

  TestSurface window{kWidth, kHeight, kFace};
  ViewParamArray params{0, 0, 0};
};

TEST_F(Panel, StartsWithValuesOfOneAndKnobsOnTheMiddleTick) {
  ExpectPanel({"Area of editing :  1.00", "Brightness :  1.00", "Away from wall :  1.00"},
              {196, 196, 196});
  for (int y = 401; y <= 409; ++y) EXPECT_EQ(window.At(196, y), 0u) << y;
  EXPECT_EQ(window.Canvas().Brush.Style, bsClear);
}

TEST_F(Panel, AHeldPointerPutsTheKnobCentreOnItsColumnWithinTheLimits) {
  Drag(147, 405);  // -53, held at -50
  EXPECT_EQ(params, (ViewParamArray{-50, 0, 0}));
  Drag(254, 440);  // 54, held at 50
  EXPECT_EQ(params, (ViewParamArray{-50, 50, 0}));
  Drag(237, 470);
  EXPECT_EQ(params, (ViewParamArray{-50, 50, 37}));
  ExpectPanel({"Area of editing :  0.08", "Brightness : 12.18", "Away from wall :  6.36"},
              {146, 246, 233});
  // The knob of -50 covers columns 146..154.
  EXPECT_EQ(window.At(146, 401), 0u);
  EXPECT_EQ(window.At(154, 409), 0u);
  EXPECT_EQ(window.At(155, 401), kFace);
  Drag(200, 400);
  EXPECT_EQ(params, (ViewParamArray{0, 50, 37}));
}

TEST_F(Panel, AShrinkingTextLeavesNoTraceOfTheOldDigits) {
  Drag(254, 435);
  Drag(246, 435);
  EXPECT_EQ(params, (ViewParamArray{0, 46, 0}));
  ExpectPanel({"Area of editing :  1.00", "Brightness :  9.97", "Away from wall :  1.00"},
              {196, 242, 196});
}

TEST_F(Panel, APointerOutsideEveryZoneChangesAndDrawsNothing) {
  const TestSurface before = window;
  const struct {
    int x, y;
  } outside[] = {{146, 405}, {255, 405}, {200, 391}, {200, 420}, {200, 421},
                 {200, 450}, {200, 451}, {100, 405}, {190, 200}, {200, 480}};
  for (const auto& at : outside) {
    Drag(at.x, at.y);
    EXPECT_EQ(params, (ViewParamArray{0, 0, 0})) << at.x << "," << at.y;
    EXPECT_TRUE(window == before) << at.x << "," << at.y;
  }
}

TEST(PanelEntryPoints, DrawAndDragTheSharedParametersOnTheMainWindow) {
  TestSurface window(kWidth, kHeight, kFace);
  AttachMainWindow(&window.Canvas(), clBtnFace);
  PutSharedModelInStartState();
  DrawParamPanel(clBlack);
  const TestSurface start = window;
  PointerX = 170;
  PointerY = 465;
  DragSliders();
  EXPECT_EQ(ViewParams, (ViewParamArray{0, 0, 0}));
  EXPECT_TRUE(window == start);

  DragActive = true;
  DragSliders();
  EXPECT_EQ(ViewParams, (ViewParamArray{0, 0, -30}));
  TestSurface expected(kWidth, kHeight, kFace);
  DrawParamPanelOn(expected.Canvas(), ViewParams, clBlack, clBtnFace);
  EXPECT_TRUE(window == expected);

  PutSharedModelInStartState();
  AttachMainWindow(nullptr, clBtnFace);
}

}  // namespace
