// The "Load" button: the open dialog, the new curve repainted at once, and
// refusals that leave the curve and the window as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "formats/EulumdatWriter.h"
#include "formats/IesReader.h"
#include "model/LightModel.h"
#include "edit/FileNotice.h"
#include "model/WindowLayout.h"
#include "render/Readout.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/Unit1.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

constexpr QRgb kGreen = 0xFF00FF00u;

class LoadTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A curve and view parameters of their own on screen before each load.
    ViewParams = {4, -8, 15};
    for (int i = 0; i < kCurveSamples; ++i) IntensityCurve[i] = 1.0 + i / 30.0;
    form->Repaint();
  }

  // Clicks "Load" and answers the dialog with `fileName`.
  std::unique_ptr<ModalDriver> ClickLoad(const std::string& fileName) {
    auto answers = std::make_unique<ModalDriver>();
    answers->name = fileName;
    answers->cancel = fileName.empty();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QTest::qWait(20);
    return answers;
  }

  // A mark that only a repaint removes.
  void Mark() {
    TCanvas& canvas = form->Canvas();
    canvas.Pen.Color = 0x00FF00;
    canvas.MoveTo(203, 103);
    canvas.LineTo(208, 103);
  }
  bool Marked() const { return form->Framebuffer().pixel(205, 103) == kGreen; }

  TempFolder dir;
};

TEST_F(LoadTest, ALoadedCurveReplacesTheOldOneAndIsRepaintedAtOnce) {
  const std::string bytes =
      "IESNA:\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 45 90\r\n0\r\n5000 300 2\r\n";
  const Curve expected = ParseIesCurve(bytes);
  Mark();
  const auto answers = ClickLoad(dir.Write("shape.ies", bytes));
  EXPECT_EQ(answers->dialogs, 1);
  EXPECT_TRUE(answers->boxTexts.empty()) << answers->boxTexts.front();
  EXPECT_EQ(IntensityCurve, expected);
  EXPECT_EQ(ViewParams, (ViewParamArray{4, -8, 15}));
  EXPECT_FALSE(Marked());
  const QImage shown = form->Framebuffer().copy();
  form->Repaint();
  EXPECT_EQ(shown, form->Framebuffer());
}

TEST_F(LoadTest, ARefusedLoadShowsItsMessageAndChangesNothing) {
  const std::string header = "IESNA:\r\nTILT=NONE\r\n1 1000 1 1 1 1 2 0 0 0\r\n1 1 20\r\n";
  std::string manyAngles = header;
  for (int k = 1; k <= 1000; ++k) manyAngles += std::to_string(k) + " ";
  const std::string fifo = dir / "pipe.ies";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Each box shows the message alone, and beneath it the file and the line
  // where the strict reader finds the fault in it.
  const struct {
    std::string path;
    std::string message;
    std::string detail;
  } cases[] = {
      {dir.Write("comma.ies", header + "0 0 250,5\r\n"), "Invalid numeric input.", "In comma.ies, line 5."},
      {dir.Write("notilt.ies", "IESNA:\r\n1 2 3\r\n"), "Not an IES file: no TILT= line.", "In notilt.ies, line 2."},
      {dir.Write("many.ies", manyAngles), "More than 999 vertical angles.", "In many.ies, line 5."},
      {dir / "missing.ies", "File not found.", "In missing.ies."},
      {fifo, "Not a regular file.", "In pipe.ies."},
      {dir.Write("flood.ies", "IESNA:\r\nTILT=NONE\r\n1 1000 1 3 1 2 2 0 0 0\r\n1 1 20\r\n-90 0 90\r\n0\r\n5 3 2\r\n"),
       "Type B photometry (floodlights) is not read, only type C.", "In flood.ies, line 3."},
      // The message names its line itself: the file alone beneath it.
      {dir.Write("short.LDT", "Maker\r\n1\r\n1\r\n"),
       "Not a complete EULUMDAT file: line 4 (number of C-planes) is missing.", "In short.LDT."},
      // Cut off before the candela values are complete, read by position and
      // by the header.
      {dir.Write("cut.ies", header + "0 45 90 0 250 100\r\n"), "The file ends before its data are complete.",
       "In cut.ies, line 5."},
      {dir.Write("cut-planes.ies", "IESNA:\r\nTILT=NONE\r\n1 1000 1 2 4 1 2 0 0 0\r\n1 1 20\r\n0 90\r\n0 30 60 90\r\n5 3\r\n"),
       "The file ends before its data are complete.", "In cut-planes.ies, line 7."},
  };
  const Curve before = IntensityCurve;
  PipeWatchdog watchdog(fifo, PipeWatchdog::Waiting::Reader);
  for (const auto& [path, message, detail] : cases) {
    Mark();
    const QImage shown = form->Framebuffer().copy();
    const auto answers = ClickLoad(path);
    ASSERT_EQ(answers->boxTexts.size(), 1) << path;
    EXPECT_EQ(answers->boxTexts.front(), message);
    EXPECT_EQ(answers->boxDetails.front(), detail);
    EXPECT_EQ(IntensityCurve, before) << path;
    EXPECT_EQ(form->Framebuffer(), shown) << path;
    EXPECT_TRUE(Marked()) << path;
    EXPECT_TRUE(form->isVisible());
  }
  EXPECT_FALSE(watchdog.Stop()) << "the load waited for a writer of the named pipe";
}

// A name ending in ".ldt" (any case) is read as EULUMDAT.
TEST_F(LoadTest, AnLdtFileIsReadAsEulumdat) {
  Curve spot{};
  for (int k = 0; k < kCurveSamples; ++k) spot[k] = k < 30 ? 9.0 - k / 10.0 : -6.0;
  const std::string path = dir.Write("spot.Ldt", FormatEulumdatFile(spot, LuminaireInfo{}, {2026, 12, 16}, "spot.Ldt"));
  const auto answers = ClickLoad(path);
  EXPECT_TRUE(answers->boxTexts.empty()) << answers->boxTexts.front();
  for (int k = 0; k < kCurveSamples; ++k) EXPECT_NEAR(IntensityCurve[k], spot[k], 1e-9) << k;
}

TEST_F(LoadTest, CancellingTheDialogChangesAndRepaintsNothing) {
  const Curve before = IntensityCurve;
  Mark();
  const QImage shown = form->Framebuffer().copy();
  const auto answers = ClickLoad("");
  EXPECT_EQ(answers->dialogs, 1);
  EXPECT_TRUE(answers->boxTexts.empty());
  EXPECT_EQ(IntensityCurve, before);
  EXPECT_EQ(form->Framebuffer(), shown);
  EXPECT_TRUE(Marked());
}

// A file that holds more than the curve: the readout's last line says so,
// and only that line differs from the window without the notice.
TEST_F(LoadTest, AnUplightSaysInTheReadoutWhatTheCurveLeavesOut) {
  const auto answers = ClickLoad(dir.Write(
      "uplight.ies",
      "IESNA:LM-63-2002\r\n[TEST] u\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 90 180\r\n0\r\n100 100 100\r\n"));
  ASSERT_TRUE(answers->boxTexts.empty()) << answers->boxTexts.front();
  ASSERT_FALSE(form->Controller().Document().notice.empty());
  const QImage withNotice = form->Framebuffer().copy();
  // A press and a release with no tick between: a drag that edits nothing,
  // which still takes the notice away.
  form->Controller().LeftButtonDown();
  form->Controller().LeftButtonUp();
  form->Repaint();
  const QImage without = form->Framebuffer().copy();
  const QRect lastLine(kStripLeft, kStripTop + 2 * kReadoutLineHeight, kStripRight - kStripLeft, kReadoutLineHeight);
  EXPECT_NE(withNotice.copy(lastLine), without.copy(lastLine));
  QImage outside = withNotice;
  for (int y = lastLine.top(); y <= lastLine.bottom(); ++y)
    for (int x = lastLine.left(); x <= lastLine.right(); ++x) outside.setPixel(x, y, without.pixel(x, y));
  EXPECT_EQ(outside, without);
}

// "Import EULUMDAT…": a dialog of its own for .ldt files, one undo step.
TEST_F(LoadTest, ImportEulumdatReadsAnLdtFileThroughItsOwnDialog) {
  Curve spot{};
  for (int k = 0; k < kCurveSamples; ++k) spot[k] = k < 30 ? 9.0 - k / 10.0 : -6.0;
  const std::string path = dir.Write("spot.ldt", FormatEulumdatFile(spot, LuminaireInfo{}, {2026, 12, 16}, "spot.ldt"));
  const Curve before = IntensityCurve;
  ModalDriver answers;
  answers.name = path;
  QStringList filters;
  answers.beforeConfirm = [&filters] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) filters = dialog->nameFilters();
  };
  form->EditorActions->Entry(kImportEulumdatCaption)->trigger();
  QTest::qWait(20);
  EXPECT_EQ(answers.dialogs, 1);
  EXPECT_TRUE(answers.boxTexts.empty()) << answers.boxTexts.front();
  EXPECT_EQ(filters, QStringList{"EULUMDAT (*.ldt)"});
  for (int k = 0; k < kCurveSamples; ++k) EXPECT_NEAR(IntensityCurve[k], spot[k], 1e-9) << k;
  form->EditorActions->Entry(kUndoCaption)->trigger();
  EXPECT_EQ(IntensityCurve, before);
}

}  // namespace
