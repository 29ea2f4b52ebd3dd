#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/WindowLayout.h"
#include "render/Chart.h"
#include "support/TestCanvas.h"

namespace {

constexpr Rgb kFace = 0xF0F0F0;  // clBtnFace as the core tests resolve it
constexpr Rgb kRedRgb = 0xFF0000;

class WideChartPicture : public testing::Test {
 protected:
  TestSurface window{kClientWidth, kClientHeight, kFace};
  WideCurve curve{};

  void Draw(TColor color) { DrawWideChartOn(window.Canvas(), curve, color); }
};

TEST_F(WideChartPicture, FlatCurveIsARedLineOnRow300FromColumn10To369) {
  Draw(clRed);
  for (int x = 10; x <= 369; ++x) EXPECT_EQ(window.At(x, 300), kRedRgb) << "column " << x;
  EXPECT_NE(window.At(370, 300), kRedRgb);
  EXPECT_EQ(window.Count(kRedRgb), 360);
}

TEST_F(WideChartPicture, SamplesStandTwoColumnsADegreeOnTheRowsOfTheirValues) {
  const struct {
    int angle;
    double value;
    int x, y;
  } points[] = {{0, std::log(10.0), 10, 277}, {1, 29.0, 12, 10},    {90, -6.9, 190, 369},
                {91, 2.5, 192, 275},         {150, 1.25, 310, 288}, {179, -0.75, 368, 308}};
  for (const auto& p : points) curve[p.angle] = p.value;
  Draw(clRed);
  for (const auto& p : points) EXPECT_EQ(window.At(p.x, p.y), kRedRgb) << "angle " << p.angle;
}

TEST_F(WideChartPicture, AngleGridEveryThirtyDegreesWithTheHorizontalTwoColumnsWide) {
  curve.fill(-6.9);  // the curve runs along the bottom row of the frame
  Draw(clRed);
  const int gridColumns[] = {10, 70, 130, 190, 191, 250, 310, 370};
  for (const int x : gridColumns) {
    for (int y = 10; y < 369; ++y) ASSERT_EQ(window.At(x, y), 0u) << "column " << x << " row " << y;
    EXPECT_EQ(window.At(x, 370), kFace) << "column " << x;
  }
  // Between the grid columns, a row without a value grid line is empty.
  for (int x = 11; x < 369; ++x) {
    if ((x - 10) % 60 == 0 || x == 191) continue;
    EXPECT_EQ(window.At(x, 25), kFace) << "column " << x;
  }
  EXPECT_EQ(window.At(371, 200), kFace);
}

TEST_F(WideChartPicture, ValueAxisIsTheOneOfTheNinetyDegreeView) {
  Draw(clRed);
  TestSurface lower(kClientWidth, kClientHeight, kFace);
  DrawChartOn(lower.Canvas(), Curve{}, clRed);
  // The decade labels right of the frame, and every row of the frame's
  // inside that is a value grid line in one view, are the same.
  // (Under the frame's right end, "180" and "90" differ.)
  for (int y = 0; y < kClientHeight; ++y)
    for (int x = y < 375 ? 371 : 380; x < kClientWidth; ++x)
      ASSERT_EQ(window.At(x, y), lower.At(x, y)) << x << "," << y;
  for (int y = 11; y < 369; ++y) {
    if (y == 300) continue;
    EXPECT_EQ(window.At(100, y), lower.At(101, y)) << "row " << y;
  }
}

TEST_F(WideChartPicture, AngleLabelsStandCentredUnderTheirLines) {
  Draw(clRed);
  TCanvas& canvas = window.Canvas();
  const struct {
    int line;
    std::string text;
  } labels[] = {{10, "0"}, {70, "30"}, {190, "90"}, {250, "120"}, {370, "180"}};
  for (const auto& label : labels) {
    TestSurface expected(80, 20, kFace);
    expected.Canvas().Brush.Style = bsClear;
    expected.Canvas().TextOut(0, 0, label.text);
    const int w = canvas.TextWidth(label.text), h = canvas.TextHeight(label.text);
    const int left = label.line - w / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(window.At(left + x, 375 + y), expected.At(x, y)) << label.text;
  }
  // No label between those lines: "10" and "20" of the 0..90 view are gone.
  EXPECT_EQ(window.Count(0, 30, 375, 60, kClientHeight), 0);
}

TEST_F(WideChartPicture, EraseThenRedrawRestoresThePictureExactly) {
  for (int i = 0; i < kWideCurveSamples; ++i) curve[i] = 3.0 * std::sin(i / 9.0) + 2.0;
  Draw(clRed);
  const TestSurface before = window;
  Draw(clBtnFace);
  EXPECT_EQ(window.Count(kRedRgb), 0);
  EXPECT_EQ(window.Count(0, 0, 375, kClientWidth, kClientHeight), before.Count(0, 0, 375, kClientWidth, kClientHeight));
  Draw(clRed);
  EXPECT_TRUE(window == before);
  EXPECT_EQ(window.Canvas().Brush.Style, bsClear);
  EXPECT_EQ(window.Canvas().Pen.Color, clRed);
}

}  // namespace
