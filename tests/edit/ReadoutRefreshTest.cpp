#include <gtest/gtest.h>

#include <cmath>

#include "edit/CurveEditing.h"
#include "edit/ReadoutRefresh.h"
#include "edit/WideCurveEditing.h"
#include "model/EditForecast.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "model/WindowLayout.h"
#include "render/Readout.h"
#include "support/TestCanvas.h"

namespace {

constexpr Rgb kMarker = 0x123456;  // what lies around the strip

TEST(ReadoutRefresh, TheSampleUnderThePointerIsTheOneEditingSets) {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[static_cast<std::size_t>(k)] = 0.1 * k;
  EXPECT_FALSE(SampleUnderPointer(curve, std::nullopt));
  for (const TPoint p : {TPoint{9, 200}, TPoint{370, 200}, TPoint{100, 9}, TPoint{100, 370}, TPoint{-5, -5}})
    EXPECT_FALSE(SampleUnderPointer(curve, p)) << p.x << "," << p.y;
  for (const int x : {10, 12, 13, 190, 368, 369}) {
    const auto sample = SampleUnderPointer(curve, TPoint{x, 369});
    ASSERT_TRUE(sample) << x;
    EXPECT_EQ(sample->angleDeg, EditedSample(x));
    EXPECT_EQ(sample->intensityCd, std::exp(curve[static_cast<std::size_t>(EditedSample(x))]));
  }
  // The row's value: e^((300 - y) / 10) cd, the value a drag there stores.
  for (const int y : {10, 290, 300, 301, 369}) {
    const auto sample = SampleUnderPointer(curve, TPoint{100, y});
    ASSERT_TRUE(sample) << y;
    EXPECT_EQ(sample->hereCd, std::exp(EditedValue(y))) << y;
    EXPECT_NEAR(*sample->hereCd, std::exp((300 - y) / 10.0), 1e-12 * *sample->hereCd) << y;
  }
}

// A refresh draws only when the text changes (or always, for a full
// paint), and only inside the strip.
TEST(ReadoutRefresh, RedrawsOnlyWhenTheTextChanges) {
  TestSurface surface(kClientWidth, kClientHeight, kMarker);
  TCanvas& canvas = surface.Canvas();
  ReadoutState state;
  Curve curve{};
  const auto refresh = [&](std::optional<TPoint> pointer, bool always = false) {
    canvas.TakeDirtyRect();
    const bool drew = RefreshReadoutOn(canvas, clBtnFace, state, curve, pointer, always);
    EXPECT_EQ(canvas.TakeDirtyRect().Empty(), !drew);
    return drew;
  };

  EXPECT_TRUE(refresh(std::nullopt)) << "the first time";
  EXPECT_EQ(state.shown->figures, "6.28 lm, peak 1.00 cd at 0\u00B0");
  EXPECT_FALSE(refresh(std::nullopt));
  EXPECT_TRUE(refresh(std::nullopt, true)) << "a full paint";
  EXPECT_FALSE(refresh(TPoint{500, 100})) << "over the preview: no sample";
  EXPECT_TRUE(refresh(TPoint{190, 250}));
  EXPECT_EQ(state.shown->sample.rfind("45\u00B0: 1.00 > click ", 0), 0u) << state.shown->sample;
  const std::string before = state.shown->sample;
  EXPECT_FALSE(refresh(TPoint{191, 250})) << "the same sample and row";
  EXPECT_TRUE(refresh(TPoint{191, 251})) << "another row";
  EXPECT_NE(state.shown->sample, before) << "a lower row, a lower forecast";
  curve[45] = std::log(1000.0);
  EXPECT_TRUE(refresh(TPoint{191, 251})) << "the curve changed";
  EXPECT_EQ(state.shown->sample.rfind("45\u00B0: 1.00E+3 ", 0), 0u) << state.shown->sample;
  EXPECT_TRUE(refresh(std::nullopt)) << "the pointer left";
  EXPECT_EQ(state.shown->sample, "I(0\u00B0) 1.00 cd, peak/nadir 1.00E+3");

  EXPECT_EQ(surface.Count(kMarker),
            kClientWidth * kClientHeight - (kStripRight - kStripLeft) * (kStripBottom - kStripTop));
  TestSurface expected(kClientWidth, kClientHeight, kMarker);
  DrawReadoutOn(expected.Canvas(), *state.shown, clBtnFace);
  EXPECT_TRUE(surface == expected);
}

// The wide view's pointer: the sample its column edits there, 0..180, with
// the wide step's forecasts; the same wide curve in the 0..90 view reads as
// its lower half does.
TEST(ReadoutRefresh, TheWideViewPointsAtTheSampleItsColumnEdits) {
  WideCurve curve;
  for (int k = 0; k < kWideCurveSamples; ++k) curve[static_cast<std::size_t>(k)] = 0.05 * k;
  const Curve lower = LowerHalf(curve);
  EXPECT_FALSE(SampleUnderPointer(curve, std::nullopt, ChartView::Wide));
  for (const TPoint p : {TPoint{9, 200}, TPoint{370, 200}, TPoint{100, 9}, TPoint{100, 370}}) {
    EXPECT_FALSE(SampleUnderPointer(curve, p, ChartView::Wide)) << p.x << "," << p.y;
    EXPECT_FALSE(ForecastUnderPointer(curve, p, 0, ChartView::Wide)) << p.x << "," << p.y;
  }
  const struct {
    int x, angle;
  } columns[] = {{10, 0}, {11, 0}, {12, 1}, {13, 2}, {190, 90}, {192, 91}, {368, 179}, {369, 180}};
  for (const auto& c : columns) {
    const auto sample = SampleUnderPointer(curve, TPoint{c.x, 250}, ChartView::Wide);
    ASSERT_TRUE(sample) << c.x;
    EXPECT_EQ(sample->angleDeg, c.angle) << c.x;
    EXPECT_EQ(sample->intensityCd, std::exp(curve[static_cast<std::size_t>(c.angle)])) << c.x;
    EXPECT_EQ(sample->hereCd, std::exp(EditedValue(250))) << c.x;
    const auto forecast = ForecastUnderPointer(curve, TPoint{c.x, 250}, 20, ChartView::Wide);
    ASSERT_TRUE(forecast) << c.x;
    const EditForecast expected = ForecastWideEdit(curve, c.angle, EditedValue(250), 20);
    EXPECT_EQ(forecast->clickCd, std::exp(expected.click)) << c.x;
    EXPECT_EQ(forecast->holdCd, std::exp(expected.hold)) << c.x;
  }
  for (const int x : {10, 13, 190, 369}) {
    const auto asLower = SampleUnderPointer(lower, TPoint{x, 250});
    const auto inLowerView = SampleUnderPointer(curve, TPoint{x, 250}, ChartView::Lower);
    ASSERT_TRUE(asLower && inLowerView) << x;
    EXPECT_EQ(inLowerView->angleDeg, asLower->angleDeg) << x;
    EXPECT_EQ(inLowerView->intensityCd, asLower->intensityCd) << x;
    const auto forecast = ForecastUnderPointer(curve, TPoint{x, 250}, 20, ChartView::Lower);
    EXPECT_EQ(forecast->holdCd, ForecastUnderPointer(lower, TPoint{x, 250}, 20)->holdCd) << x;
  }
}

TEST(ReadoutRefresh, TheWideViewsTextHasTheFiguresOfTheLowerHalf) {
  TestSurface surface(kClientWidth, kClientHeight, kMarker);
  TCanvas& canvas = surface.Canvas();
  ViewParams = {0, 0, 0};
  WideCurve curve{};
  curve[150] = std::log(1000.0);
  const Curve lower = LowerHalf(curve);
  // Off the chart, the text is the lower half's whatever the upper holds.
  EXPECT_EQ(ReadoutTextNow(canvas, curve, std::nullopt, ChartView::Wide), ReadoutTextNow(canvas, lower, std::nullopt));
  EXPECT_EQ(ReadoutTextNow(canvas, curve, TPoint{190, 250}, ChartView::Lower),
            ReadoutTextNow(canvas, lower, TPoint{190, 250}));
  const ReadoutText text = ReadoutTextNow(canvas, curve, TPoint{310, 250}, ChartView::Wide);
  EXPECT_EQ(text.figures, "6.28 lm, peak 1.00 cd at 0\u00B0");
  EXPECT_EQ(text.sample.rfind("150\u00B0: 1.00E+3 ", 0), 0u) << text.sample;

  ReadoutState state;
  EXPECT_TRUE(RefreshReadoutOn(canvas, clBtnFace, state, curve, TPoint{310, 250}, ChartView::Wide, false));
  EXPECT_EQ(state.shown, text);
  EXPECT_FALSE(RefreshReadoutOn(canvas, clBtnFace, state, curve, TPoint{311, 250}, ChartView::Wide, false))
      << "the same sample and row";
  EXPECT_TRUE(RefreshReadoutOn(canvas, clBtnFace, state, curve, TPoint{312, 250}, ChartView::Wide, false))
      << "the next sample";
  EXPECT_EQ(state.shown->sample.rfind("151\u00B0: 1.00 ", 0), 0u) << state.shown->sample;
}

}  // namespace
