#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "edit/CurveEditing.h"
#include "model/WindowLayout.h"
#include "model/LightModel.h"
#include "model/Smoothing.h"
#include "platform/MainWindow.h"
#include "render/Chart.h"
#include "support/EditorFixture.h"
#include "support/TestCanvas.h"

namespace {

constexpr Rgb kFace = 0xF0F0F0;  // clBtnFace as the core tests resolve it
constexpr int kWidth = kClientWidth;
constexpr int kHeight = kClientHeight;

TEST(CurveEditing, PointerColumnsMapToTheNearestSampleHalvesToEven) {
  const struct {
    int x, sample;
  } cases[] = {{10, 0},  {11, 0},  {12, 0},  {13, 1},  {14, 1},  {15, 1},  {16, 2},
               {18, 2},  {20, 2},  {21, 3},  {23, 3},  {24, 4},  {28, 4},  {364, 88},
               {365, 89}, {367, 89}, {368, 90}, {369, 90}};
  for (const auto& c : cases) EXPECT_EQ(EditedSample(c.x), c.sample) << "column " << c.x;
  for (int x = 10; x < 370; ++x) {
    const int k = EditedSample(x);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 90);
    ASSERT_LE(std::abs(ChartColumn(k) - x), 2) << "column " << x;
  }
}

TEST(CurveEditing, PointerRowsGiveTheirValueAndLandOnTheirRow) {
  EXPECT_EQ(EditedValue(10), 29.0);
  EXPECT_EQ(EditedValue(300), 0.0);
  EXPECT_EQ(EditedValue(369), -6.9);
  for (int y = 10; y < 370; ++y) ASSERT_EQ(ChartRow(EditedValue(y)), y) << "row " << y;
}

TEST(CurveEditing, AnEditWithAReachOutsideItsRangeChangesAndDrawsNothing) {
  Curve curve{};
  TestSurface window(kWidth, kHeight, kFace);
  EXPECT_THROW(EditCurveOn(window.Canvas(), clBtnFace, curve, 190, 200, 51), std::out_of_range);
  EXPECT_EQ(curve, Curve{});
  EXPECT_EQ(window.Count(kFace), kWidth * kHeight);
}

class EditingStep : public testing::Test {
 protected:
  void SetUp() override { DrawChartOn(window.Canvas(), curve, clRed); }

  void Tick(int x, int y, int p = 0) { EditCurveOn(window.Canvas(), clBtnFace, curve, x, y, p); }

  TestSurface window{kWidth, kHeight, kFace};
  Curve curve{};
};

TEST_F(EditingStep, WorkedExamplesOnTheFlatCurve) {
  Tick(190, 200);
  const double middle[] = {0.039, 0.252, 0.965, 2.157, 2.821, 2.157, 0.965, 0.252, 0.039};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(curve[41 + i], middle[i], 0.001) << "sample " << 41 + i;
  EXPECT_NEAR(curve[43], 0.96446, 0.00001);
  for (int i = 0; i <= 90; ++i) {
    if (std::abs(i - 45) > 6) {
      EXPECT_LT(std::abs(curve[i]), 1e-3) << "sample " << i;
    }
  }

  curve.fill(0.0);
  Tick(10, 200);
  const double start[] = {4.401, 2.506, 1.000, 0.254};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(curve[i], start[i], 0.001) << "sample " << i;
}

TEST_F(EditingStep, ARowOf300OnTheFlatCurveLeavesEverySampleExactlyZero) {
  for (const int p : {-50, 0, 50}) {
    for (const int x : {10, 190, 369}) {
      Tick(x, 300, p);
      for (int i = 0; i <= 90; ++i) ASSERT_EQ(curve[i], 0.0) << "x " << x << " p " << p;
    }
  }
}

TEST_F(EditingStep, TheReachGrowsWithTheParameter) {
  Curve wide{};
  for (int tick = 0; tick < 20; ++tick) {
    Tick(190, 200, 0);
    EditCurveOn(window.Canvas(), clBtnFace, wide, 190, 200, 50);
  }
  // Sample 30 lies 15 samples from the pointer, sample 5 forty.
  EXPECT_LT(curve[30], 0.01);
  EXPECT_GT(wide[30], 1.0);
  EXPECT_LT(curve[5], 1e-9);
  EXPECT_GT(wide[5], 0.001);
}

TEST_F(EditingStep, OnlyThePointerInsideTheChartBoxEdits) {
  const TestSurface before = window;
  const struct {
    int x, y;
  } outside[] = {{370, 200}, {9, 200}, {200, 370}, {200, 9}, {-5, -5}, {1000, 2000}};
  for (const auto& at : outside) {
    Tick(at.x, at.y);
    EXPECT_EQ(curve, Curve{}) << at.x << "," << at.y;
    EXPECT_TRUE(window == before) << at.x << "," << at.y;
  }
  Tick(369, 200);
  EXPECT_GT(curve[90], 1.0);
  curve.fill(0.0);
  Tick(200, 369);
  EXPECT_LT(curve[EditedSample(200)], -1.0);
}

// Erasing and redrawing leaves no trace of the old curve: the window shows
// exactly the chart of the new curve.
TEST_F(EditingStep, TheWindowShowsExactlyTheNewCurve) {
  const struct {
    int x, y, p;
  } ticks[] = {{190, 200, 0}, {100, 40, 30}, {300, 360, -50}, {12, 15, 50}, {369, 369, 10}};
  for (const auto& t : ticks) {
    Tick(t.x, t.y, t.p);
    TestSurface expected(kWidth, kHeight, kFace);
    DrawChartOn(expected.Canvas(), curve, clRed);
    ASSERT_TRUE(window == expected) << "after the tick at " << t.x << "," << t.y;
  }
}

TEST(CurveEditing, EntryPointEditsTheSharedCurveOnlyWhileDragging) {
  TestSurface window(kWidth, kHeight, kFace);
  AttachMainWindow(&window.Canvas(), clBtnFace);
  PutSharedModelInStartState();
  ViewParams = {50, 0, 0};
  PointerX = 190;
  PointerY = 200;
  EditCurve();
  EXPECT_EQ(IntensityCurve, Curve{});
  EXPECT_EQ(window.Count(0xFF0000), 0);

  DragActive = true;
  EditCurve();
  Curve expected{};
  expected[45] = 10.0;
  SmoothCurve(expected, 45, 50);
  EXPECT_EQ(IntensityCurve, expected);
  EXPECT_GT(window.Count(0xFF0000), 0);

  PutSharedModelInStartState();
  AttachMainWindow(nullptr, clBtnFace);
}

}  // namespace
