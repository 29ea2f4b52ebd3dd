// Editing on the polar diagram: the pointer's place mapped to a sample and
// a value, and the drag through the controller as one undo step.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "edit/EditorController.h"
#include "edit/History.h"
#include "edit/PolarEditing.h"
#include "edit/ReadoutRefresh.h"
#include "model/LightModel.h"
#include "model/Smoothing.h"
#include "model/WindowLayout.h"
#include "platform/MainWindow.h"
#include "support/EditorFixture.h"
#include "support/TestCanvas.h"

namespace {

// The number at the head of `text`, read with "." as the point whatever
// the locale.
double ParseFigure(const std::string& text) {
  double value = std::nan("");
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

constexpr double kDeg = std::numbers::pi / 180;

TEST(PolarEditing, ThePointersPlaceIsASampleAndAValue) {
  const PolarFrame linear{100, 50, 200, {false, 1000, 0}};
  const PolarFrame log{100, 50, 200, {true, 1e4, 0.1}};
  struct Case {
    const PolarFrame* frame;
    double angleDeg;  // from straight down, negative to the left
    double r;         // fraction of the radius
    std::optional<int> sample;
    double candela;
  };
  for (const Case& x : {
           Case{&linear, 0, 1, 0, 1000},
           Case{&linear, 90, 0.5, 90, 500},
           Case{&linear, 30, 0.25, 30, 250},
           Case{&linear, -30, 0.25, 30, 250},        // the left half mirrors the right
           Case{&linear, 44.6, 0.5, 45, 500},         // the nearest whole degree
           Case{&linear, 20, 1.5, 20, 1000},          // beyond the outer ring: its value
           Case{&linear, 60, 1e-9, 60, 0.001},        // floored at 0.001 cd
           Case{&linear, 120, 0.5, std::nullopt, 0},  // above the horizontal
           Case{&log, 10, 0.6, 10, 100},              // three of five decades above 0.1 cd
           Case{&log, 80, 0.0 + 1e-12, 80, 0.1},
       }) {
    const double px = x.frame->centreX + x.r * x.frame->radius * std::sin(x.angleDeg * kDeg);
    const double py = x.frame->centreY + x.r * x.frame->radius * std::cos(x.angleDeg * kDeg);
    const std::optional<EditTarget> target = PolarTargetAt(*x.frame, px, py);
    ASSERT_EQ(target.has_value(), x.sample.has_value()) << x.angleDeg;
    if (!target) continue;
    EXPECT_EQ(target->sample, *x.sample) << x.angleDeg;
    EXPECT_NEAR(target->value, std::log(x.candela), 1e-9) << x.angleDeg << " " << x.r;
  }
  EXPECT_FALSE(PolarTargetAt(linear, 100, 50)) << "the centre has no angle";
}

class PolarDragTest : public testing::Test, protected ControllerOnTestWindow {
 protected:
  void SetUp() override { controller.AddCurveListener([this] { ++calls; }); }
  const std::optional<ReadoutText>& ReadoutShown() const { return controller.Document().readout.state.shown; }
  int calls = 0;
};

// A drag on the diagram changes the curve as the chart's editing step does
// at the target's sample, one undo step for the whole drag, the ticks
// running while it lasts; the main window's button does nothing meanwhile.
TEST_F(PolarDragTest, ADragEditsTheTargetsSampleAsOneUndoStep) {
  ViewParams[vpAreaOfEditing] = 10;
  Curve expected = IntensityCurve;
  const Curve before = IntensityCurve;
  const EditTarget first{30, std::log(400.0)};
  const EditTarget second{60, std::log(50.0)};

  controller.DiagramPointerAt(first);
  controller.DiagramButtonDown();
  EXPECT_TRUE(view.ticking);
  EXPECT_TRUE(controller.Dragging());
  for (int n = 0; n < 5; ++n) {
    controller.Tick();
    expected[30] = first.value;
    SmoothCurve(expected, 30, 10);
  }
  controller.LeftButtonDown();  // the main window's press, ignored
  EXPECT_FALSE(DragActive);
  controller.DiagramPointerAt(second);
  for (int n = 0; n < 3; ++n) {
    controller.Tick();
    expected[60] = second.value;
    SmoothCurve(expected, 60, 10);
  }
  controller.DiagramPointerAt(std::nullopt);  // off the diagram: no edit
  controller.Tick();
  controller.LeftButtonUp();  // the main window's release, ignored
  EXPECT_TRUE(controller.Dragging());
  controller.DiagramButtonUp();
  EXPECT_FALSE(view.ticking);
  EXPECT_FALSE(controller.Dragging());
  EXPECT_EQ(IntensityCurve, expected);
  EXPECT_GT(calls, 0);

  ASSERT_TRUE(controller.Undo());
  EXPECT_EQ(IntensityCurve, before);
  EXPECT_FALSE(controller.CanUndo()) << "more than one step";
  controller.Tick();
  EXPECT_EQ(IntensityCurve, before) << "a tick after the release edits nothing";
}

// Over the polar diagram the readout shows the sample under the pointer
// with its click and hold figures; a click there (150 ticks) lands within
// 1 % of the first, a hold of a second (1000) within 1 % of the second.
TEST_F(PolarDragTest, AClickOnTheDiagramLandsOnTheReadoutsFigure) {
  Curve sloped{};
  for (int k = 0; k < kCurveSamples; ++k) sloped[k] = 5.0 - k / 15.0;
  for (const auto& [word, ticks] : {std::pair<std::string, int>{"click ", 150}, {"hold ", 1000}}) {
    IntensityCurve = sloped;
    const EditTarget target{40, std::log(800.0)};
    controller.DiagramPointerAt(target);
    ASSERT_TRUE(ReadoutShown());
    const std::string line = ReadoutShown()->sample;
    ASSERT_EQ(line.rfind("40\u00B0: ", 0), 0u) << line;
    const std::size_t at = line.find(word);
    ASSERT_NE(at, std::string::npos) << line;
    const double figure = ParseFigure(line.substr(at + word.size()));
    controller.DiagramButtonDown();
    for (int n = 0; n < ticks; ++n) controller.Tick();
    controller.DiagramButtonUp();
    EXPECT_NEAR(std::exp(IntensityCurve[40]), figure, 0.01 * figure) << word << line;
  }
  controller.DiagramPointerAt(std::nullopt);
  EXPECT_EQ(ReadoutShown()->sample.rfind("I(0\u00B0) ", 0), 0u) << "off the diagram";
}

}  // namespace
