// The Values window's edits through the controller: a typed sample, pasted
// rows and copied rows, each accepted edit one undo step, each refusal a
// message with nothing changed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "edit/EditorController.h"
#include "formats/Resample.h"
#include "model/LightModel.h"
#include "support/EditorFixture.h"

namespace {

// Tests of the controller's per-sample table edits: typing one sample, pasting a column of rows,
// and copying rows as text that pastes back. The fixture mixes gtest with ControllerOnTestWindow,
// which supplies the controller and the IntensityCurve it edits. Each case checks both the
// resulting curve and the undo count from Steps.
class TableEditingTest : public testing::Test, protected ControllerOnTestWindow {
 protected:
  std::size_t Steps() const { return controller.Document().history.UndoCount(); }
};

TEST_F(TableEditingTest, ATypedSampleIsOneStepAndANumberThatNoCurveHoldsIsRefused) {
  const struct {
    const char* text;
    bool decimalComma;
    std::optional<double> candela;  // none: refused
  } cases[] = {
      {"250", false, 250.0},  {"12,5", true, 12.5},  {"12.5", false, 12.5}, {"0", false, std::nullopt},
      {"-3", false, std::nullopt}, {"abc", false, std::nullopt}, {"inf", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case expects an empty curve and a zero undo count, so Start must leave both that way
    // before every case.
    controller.Start();
    const std::optional<std::string> refusal = controller.SetSampleText(10, c.text, c.decimalComma);
    if (c.candela) {
      EXPECT_FALSE(refusal.has_value()) << c.text;
      Curve expected{};
      // The curve stores the natural log of candela, so typing "250" at row 10 sets only that
      // sample to LogCandela(250.0).
      expected[10] = LogCandela(*c.candela);
      EXPECT_EQ(IntensityCurve, expected) << c.text;
      EXPECT_EQ(Steps(), 1u) << c.text;
    } else {
      ASSERT_TRUE(refusal.has_value()) << c.text;
      // Zero is refused as well as negatives, since only positive candela is allowed; the message
      // quotes the typed text as it was.
      EXPECT_EQ(*refusal, std::string("The intensity must be a positive number of candela, not \"") + c.text + "\"");
      EXPECT_EQ(IntensityCurve, Curve{}) << c.text;
      EXPECT_EQ(Steps(), 0u) << c.text;
    }
  }
}

TEST_F(TableEditingTest, APastedColumnFillsFromTheRowOnAndABadLineRefusesTheWhole) {
  // A nullopt result means the paste was accepted; rows fill from row 89 onward, one per line.
  EXPECT_FALSE(controller.PasteRows(89, "7\n8\n9\n", false));
  Curve expected{};
  expected[89] = LogCandela(7.0);
  expected[90] = LogCandela(8.0);  // the 9 falls past 90 degrees
  EXPECT_EQ(IntensityCurve, expected);
  EXPECT_EQ(Steps(), 1u);

  // One bad line refuses the whole paste, so the curve and the undo count stay exactly as the
  // first paste left them.
  const std::optional<std::string> refusal = controller.PasteRows(0, "5\n-1\n", false);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(*refusal, "Line 2: the intensity must be a positive number of candela");
  EXPECT_EQ(IntensityCurve, expected);
  EXPECT_EQ(Steps(), 1u);
}

TEST_F(TableEditingTest, CopiedRowsAreAngleTabCandelaAndPasteBackExactly) {
  Curve curve{};
  curve[0] = LogCandela(1500.0);
  curve[45] = LogCandela(12.25);
  controller.ReplaceCurve(curve);
  // Each copied row is the angle, a tab, then the candela value; with the decimal-comma flag,
  // 12.25 is written as "12,25".
  EXPECT_EQ(controller.CopyRows({0, 45}, false), "0\t1500\n45\t12.25\n");
  EXPECT_EQ(controller.CopyRows({45}, true), "45\t12,25\n");
  const std::string all = controller.CopyRows([] {
    std::vector<int> rows;
    for (int k = 0; k < kCurveSamples; ++k) rows.push_back(k);
    return rows;
  }(), false);
  controller.Reset();
  // Pasting the copied angle-tab lines over the reset curve must rebuild every sample exactly.
  EXPECT_FALSE(controller.PasteRows(0, all, false));
  EXPECT_EQ(IntensityCurve, curve);
}

}  // namespace
