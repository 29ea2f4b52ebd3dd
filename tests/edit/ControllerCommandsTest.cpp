// The controller's calls behind the menu's entries: a table imported, the
// curve scaled to a flux or a peak, the curve and what the diagrams are of
// read, and the report handed to the writer the window gives, each
// driven on a controller with a fake view.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "edit/EditorController.h"
#include "photometric/FileFigures.h"
#include "formats/ExportFormats.h"
#include "model/LightModel.h"
#include "model/Scaling.h"
#include "platform/InOutError.h"
#include "support/EditorFixture.h"
#include "support/TempFolder.h"

namespace {

// Every sample `candela`, and the first `first`.
Curve Flat(double candela, double first) {
  Curve curve;
  curve.fill(std::log(candela));
  curve[0] = std::log(first);
  return curve;
}

// Every intensity below the smallest double: no light at all.
Curve Dark() {
  Curve curve;
  curve.fill(-20000.0);
  return curve;
}

const std::string kConforming =
    "IESNA:LM-63-2002\r\n[TEST] R-12\r\n[LUMINAIRE] Wall 7\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 8\r\n"
    "0 90 180\r\n0\r\n100 50 25\r\n";

class ControllerCommandsTest : public testing::Test, protected ControllerOnTestWindow {
 protected:
  void SetUp() override { controller.AddCurveListener([this] { ++calls; }); }
  std::size_t UndoCount() const { return controller.Document().history.UndoCount(); }

  // Nothing changed since `curve` was set: no step, no repaint, no listener.
  void ExpectUnchanged(const Curve& curve, const char* what) const {
    EXPECT_EQ(IntensityCurve, curve) << what;
    EXPECT_EQ(UndoCount(), 0u) << what;
    EXPECT_EQ(view.repaints, 0) << what;
    EXPECT_EQ(calls, 0) << what;
  }

  int calls = 0;
  TempFolder folder;
};

TEST_F(ControllerCommandsTest, ATableIsImportedAsOneUndoStepWhateverItsName) {
  // 100 cd at 0 and 90 degrees, 400 at 45: the logarithm taken linear
  // between the pairs, so at 45 exactly log 400 and at 10 two ninths of the
  // way up from log 100.
  const std::string table = folder.Write("lamp.txt", "angle;candela\n0;100\n45;400\n90;100\n");
  controller.ImportTable(table);
  EXPECT_DOUBLE_EQ(IntensityCurve[0], std::log(100.0));
  EXPECT_DOUBLE_EQ(IntensityCurve[45], std::log(400.0));
  EXPECT_DOUBLE_EQ(IntensityCurve[90], std::log(100.0));
  EXPECT_NEAR(IntensityCurve[10], std::log(100.0) + 10.0 / 45.0 * std::log(4.0), 1e-12);
  EXPECT_EQ(UndoCount(), 1u);
  EXPECT_EQ(view.repaints, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(controller.Undo());
  EXPECT_EQ(IntensityCurve, Curve{});
}

TEST_F(ControllerCommandsTest, ATableThatCannotBeReadChangesNothing) {
  IntensityCurve = Flat(10, 10);
  const struct {
    const char* name;
    std::string file;
    std::string message;
  } cases[] = {
      {"angles going back", folder.Write("back.csv", "0,100\n30,50\n20,40\n"), "Line 3: the angles must increase"},
      {"a negative intensity", folder.Write("negative.csv", "0,100\n30,-5\n"),
       "Line 2: the candela value must not be negative"},
      {"no pair at all", folder.Write("empty.csv", "angle,candela\n"), "No angle and candela pairs in the table"},
      {"no such file", folder / "missing.csv", ""},  // the reading's own message
  };
  for (const auto& c : cases) {
    try {
      controller.ImportTable(c.file);
      ADD_FAILURE() << c.name << ": not refused";
    } catch (const EInOutError& error) {
      if (!c.message.empty()) {
        EXPECT_EQ(std::string(error.what()), c.message) << c.name;
      }
    }
    ExpectUnchanged(Flat(10, 10), c.name);
  }
}

TEST_F(ControllerCommandsTest, ScalingMultipliesTheCurveToTheFigureAsOneStep) {
  // Every zone's solid angle adds up to the hemisphere's 2 pi sr: 100 cd
  // everywhere is 200 pi lm; half the flux halves every intensity.
  IntensityCurve = Flat(100, 100);
  EXPECT_NEAR(controller.FigureNow(ScaleFigure::Flux), 200 * std::numbers::pi, 1e-9);
  EXPECT_NEAR(controller.FigureNow(ScaleFigure::Peak), 100, 1e-9);
  controller.ScaleCurve(ScaleFigure::Flux, 100 * std::numbers::pi);
  for (double sample : IntensityCurve) EXPECT_NEAR(sample, std::log(50.0), 1e-12);
  EXPECT_EQ(UndoCount(), 1u);
  EXPECT_EQ(calls, 1);

  // A peak of 200 cd at 0 over 100 elsewhere, scaled to a peak of 50: a
  // quarter of each.
  IntensityCurve = Flat(100, 200);
  EXPECT_NEAR(controller.FigureNow(ScaleFigure::Peak), 200, 1e-9);
  controller.ScaleCurve(ScaleFigure::Peak, 50);
  EXPECT_NEAR(IntensityCurve[0], std::log(50.0), 1e-12);
  EXPECT_NEAR(IntensityCurve[60], std::log(25.0), 1e-12);
  EXPECT_EQ(UndoCount(), 2u);
  EXPECT_TRUE(controller.Undo());
  EXPECT_EQ(IntensityCurve, Flat(100, 200)) << "one step back is the curve before the scaling";
}

TEST_F(ControllerCommandsTest, AScalingThatIsRefusedChangesNothing) {
  const struct {
    const char* name;
    Curve curve;
    ScaleFigure figure;
    double value;
  } cases[] = {
      {"a flux of 0", Flat(100, 100), ScaleFigure::Flux, 0},
      {"a negative peak", Flat(100, 100), ScaleFigure::Peak, -5},
      {"no number typed", Flat(100, 100), ScaleFigure::Peak, std::nan("")},
      {"a curve that emits nothing", Dark(), ScaleFigure::Flux, 1000},
  };
  for (const auto& c : cases) {
    IntensityCurve = c.curve;
    EXPECT_THROW(controller.ScaleCurve(c.figure, c.value), ScalingError) << c.name;
    ExpectUnchanged(c.curve, c.name);
  }
}

TEST_F(ControllerCommandsTest, TheCurveAndTheSubjectAreWhatTheWindowShows) {
  // A drawn curve: no file.
  IntensityCurve = Flat(100, 300);
  DiagramSubject subject = controller.Subject();
  EXPECT_EQ(controller.CurveNow(), Flat(100, 300));
  EXPECT_EQ(subject.curve, Flat(100, 300));
  EXPECT_EQ(subject.file, nullptr);
  EXPECT_EQ(subject.fileName, "");
  EXPECT_FALSE(subject.edited);

  // A curve on trial is the one shown.
  controller.PreviewCurve(Flat(7, 7));
  EXPECT_EQ(controller.CurveNow(), Flat(7, 7));
  EXPECT_EQ(controller.Subject().curve, Flat(7, 7));
  controller.CancelPreview();

  // A conforming file as loaded: of the file's own data, until edited.
  const std::string file = folder.Write("wall.ies", kConforming);
  controller.LoadFile(file);
  subject = controller.Subject();
  EXPECT_EQ(subject.fileName, file);
  ASSERT_NE(subject.file, nullptr);
  EXPECT_EQ(subject.file->vertical.back(), 180.0);
  EXPECT_FALSE(subject.edited);
  const std::shared_ptr<const PhotometricData> loaded = subject.file;
  controller.ScaleCurve(ScaleFigure::Peak, 10);
  subject = controller.Subject();
  EXPECT_EQ(subject.fileName, file);
  // Edited, the subject is still the whole distribution, every plane and
  // angle of it, as edited.
  ASSERT_NE(subject.file, nullptr);
  EXPECT_NE(subject.file, loaded);
  EXPECT_TRUE(subject.edited);
  EXPECT_EQ(subject.file->vertical, loaded->vertical);
  EXPECT_NEAR(ComputeFileFigures(*subject.file).peakCd, 10, 1e-9);
  EXPECT_EQ(subject.curve, controller.CurveNow());
}

TEST_F(ControllerCommandsTest, TheReportGoesToTheWritersNameAsItStandsAndChangesNothing) {
  const std::string file = folder.Write("wall.ies", kConforming);
  controller.LoadFile(file);
  const Curve loaded = IntensityCurve;
  const int repaints = view.repaints;
  const std::size_t steps = UndoCount();
  struct Written {
    std::string name;
    DiagramSubject subject;
    LuminaireInfo luminaire;
    IssueDate date;
  };
  std::vector<Written> written;
  const ReportWriter recorder = [&written](const std::string& name, const DiagramSubject& subject,
                                           const LuminaireInfo& luminaire, const IssueDate& date) {
    written.push_back({name, subject, luminaire, date});
  };
  const LuminaireInfo info{"Downlight", "Acme", "LED", 7.5};
  controller.ExportReport(folder / "sheet", info, recorder);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].name, folder / "sheet") << "no ending added: the window chose the name";
  EXPECT_EQ(written[0].subject.fileName, file);
  EXPECT_NE(written[0].subject.file, nullptr);
  EXPECT_EQ(written[0].subject.curve, loaded);
  EXPECT_EQ(written[0].luminaire.luminaire, "Downlight");
  EXPECT_EQ(written[0].luminaire.inputWatts, 7.5);
  const IssueDate today = TodaysDate();
  EXPECT_EQ(written[0].date.year, today.year);
  EXPECT_EQ(written[0].date.month, today.month);
  EXPECT_EQ(written[0].date.day, today.day);

  // A writer's failure passes on, with nothing changed.
  const ReportWriter failing = [](const std::string&, const DiagramSubject&, const LuminaireInfo&, const IssueDate&) {
    throw EInOutError(5);
  };
  EXPECT_THROW(controller.ExportReport(folder / "sheet.pdf", info, failing), EInOutError);
  EXPECT_EQ(IntensityCurve, loaded);
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_EQ(view.repaints, repaints);
  EXPECT_TRUE(folder.Names() == std::vector<std::string>{"wall.ies"});
}

}  // namespace
