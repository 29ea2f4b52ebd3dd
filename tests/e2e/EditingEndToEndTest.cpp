// The real program in a real X server: a held drag reshapes the curve and a
// held press moves a slider's knob.

#include "e2e/EndToEndFixture.h"

namespace {

constexpr Rgb kRedRgb = 0xFF0000;

Rgb PixelAt(const QImage& shot, int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; }

// The topmost red pixel of a column in the chart's rows; 1000 when none.
int TopRedRow(const QImage& shot, int x) {
  for (int y = 0; y < 390; ++y)
    if (PixelAt(shot, x, y) == kRedRgb) return y;
  return 1000;
}

TEST_F(EndToEnd, AHeldDragRaisesTheCurveAtThePointersColumn) {
  session->Xdotool("mousemove " + At(100, 300) + " mousemove " + At(190, 200) + " mousedown 1");
  Settle(500);
  session->Xdotool("mouseup 1");
  Settle();
  const QImage shot = Client(ArtifactsDir() + "/edited-curve.png");

  // Sample 45 (column 190) rose toward the pointer's value 10 (row 200), by
  // more than one tick's worth (row 272), and is the curve's peak; samples
  // far from it stay at 1 cd (row 300).
  const int peak = TopRedRow(shot, 190);
  EXPECT_LT(peak, 270);
  EXPECT_GE(peak, 200);
  for (int x = 10; x < 370; ++x) ASSERT_GE(TopRedRow(shot, x), peak) << "column " << x;
  EXPECT_LT(TopRedRow(shot, 170), 300);
  EXPECT_LT(TopRedRow(shot, 210), 300);
  for (const int x : {10, 50, 100, 280, 330, 369}) EXPECT_EQ(TopRedRow(shot, x), 300) << "column " << x;
}

TEST_F(EndToEnd, AHeldPressInASliderZoneMovesThatKnob) {
  const Rgb background = PixelAt(Client(), 400, 395);
  session->Xdotool("mousemove " + At(230, 435) + " mousedown 1");
  Settle(200);
  session->Xdotool("mouseup 1");
  Settle();
  const QImage shot = Client(ArtifactsDir() + "/moved-slider.png");

  // "Brightness" is 30 now: the knob is centred on column 230, the others
  // stay on the middle tick, and the panel is exactly that picture.
  SetSystemColor(clBtnFace, background);
  TestSurface expected(kClientWidth, kClientHeight, background);
  DrawParamPanelOn(expected.Canvas(), ViewParamArray{0, 30, 0}, clBlack, clBtnFace);
  int differences = 0;
  for (int y = 392; y < 485; ++y)
    for (int x = 0; x < 410; ++x) differences += PixelAt(shot, x, y) != expected.At(x, y);
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(PixelAt(shot, 226, 431), 0u);
  EXPECT_EQ(PixelAt(shot, 234, 439), 0u);
  EXPECT_EQ(PixelAt(shot, 196, 431), background);
  EXPECT_EQ(PixelAt(shot, 196, 401), 0u);
  // The chart is untouched.
  EXPECT_EQ(ChartDifferences(shot, ReferenceChart(Curve{}, background)), 0);
}

}  // namespace
