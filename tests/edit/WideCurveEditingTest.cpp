/*
 * Tests how the pointer edits the wide chart's curve: which sample a window column picks, how a
 * tick sets that sample and smooths around it, and how the window is redrawn. The fixture draws
 * the wide chart of the all-zero curve on a face-coloured surface. Each Tick edits both that curve
 * and that surface, so results are compared with a surface drawn afresh from the curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "edit/CurveEditing.h"
#include "edit/WideCurveEditing.h"
#include "model/Smoothing.h"
#include "model/WindowLayout.h"
#include "render/Chart.h"
#include "support/TestCanvas.h"

namespace {

constexpr Rgb kFace = 0xF0F0F0;  // clBtnFace as the core tests resolve it
constexpr int kWidth = kClientWidth;
constexpr int kHeight = kClientHeight;

// The table follows (x - 10) / 2 rounded half to even, clamped to 0..180: 13 gives 1.5 and so 2,
// 15 gives 2.5 and so 2, and 369 gives 179.5 and so 180.
TEST(WideCurveEditing, PointerColumnsMapToTheNearestSampleHalvesToEvenWithinTheRange) {
  const struct {
    int x, sample;
  } cases[] = {{10, 0},   {11, 0},   {12, 1},   {13, 2},   {14, 2},   {15, 2},   {16, 3},   {17, 4},
               {189, 90}, {190, 90}, {191, 90}, {192, 91}, {193, 92}, {367, 178}, {368, 179}, {369, 180},
               {9, 0},    {-100, 0}, {370, 180}, {371, 180}, {373, 180}, {5000, 180}};
  for (const auto& c : cases) EXPECT_EQ(EditedWideSample(c.x), c.sample) << "column " << c.x;
  for (int x = 10; x < 370; ++x) {
    const int k = EditedWideSample(x);
    // Each sample's own column lies within one of every column that picks it, so the pointer
    // mapping and the drawing agree.
    ASSERT_LE(std::abs(WideChartColumn(k) - x), 1) << "column " << x;
    ASSERT_EQ(EditedSampleIn(ChartView::Wide, x), k) << "column " << x;
    ASSERT_EQ(EditedSampleIn(ChartView::Lower, x), EditedSample(x)) << "column " << x;
  }
}

class WideEditingStep : public testing::Test {
 protected:
  void SetUp() override { DrawWideChartOn(window.Canvas(), curve, clRed); }

  void Tick(int x, int y, int p = 0) { EditWideCurveOn(window.Canvas(), clBtnFace, curve, x, y, p); }

  TestSurface window{kWidth, kHeight, kFace};
  WideCurve curve{};
};

TEST_F(WideEditingStep, ATickSetsTheSampleUnderThePointerAndSmoothsAroundIt) {
  const struct {
    int x, y, p, sample;
  } ticks[] = {{190, 200, 0, 90}, {369, 200, 50, 180}, {10, 360, -50, 0}, {251, 40, 10, 120}};
  for (const auto& t : ticks) {
    // The expectation starts from the curve left by the earlier ticks, so each tick is checked on
    // top of them.
    WideCurve expected = curve;
    expected[t.sample] = EditedValue(t.y);
    SmoothWideCurve(expected, t.sample, t.p);
    Tick(t.x, t.y, t.p);
    ASSERT_EQ(curve, expected) << "the tick at " << t.x << "," << t.y;
  }
  // The first tick's middle, worked by hand (10 / sqrt(4 pi) on the flat
  // curve), stays far from the later ones' samples.
  curve.fill(0.0);
  Tick(190, 200);
  EXPECT_NEAR(curve[90], 2.821, 0.001);
  EXPECT_NEAR(curve[89], 2.157, 0.001);
  EXPECT_NEAR(curve[91], 2.157, 0.001);
  // Thirty samples away, the tick leaves the flat curve at about zero.
  EXPECT_LT(std::abs(curve[60]), 1e-3);
  EXPECT_LT(std::abs(curve[120]), 1e-3);
}

// Erasing and redrawing leaves no trace of the old curve: the window shows
// exactly the wide chart of the new curve.
TEST_F(WideEditingStep, TheWindowShowsExactlyTheNewCurve) {
  const struct {
    int x, y, p;
  } ticks[] = {{190, 200, 0}, {100, 40, 30}, {300, 360, -50}, {12, 15, 50}, {369, 369, 10}, {191, 20, 50}};
  for (const auto& t : ticks) {
    Tick(t.x, t.y, t.p);
    TestSurface expected(kWidth, kHeight, kFace);
    DrawWideChartOn(expected.Canvas(), curve, clRed);
    // The whole surface must match, so any pixel left from the previous curve fails.
    ASSERT_TRUE(window == expected) << "after the tick at " << t.x << "," << t.y;
  }
}

TEST_F(WideEditingStep, OnlyThePointerInsideTheChartBoxEditsAndABadReachChangesNothing) {
  const TestSurface before = window;
  const struct {
    int x, y;
  } outside[] = {{370, 200}, {9, 200}, {200, 370}, {200, 9}, {-5, -5}, {1000, 2000}};
  for (const auto& at : outside) {
    Tick(at.x, at.y);
    EXPECT_EQ(curve, WideCurve{}) << at.x << "," << at.y;
    EXPECT_TRUE(window == before) << at.x << "," << at.y;
  }
  // The point is inside the box, so only the p of 51, one past the 50 used above, makes the tick
  // throw, and it must throw before it touches the curve or the window.
  EXPECT_THROW(Tick(190, 200, 51), std::out_of_range);
  EXPECT_EQ(curve, WideCurve{});
  EXPECT_TRUE(window == before);
}

}  // namespace
