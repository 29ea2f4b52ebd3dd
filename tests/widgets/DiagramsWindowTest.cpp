// The diagrams window beside the main window: opened and closed by its
// entry, following ReplaceCurve, Undo and Redo at once and a drag at most
// every 16 ms, and the report exported from the context menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <array>
#include <numbers>
#include <vector>

#include "edit/EditorController.h"
#include "model/LightModel.h"
#include "model/Smoothing.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/DiagramsSource.h"
#include "shell/DiagramsWindow.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

namespace {

class DiagramsWindowTest : public MainWindowTest {
 protected:
  TMenuCommands& Commands() { return *form->Commands; }
  TDiagramsWindow& Window() { return *Commands().DiagramsWindow; }

  void Open() {
    form->EditorActions->Entry(kDiagramsEntryCaption)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    QTest::qWait(30);
  }

  // Runs the event loop until the window has painted `curve`.
  bool Shows(const Curve& curve) {
    for (int i = 0; i < 100 && Window().ShownCurve() != curve; ++i) QTest::qWait(5);
    return Window().ShownCurve() == curve;
  }
};

Curve Spot() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) {
    curve[static_cast<std::size_t>(k)] = std::log(1000 * std::pow(std::cos(k * std::numbers::pi / 180), 20) + 1e-3);
  }
  return curve;
}

TEST_F(DiagramsWindowTest, F2OpensAndClosesASecondWindowThatScales) {
  // Nothing of the window is built before it is first opened.
  EXPECT_EQ(Commands().DiagramsWindow, nullptr);
  EXPECT_EQ(form->EditorActions->Entry(kDiagramsEntryCaption)->shortcut(), QKeySequence(Qt::Key_F2));
  // F2 in the main window opens it.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_F2, Qt::NoModifier);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  EXPECT_TRUE(Window().isWindow());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(form->isVisible());
  const QImage large = Window().grab().toImage();
  Window().resize(400, 300);
  QTest::qWait(30);
  const QImage small = Window().grab().toImage();
  EXPECT_EQ(small.width(), 400);
  // The drawing is there at both sizes: red curve pixels in each.
  for (const QImage* image : {&large, &small}) {
    int red = 0;
    for (int y = 0; y < image->height(); ++y)
      for (int x = 0; x < image->width(); ++x) {
        const QRgb p = image->pixel(x, y);
        red += qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100;
      }
    EXPECT_GT(red, 50);
  }
  // F2 in the diagrams window closes it.
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  QTest::keyClick(&Window(), Qt::Key_F2, Qt::NoModifier);
  QTest::qWait(10);
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(DiagramsWindowTest, FollowsReplaceCurveUndoAndRedoAtOnce) {
  Open();
  ASSERT_TRUE(Shows(Curve{}));
  const Curve spot = Spot();
  form->Controller().ReplaceCurve(spot);
  EXPECT_TRUE(Shows(spot));
  ASSERT_TRUE(form->Controller().Undo());
  EXPECT_TRUE(Shows(Curve{}));
  ASSERT_TRUE(form->Controller().Redo());
  EXPECT_TRUE(Shows(spot));
  form->Controller().Reset();
  EXPECT_TRUE(Shows(Curve{}));
}

TEST_F(DiagramsWindowTest, FollowsADragAtMostOnceAFrame) {
  Open();
  const int before = Window().Paints();
  QElapsedTimer clock;
  clock.start();
  SendMouse(QEvent::MouseMove, Qt::NoButton, {100, 100});
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
  for (int i = 0; i < 20; ++i) {
    SendMouse(QEvent::MouseMove, Qt::LeftButton, {100 + 5 * i, 100 + 3 * i});
    QTest::qWait(10);
  }
  const int duringDrag = Window().Paints() - before;
  const qint64 elapsed = clock.elapsed();
  EXPECT_GE(duringDrag, 2) << "the window did not follow the drag";
  EXPECT_LE(duringDrag, elapsed / kDiagramsFrameMs + 2) << elapsed << " ms";
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {195, 157});
  EXPECT_TRUE(Shows(IntensityCurve));
  EXPECT_NE(IntensityCurve, Curve{});
}

TEST_F(DiagramsWindowTest, ExportReportAsksForTheLuminaireThenWritesThePdf) {
  TempFolder folder;
  const std::string chosen = folder / "sheet";
  bool formShown = false;
  QTimer driver;
  driver.setInterval(5);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* luminaire = dynamic_cast<TLuminaireForm*>(modal)) {
      formShown = true;
      luminaire->LuminaireEdit->setText(QStringLiteral("Spot 12"));
      luminaire->Buttons->button(QDialogButtonBox::Ok)->click();
    }
  });
  driver.start();
  ModalDriver files;
  files.name = chosen;
  form->EditorActions->Entry(kExportReportCaption)->trigger();
  driver.stop();
  EXPECT_TRUE(formShown);
  EXPECT_EQ(files.dialogs, 1);
  EXPECT_TRUE(files.boxTexts.empty());
  EXPECT_EQ(ReadWholeFile(chosen + ".pdf").rfind("%PDF-", 0), 0u);
  EXPECT_EQ(form->Controller().RememberedLuminaire().luminaire, "Spot 12");
}

// Load puts the loaded file's fields into the export form, replacing those
// of the luminaire before; a file without them clears them. The window's
// units are those the report is exported in.
TEST_F(DiagramsWindowTest, LoadReplacesTheFormsFieldsAndTheUnitsAreChosenInTheWindow) {
  TempFolder folder;
  form->Controller().RememberedLuminaire() = {"Previous luminaire", "Previous maker", "Old lamp", 12.0};
  const std::string wall = folder.Write(
      "wall.ies",
      "IESNA:LM-63-2002\r\n[TEST] W-1\r\n[TESTLAB] Lab\r\n[ISSUEDATE] 2025-05-05\r\n[MANUFAC] Wall Maker\r\n"
      "[LUMINAIRE] Wall 38\r\n[LAMP] LED 2700 K\r\nTILT=NONE\r\n1 1000 1 3 2 1 2 0 0 0\r\n1 1 8\r\n0 90 180\r\n"
      "0 90\r\n300 200 100\r\n300 150 250\r\n");
  form->Controller().LoadFile(wall);
  Open();
  Window().UnitsBox->setCurrentIndex(1);
  EXPECT_EQ(Commands().Source.Units(), DiagramUnits::CandelaPerKlm);

  std::vector<std::array<QString, 4>> shown;
  bool clear = false;
  QTimer driver;
  driver.setInterval(5);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (auto* luminaire = dynamic_cast<TLuminaireForm*>(QApplication::activeModalWidget())) {
      shown.push_back({luminaire->LuminaireEdit->text(), luminaire->ManufacturerEdit->text(),
                       luminaire->LampEdit->text(), luminaire->WattsEdit->text()});
      if (clear) {
        luminaire->Buttons->button(QDialogButtonBox::Cancel)->click();
      } else {
        luminaire->Buttons->button(QDialogButtonBox::Ok)->click();
      }
    }
  });
  driver.start();
  {
    ModalDriver files;
    files.name = folder / "wall-report";
    form->EditorActions->Entry(kExportReportCaption)->trigger();
    EXPECT_TRUE(files.boxTexts.empty());
  }
  EXPECT_EQ(ReadWholeFile(folder / "wall-report.pdf").rfind("%PDF-", 0), 0u);
  // A file without fields: the form is empty, not the wall luminaire's.
  form->Controller().LoadFile(folder.Write("plain.ies", "IESNA:\r\nTILT=NONE\r\n1 1000 1 2 1 1 2 0 0 0\r\n1 1 0\r\n"
                                                        "0 90\r\n0\r\n100 10\r\n"));
  clear = true;
  form->EditorActions->Entry(kExportReportCaption)->trigger();
  driver.stop();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::array<QString, 4>{QStringLiteral("Wall 38"), QStringLiteral("Wall Maker"),
                                              QStringLiteral("LED 2700 K"), QStringLiteral("8")}));
  EXPECT_EQ(shown[1], (std::array<QString, 4>{}));
  Window().UnitsBox->setCurrentIndex(0);
  EXPECT_EQ(Commands().Source.Units(), DiagramUnits::Candela);
}

}  // namespace

namespace {

// The point of the polar diagram at `angleDeg` from straight down and
// `r` of the radius, in the window's pixels.
QPoint PolarPixel(const PolarFrame& frame, double angleDeg, double r) {
  const double a = angleDeg * std::numbers::pi / 180;
  return QPoint(static_cast<int>(std::lround(frame.centreX + r * frame.radius * std::sin(a))),
                static_cast<int>(std::lround(frame.centreY + r * frame.radius * std::cos(a))));
}

// A left drag on the polar diagram edits the sample at its angle with the
// value of its radius, one undo step; the scale holds during the drag and
// refits after it.
TEST_F(DiagramsWindowTest, ADragOnThePolarDiagramEditsTheSampleUnderIt) {
  Curve start{};
  for (int k = 0; k <= 2; ++k) start[static_cast<std::size_t>(k)] = std::log(1000.0);
  form->Controller().ReplaceCurve(start);
  const Curve before = IntensityCurve;
  Open();
  const PolarFrame frame = Window().Frame();
  ASSERT_DOUBLE_EQ(frame.scale.fullCd, 1000) << "rings of 200 up to the peak";
  ASSERT_FALSE(frame.scale.logarithmic);

  // 30 degrees right of straight down, half the radius: 500 cd.
  const QPoint at = PolarPixel(frame, 30, 0.5);
  QTest::mousePress(&Window(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(form->Controller().Dragging());
  form->Timer1Timer();
  Curve byHand = before;
  byHand[30] = std::log(500.0);
  SmoothCurve(byHand, 30, 0);
  EXPECT_NEAR(IntensityCurve[30], byHand[30], 0.01) << "the sample of the angle, the value of the radius";
  int mostChanged = 0;
  for (int k = 0; k < kCurveSamples; ++k) {
    EXPECT_NEAR(IntensityCurve[k], byHand[k], 0.01) << k;
    if (std::abs(IntensityCurve[k] - before[k]) > std::abs(IntensityCurve[mostChanged] - before[mostChanged])) {
      mostChanged = k;
    }
  }
  EXPECT_EQ(mostChanged, 30);

  // On towards the axis at a tenth of the radius (100 cd): the peak falls,
  // the scale stays until the release.
  const QPoint low = PolarPixel(frame, 1, 0.1);
  QTest::mouseMove(&Window(), low);
  for (int n = 0; n < 300; ++n) form->Timer1Timer();
  EXPECT_LT(std::exp(IntensityCurve[0]), 500.0);
  EXPECT_DOUBLE_EQ(Window().Frame().scale.fullCd, 1000) << "held while the button is down";
  QTest::mouseRelease(&Window(), Qt::LeftButton, {}, low);
  EXPECT_FALSE(form->Controller().Dragging());
  EXPECT_LT(Window().Frame().scale.fullCd, 1000) << "refitted on release";

  ASSERT_TRUE(form->Controller().Undo());
  EXPECT_EQ(IntensityCurve, before) << "one undo step for the drag";
}

// A loaded file of five planes: the polar diagram edits its whole
// distribution (every plane by the same factor), and the keys of undo and
// redo and of the planes in focus work in the Diagrams window.
TEST_F(DiagramsWindowTest, ThePolarDiagramEditsALoadedFileAndUndoWorksFromThere) {
  form->Controller().LoadFile(PROJECT1_TEST_DATA "/lm63-2002-planes.ies");
  const std::shared_ptr<const PhotometricData> loaded = form->Controller().WholeNow();
  ASSERT_NE(loaded, nullptr);
  Open();
  const PolarFrame frame = Window().Frame();
  const QPoint at = PolarPixel(frame, 30, 0.9);
  QTest::mousePress(&Window(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(form->Controller().Dragging()) << "a loaded file is edited on the diagram too";
  form->Timer1Timer();
  QTest::mouseRelease(&Window(), Qt::LeftButton, {}, at);
  const std::shared_ptr<const PhotometricData> edited = form->Controller().WholeNow();
  ASSERT_NE(edited, loaded);
  const std::size_t n = loaded->vertical.size();
  // 30 degrees is gamma index 6: every plane by one factor.
  const double factor = edited->At(0, 6) / loaded->At(0, 6);
  EXPECT_GT(factor, 1.01);
  for (std::size_t h = 1; h < loaded->horizontal.size(); ++h) EXPECT_NEAR(edited->At(h, 6) / loaded->At(h, 6), factor, 1e-9);
  EXPECT_EQ(edited->candela.size(), n * loaded->horizontal.size());

  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Controller().WholeNow(), loaded) << "Ctrl+Z in the Diagrams window";
  QTest::keyClick(&Window(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_NE(form->Controller().WholeNow(), loaded) << "Ctrl+Y there";
  QTest::keyClick(&Window(), Qt::Key_PageDown);
  EXPECT_EQ(form->Controller().Focus(), PlaneFocus{0});
  QTest::keyClick(&Window(), Qt::Key_Home);
  EXPECT_EQ(form->Controller().Focus(), PlaneFocus{});
  // The window's choice of planes: all, then each plane; it follows the
  // keys and sets the focus.
  ASSERT_TRUE(Window().Planes->isVisible());
  ASSERT_EQ(Window().Planes->count(), 6);
  EXPECT_EQ(Window().Planes->itemText(2).toStdString(), "C 22.5\u00B0");
  emit Window().Planes->activated(2);
  EXPECT_EQ(form->Controller().Focus(), PlaneFocus{1});
  QTest::keyClick(&Window(), Qt::Key_PageDown);
  EXPECT_EQ(Window().Planes->currentIndex(), 3);
  form->Controller().Reset();
  EXPECT_FALSE(Window().Planes->isVisible()) << "a drawn curve has no planes to choose";
}

// The log switch and the zoom change the scale the diagram is drawn and
// edited on.
TEST_F(DiagramsWindowTest, TheLogSwitchAndTheZoomSetTheRadialScale) {
  Curve flat;
  flat.fill(std::log(2000.0));
  form->Controller().ReplaceCurve(flat);
  Open();
  EXPECT_DOUBLE_EQ(Window().Frame().scale.fullCd, 2000);
  Window().Zoom->setCurrentIndex(1);
  EXPECT_DOUBLE_EQ(Window().Frame().scale.fullCd, 1000);
  Window().LogScale->setChecked(true);
  Window().Zoom->setCurrentIndex(0);
  const PolarScale log = Window().Frame().scale;
  EXPECT_TRUE(log.logarithmic);
  EXPECT_DOUBLE_EQ(log.fullCd, 1e4);
  EXPECT_DOUBLE_EQ(log.centreCd, 0.1);
  EXPECT_TRUE(Shows(flat));
}

}  // namespace

namespace {

// Closed under a held button (by the window manager: the menu's F2 does
// nothing during a drag), the window's drag ends: the ticks stop and the
// drag is one undo step.
TEST_F(DiagramsWindowTest, ClosingTheWindowDuringADragEndsIt) {
  Open();
  const Curve before = IntensityCurve;
  QTest::mousePress(&Window(), Qt::LeftButton, {}, PolarPixel(Window().Frame(), 10, 0.5));
  form->Timer1Timer();
  ASSERT_NE(IntensityCurve, before);
  Window().close();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(form->Controller().Dragging());
  const Curve after = IntensityCurve;
  form->Timer1Timer();
  EXPECT_EQ(IntensityCurve, after) << "no tick edits after the close";
  ASSERT_TRUE(form->Controller().Undo());
  EXPECT_EQ(IntensityCurve, before);
}

}  // namespace
