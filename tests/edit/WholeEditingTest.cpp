// Editing the whole distribution of a file of several C-planes: the curve
// of the planes in focus, the change an edit of it makes (only the planes
// in focus, each keeping its ratio to the others), the focus's steps, and
// the controller's road from a Load through drags, undo, Save and Export,
// with the undo history kept small.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "edit/DataVersion.h"
#include "edit/EditorController.h"
#include "edit/PlaneFocus.h"
#include "edit/TransformRequest.h"
#include "formats/FileReading.h"
#include "formats/EulumdatPhotometry.h"
#include "formats/Lm63Photometry.h"
#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "photometric/FileFigures.h"
#include "platform/FileRead.h"
#include "support/EditorFixture.h"
#include "support/TempFolder.h"

namespace {

// Four planes round the circle, gamma 0..180 in 45 degree steps, each plane
// its own shape; C270 dark below 90 degrees, and light upward.
PhotometricData FourPlanes() {
  PhotometricData data;
  data.edition = "IESNA:LM-63-2002";
  data.keywords = {{"TEST", "T-4"}, {"MANUFAC", "Maker"}, {"LUMINAIRE", "Road 4"}};
  data.lumensPerLamp = 1000;
  data.horizontal = {0, 90, 180, 270};
  data.vertical = {0, 45, 90, 135, 180};
  data.candela = {100, 80, 10, 5, 0,  //
                  100, 60, 20, 5, 0,  //
                  100, 40, 0, 5, 0,   //
                  0, 0, 0, 5, 0};
  return data;
}

// The curve with sample k changed by `d` (natural log).
Curve Raised(Curve curve, int k, double d) {
  curve[static_cast<std::size_t>(k)] += d;
  return curve;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// An LM-63 file read on its own terms, apart from the tool's readers: the
// numbers after "TILT=NONE", the counts of the first header line, the
// angles and the candela table times the multiplier.
struct PlainLm63 {
  std::vector<double> vertical, horizontal, candela;
};
PlainLm63 ReadPlainLm63(const std::string& text) {
  std::istringstream in(text.substr(text.find("TILT=NONE") + 9));
  std::vector<double> numbers;
  for (std::string word; in >> word;) {
    // "." whatever the locale.
    double value = 0;
    EXPECT_EQ(std::from_chars(word.data(), word.data() + word.size(), value).ec, std::errc{}) << word;
    numbers.push_back(value);
  }
  const double multiplier = numbers.at(2);
  const auto nv = static_cast<std::size_t>(numbers.at(3));
  const auto nh = static_cast<std::size_t>(numbers.at(4));
  PlainLm63 file;
  std::size_t at = 13;
  for (std::size_t i = 0; i < nv; ++i) file.vertical.push_back(numbers.at(at++));
  for (std::size_t i = 0; i < nh; ++i) file.horizontal.push_back(numbers.at(at++));
  for (std::size_t i = 0; i < nv * nh; ++i) file.candela.push_back(numbers.at(at++) * multiplier);
  EXPECT_EQ(at, numbers.size()) << "nothing after the table";
  return file;
}

TEST(PlaneFocus, AChangeInOnePlaneLeavesEveryOtherValueBitForBit) {
  const PhotometricData data = FourPlanes();
  const PlaneFocus c90{1};
  const Curve from = FocusCurveOf(data, c90);
  Curve to = from;
  for (double& v : to) v += 0.5;
  const PhotometricData out = WithFocusCurveChange(data, c90, from, to);
  for (std::size_t h = 0; h < 4; ++h) {
    for (std::size_t v = 0; v < 5; ++v) {
      SCOPED_TRACE(testing::Message() << "plane " << h << ", gamma " << data.vertical[v]);
      if (h == 1 && data.vertical[v] <= 90) {
        EXPECT_NEAR(out.At(h, v), data.At(h, v) * std::exp(0.5), 1e-9);
      } else {
        EXPECT_TRUE(SameBits(out.At(h, v), data.At(h, v)));
      }
    }
  }
  EXPECT_EQ(out.keywords.size(), data.keywords.size());
  EXPECT_EQ(out.horizontal, data.horizontal);
}

TEST(PlaneFocus, AChangeOfAllPlanesKeepsEachPlanesRatioToTheMean) {
  const PhotometricData data = FourPlanes();
  const Curve from = FocusCurveOf(data, {});
  const Curve to = Raised(Raised(from, 45, 0.7), 0, -0.2);
  const PhotometricData out = WithFocusCurveChange(data, {}, from, to);
  const struct {
    std::size_t v;
    double factor;
  } rows[] = {{0, std::exp(-0.2)}, {1, std::exp(0.7)}, {2, 1}, {3, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "gamma " << data.vertical[row.v]);
    for (std::size_t h = 0; h < 4; ++h) EXPECT_NEAR(out.At(h, row.v), data.At(h, row.v) * row.factor, 1e-9);
    // The mean moved by the factor: the new mean over the old.
    EXPECT_NEAR(FocusValueAt(out, {}, row.v), FocusValueAt(data, {}, row.v) * row.factor, 1e-9);
  }
  // A dark plane stays dark where the mean has light.
  EXPECT_EQ(out.At(3, 1), 0.0);
}

TEST(PlaneFocus, BelowTheChartsFloorLightIsAddedAndNeverNegativeOrInfinite) {
  PhotometricData data = FourPlanes();
  const PlaneFocus c270{3};
  const Curve from = FocusCurveOf(data, c270);
  // Drawn up from the floor at 45 degrees: the light above 0.001 cd added.
  const PhotometricData up = WithFocusCurveChange(data, c270, from, Raised(from, 45, std::log(50000.0)));
  EXPECT_NEAR(up.At(3, 1), 50 - 0.001, 1e-9);
  // Drawn down at the floor: nothing changes.
  const PhotometricData down = WithFocusCurveChange(data, c270, from, Raised(from, 45, -3));
  EXPECT_EQ(down.At(3, 1), 0.0);
  // A change beyond a double's range is held at the largest double.
  Curve huge = from;
  huge.fill(1e6);
  const PhotometricData held = WithFocusCurveChange(data, {}, FocusCurveOf(data, {}), huge);
  for (const double value : held.candela) {
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_GE(value, 0.0);
  }
}

TEST(PlaneFocus, StepsGoRoundThePlanesAndBackToAll) {
  const PhotometricData data = FourPlanes();
  const struct {
    PlaneFocus from;
    int steps;
    PlaneFocus to;
  } cases[] = {{{}, 1, {0}}, {{}, -1, {3}}, {{3}, 1, {}}, {{0}, -1, {}}, {{1}, 2, {3}}, {{2}, 10, {2}}};
  for (const auto& c : cases) EXPECT_EQ(SteppedFocus(data, c.from, c.steps), c.to);
  PhotometricData one = data;
  one.horizontal = {0};
  one.candela.resize(5);
  EXPECT_EQ(SteppedFocus(one, {}, 1), PlaneFocus{});
  EXPECT_EQ(FocusText(data, {1}), "C 90\u00B0");
  EXPECT_EQ(FocusText(data, {}), "all 4 planes");
}

class WholeEditing : public testing::Test, protected ControllerOnTestWindow {
 protected:
  std::shared_ptr<const PhotometricData> LoadPlanes() {
    file = folder.Write("planes.ies", ReadWholeFile(PROJECT1_TEST_DATA "/lm63-2002-planes.ies"));
    controller.LoadFile(file);
    return controller.WholeNow();
  }
  // A press, one tick with the pointer at (x, y) on the chart, a release.
  void Click(int x, int y) {
    controller.PointerMoved(x, y);
    controller.LeftButtonDown();
    controller.Tick();
    controller.LeftButtonUp();
  }
  TempFolder folder;
  std::string file;
};

TEST_F(WholeEditing, AClickInOnePlaneChangesThatPlaneAloneAndUndoBringsTheFileBack) {
  const std::shared_ptr<const PhotometricData> loaded = LoadPlanes();
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->horizontal.size(), 5u);
  controller.StepFocus(1);
  controller.StepFocus(1);
  ASSERT_EQ(controller.Focus(), PlaneFocus{1});
  EXPECT_EQ(controller.FocusLine(), "C 22.5\u00B0");
  // The chart shows the plane: 1100 cd at 0 degrees.
  EXPECT_NEAR(std::exp(IntensityCurve[0]), 1100, 1e-6);
  Click(190, 200);
  const std::shared_ptr<const PhotometricData> edited = controller.WholeNow();
  ASSERT_EQ(edited->candela.size(), loaded->candela.size());
  const std::size_t n = loaded->vertical.size();
  bool planeChanged = false;
  for (std::size_t i = 0; i < loaded->candela.size(); ++i) {
    if (i / n == 1) {
      planeChanged = planeChanged || edited->candela[i] != loaded->candela[i];
    } else {
      EXPECT_TRUE(SameBits(edited->candela[i], loaded->candela[i])) << "value " << i;
    }
  }
  EXPECT_TRUE(planeChanged);
  EXPECT_TRUE(controller.Subject().edited);
  EXPECT_EQ(controller.Subject().file, edited);
  // Undo: the file as loaded, the very data; redo: the edit again, bit for bit.
  EXPECT_TRUE(controller.Undo());
  EXPECT_EQ(controller.WholeNow(), loaded);
  EXPECT_FALSE(controller.Subject().edited);
  EXPECT_TRUE(controller.Redo());
  EXPECT_EQ(std::memcmp(controller.WholeNow()->candela.data(), edited->candela.data(),
                        edited->candela.size() * sizeof(double)),
            0);
}

TEST_F(WholeEditing, ExportWritesEveryPlaneAndSaveSaysWhatItLeavesOut) {
  const std::shared_ptr<const PhotometricData> loaded = LoadPlanes();
  Click(190, 200);
  const std::shared_ptr<const PhotometricData> edited = controller.WholeNow();
  const std::string exported = folder.Path() + "/out.ies";
  controller.ExportFile(ExportFormat::Lm63_2002, exported, LuminaireInfo{});
  const PhotometricData back = ReadLm63Photometry(ReadWholeFile(exported));
  EXPECT_EQ(back.horizontal, loaded->horizontal);
  EXPECT_EQ(back.vertical, loaded->vertical);
  ASSERT_EQ(back.candela.size(), edited->candela.size());
  for (std::size_t i = 0; i < back.candela.size(); ++i) EXPECT_EQ(back.candela[i], edited->candela[i]);
  EXPECT_EQ(back.Keyword("LUMINAIRE"), "downlight, five planes");
  const PlainLm63 plain = ReadPlainLm63(ReadWholeFile(exported));
  EXPECT_EQ(plain.horizontal, loaded->horizontal);
  EXPECT_EQ(plain.candela, edited->candela);

  controller.SaveFile(folder.Path() + "/saved");
  EXPECT_EQ(ReadWholeFile(folder.Path() + "/saved.ies").size(), 2860u);
  const std::vector<std::string>& notice = controller.Document().notice;
  ASSERT_FALSE(notice.empty());
  EXPECT_EQ(notice.front(), "saved as their mean, without the planes themselves; Export keeps every plane");
}

TEST_F(WholeEditing, ADrawnCurveStaysACurveAlone) {
  Click(190, 200);
  EXPECT_EQ(controller.WholeNow(), nullptr);
  EXPECT_EQ(controller.FocusLine(), "");
  controller.StepFocus(1);
  EXPECT_EQ(controller.Focus(), PlaneFocus{});
}

// A real road luminaire of 73 C-planes x 181 gamma angles, its peak of
// 5 613.79 cd at C45 (tests/data/road-73-planes.ies, "ITALO 1 5P5 S05
// 3.140-3M" from the test files of eulumdat-rs, MIT or Apache-2.0): a
// stray click in all planes keeps every plane's share, and Export writes
// them all.
TEST_F(WholeEditing, AClickOnARealRoadLuminaireKeepsItsPlanes) {
  file = folder.Write("road.ies", ReadWholeFile(PROJECT1_TEST_DATA "/road-73-planes.ies"));
  controller.LoadFile(file);
  const std::shared_ptr<const PhotometricData> loaded = controller.WholeNow();
  ASSERT_EQ(loaded->horizontal.size(), 73u);
  EXPECT_EQ(controller.FocusLine(), "all 73 planes");
  Click(250, 250);  // 60 degrees, 148 cd
  const std::shared_ptr<const PhotometricData> edited = controller.WholeNow();
  const std::size_t n = loaded->vertical.size();
  for (const std::size_t v : {std::size_t{30}, std::size_t{60}, std::size_t{75}}) {
    SCOPED_TRACE(testing::Message() << "gamma " << v);
    const double factor = edited->At(0, v) / loaded->At(0, v);
    for (std::size_t h = 0; h < 73; ++h) EXPECT_NEAR(edited->At(h, v) / loaded->At(h, v), factor, 1e-12);
  }
  EXPECT_GT(ComputeFileFigures(*edited).planeSpreadCd, 1000);
  const std::string exported = folder.Path() + "/road-out.ies";
  controller.ExportFile(ExportFormat::Lm63_2002, exported, LuminaireInfo{});
  // Its planes mirror each other in C0-C180, edited alike: written as the
  // half 0..180, the symmetry the values have.
  const PhotometricData back = ReadLm63Photometry(ReadWholeFile(exported));
  ASSERT_EQ(back.horizontal.size(), 37u);
  EXPECT_EQ(back.horizontal.back(), 180.0);
  EXPECT_EQ(back.vertical.size(), n);
  for (std::size_t i = 0; i < back.candela.size(); ++i) ASSERT_EQ(back.candela[i], edited->candela[i]) << i;
  // As EULUMDAT: the same planes, values in cd/klm of the lamps' flux.
  const std::string asLdt = folder.Path() + "/road-out.ldt";
  controller.ExportFile(ExportFormat::Eulumdat, asLdt, LuminaireInfo{});
  const PhotometricData ldt = ReadEulumdatPhotometry(ReadWholeFile(asLdt));
  EXPECT_EQ(ldt.horizontal, back.horizontal);
  ASSERT_EQ(ldt.candela.size(), back.candela.size());
  for (std::size_t i = 0; i < ldt.candela.size(); ++i) ASSERT_NEAR(ldt.candela[i], back.candela[i], 1e-9 * 6000) << i;
  EXPECT_EQ(back.Keyword("LUMINAIRE"), "ITALO 1 X 5P5 S05 3.140-3M");
  // In the plane of the peak alone: the other 72 stay bit for bit.
  controller.Undo();
  controller.SetFocus({9});
  EXPECT_EQ(controller.FocusLine(), "C 45\u00B0");
  Click(250, 250);
  const std::shared_ptr<const PhotometricData> onePlane = controller.WholeNow();
  for (std::size_t i = 0; i < loaded->candela.size(); ++i) {
    if (i / n != 9) {
      ASSERT_TRUE(SameBits(onePlane->candela[i], loaded->candela[i])) << "value " << i;
    }
  }
  // No longer symmetric: Export writes all 73 planes, as read apart from
  // the tool's readers too.
  controller.ExportFile(ExportFormat::Lm63_2002, exported, LuminaireInfo{});
  EXPECT_EQ(ReadLm63Photometry(ReadWholeFile(exported)).horizontal.size(), 73u);
  const PlainLm63 plain = ReadPlainLm63(ReadWholeFile(exported));
  EXPECT_EQ(plain.horizontal, loaded->horizontal);
  EXPECT_EQ(plain.candela, onePlane->candela);
}

TEST_F(WholeEditing, TheWideViewDrawsLightAboveTheHorizontal) {
  ViewParams[vpAreaOfEditing] = -50;  // a narrow reach
  // A drawn curve: light drawn at 135 degrees makes it one plane, 0..180.
  controller.SetChartView(ChartView::Wide);
  Click(10 + 2 * 135, 200);
  std::shared_ptr<const PhotometricData> whole = controller.WholeNow();
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->horizontal.size(), 1u);
  EXPECT_EQ(whole->vertical.back(), 180.0);
  // The value the chart shows there after the tick's smoothing.
  const double drawn = std::exp(controller.Document().upper[135 - kCurveSamples]);
  EXPECT_GT(drawn, 1000);
  EXPECT_NEAR(whole->At(0, 135), drawn, 1e-9);
  EXPECT_EQ(whole->At(0, 100), 0.0) << "no light where none was drawn";
  EXPECT_TRUE(controller.Undo());
  EXPECT_EQ(controller.WholeNow(), nullptr);

  // A file of 0..90 degrees reaches to 180 in its own step, dark but where
  // the light was drawn; its light below stays bit for bit.
  const std::shared_ptr<const PhotometricData> loaded = LoadPlanes();
  Click(10 + 2 * 135, 200);
  whole = controller.WholeNow();
  ASSERT_EQ(whole->vertical.size(), 37u);
  EXPECT_EQ(whole->vertical.back(), 180.0);
  const std::size_t n = whole->vertical.size();
  for (std::size_t h = 0; h < 5; ++h) {
    for (std::size_t v = 0; v <= 12; ++v) EXPECT_TRUE(SameBits(whole->At(h, v), loaded->At(h, v)));
    EXPECT_NEAR(whole->candela[h * n + 27], std::exp(controller.Document().upper[135 - kCurveSamples]) - 0.001, 1e-9)
        << "plane " << h;  // 135 degrees
  }
  // Back in the 0..90 view the chart is the curve below the horizontal.
  controller.SetChartView(ChartView::Lower);
  EXPECT_EQ(controller.View(), ChartView::Lower);
}

TEST_F(WholeEditing, ATransformIsOneUndoStepOfTheWholeDistribution) {
  const std::shared_ptr<const PhotometricData> loaded = LoadPlanes();
  const std::size_t steps = controller.Document().history.UndoCount();
  controller.ChangeWhole(TransformStep({TransformKind::Rotate, 90, 0}));
  EXPECT_EQ(controller.Document().history.UndoCount(), steps + 1);
  controller.ChangeWhole(TransformStep({TransformKind::Rotate, -90, 0}));
  // A quarter turn and back on a grid of 22.5 degrees: the values moved, not
  // computed.
  std::shared_ptr<const PhotometricData> back = controller.WholeNow();
  EXPECT_EQ(back->horizontal, loaded->horizontal);
  EXPECT_EQ(back->candela, loaded->candela);
  EXPECT_TRUE(controller.Undo());
  EXPECT_TRUE(controller.Undo());
  EXPECT_EQ(controller.WholeNow(), loaded);
  // A refused transform changes nothing.
  EXPECT_THROW(controller.ChangeWhole(TransformStep({TransformKind::Resample, 7, 5})), std::invalid_argument);
  EXPECT_EQ(controller.WholeNow(), loaded);
  // A drawn curve tilted becomes a distribution of its own.
  controller.Reset();
  controller.ChangeWhole(TransformStep({TransformKind::Tilt, 10, 0}));
  ASSERT_NE(controller.WholeNow(), nullptr);
  EXPECT_GT(controller.WholeNow()->horizontal.size(), 1u);
}

// A file of 361 x 181 values edited in all planes 200 times: the history
// keeps far less than a copy per step, and every step comes back bit for
// bit by undo and redo.
TEST(DataVersions, TwoHundredStepsOfALargeFileStayWithin20MB) {
  PhotometricData data;
  data.lumensPerLamp = -1;
  for (int c = 0; c <= 360; ++c) data.horizontal.push_back(c);
  for (int g = 0; g <= 180; ++g) data.vertical.push_back(g);
  data.candela.resize(data.horizontal.size() * data.vertical.size());
  for (std::size_t i = 0; i < data.candela.size(); ++i) data.candela[i] = 100 + static_cast<double>(i % 977);
  History history;
  DataVersionPtr now = DataVersion::Root(data);
  const Curve from = FocusCurveOf(data, {});
  std::vector<std::vector<double>> seen;
  for (int step = 0; step < 200; ++step) {
    const Curve to = Raised(from, step % 91, 0.01);
    const DataVersionPtr next = DataVersion::After(now, [to, from](const PhotometricData& d) {
      return WithFocusCurveChange(d, {}, from, to);
    });
    history.Record({from, {}, {now, {}}}, {to, {}, {next, {}}});
    if (step % 50 == 0) seen.push_back(next->Data()->candela);
    now->Release();
    now = next;
  }
  std::vector<DataVersionPtr> heads = history.Versions();
  heads.push_back(now);
  const std::size_t bytes = HeldBytesOf(heads);
  std::printf("200 steps of a 361 x 181 file hold %.1f MB of values\n", static_cast<double>(bytes) / 1e6);
  EXPECT_LT(bytes, 20u * 1000 * 1000);
  // Steps 0, 50, 100 and 150 made anew from the versions kept.
  EditState state{from, {}, {now, {}}};
  for (int back = 199; back >= 0; --back) {
    ASSERT_TRUE(history.Undo(state));
  }
  EXPECT_EQ(state.whole.version->Data()->candela, data.candela);
  for (int step = 0; step < 200; ++step) {
    ASSERT_TRUE(history.Redo(state));
    if (step % 50 == 0) {
      EXPECT_EQ(state.whole.version->Data()->candela, seen[static_cast<std::size_t>(step / 50)]);
    }
    if (state.whole.version != now) state.whole.version->Release();
  }
}

}  // namespace
