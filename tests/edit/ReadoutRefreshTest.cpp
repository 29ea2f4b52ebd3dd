#include <gtest/gtest.h>

#include <cmath>

#include "edit/CurveEditing.h"
#include "edit/ReadoutRefresh.h"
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

}  // namespace
