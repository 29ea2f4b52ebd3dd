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
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <array>
#include <numbers>
#include <vector>

#include "edit/EditorController.h"
#include "model/LightModel.h"
#include "shell/DiagramsCommands.h"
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
  TDiagramsCommands& Commands() { return *form->DiagramsCommands; }
  TDiagramsWindow& Window() { return *Commands().DiagramsWindow; }

  void Open() {
    Commands().DiagramsAction->trigger();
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
  EXPECT_EQ(Commands().DiagramsAction->shortcut(), QKeySequence(Qt::Key_F2));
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
  Commands().ReportAction->trigger();
  driver.stop();
  EXPECT_TRUE(formShown);
  EXPECT_EQ(files.dialogs, 1);
  EXPECT_TRUE(files.boxTexts.empty());
  EXPECT_EQ(ReadWholeFile(chosen + ".pdf").rfind("%PDF-", 0), 0u);
  EXPECT_EQ(RememberedLuminaire().luminaire, "Spot 12");
  RememberedLuminaire() = {};
}

// Load puts the loaded file's fields into the export form, replacing those
// of the luminaire before; a file without them clears them. The window's
// units are those the report is exported in.
TEST_F(DiagramsWindowTest, LoadReplacesTheFormsFieldsAndTheUnitsAreChosenInTheWindow) {
  TempFolder folder;
  RememberedLuminaire() = {"Previous luminaire", "Previous maker", "Old lamp", 12.0};
  const std::string wall = folder.Write(
      "wall.ies",
      "IESNA:LM-63-2002\r\n[TEST] W-1\r\n[TESTLAB] Lab\r\n[ISSUEDATE] 2025-05-05\r\n[MANUFAC] Wall Maker\r\n"
      "[LUMINAIRE] Wall 38\r\n[LAMP] LED 2700 K\r\nTILT=NONE\r\n1 1000 1 3 2 1 2 0 0 0\r\n1 1 8\r\n0 90 180\r\n"
      "0 90\r\n300 200 100\r\n300 150 250\r\n");
  form->Controller().LoadFile(wall);
  Open();
  Window().UnitsBox->setCurrentIndex(1);
  EXPECT_EQ(ChosenDiagramUnits(), DiagramUnits::CandelaPerKlm);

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
    Commands().ReportAction->trigger();
    EXPECT_TRUE(files.boxTexts.empty());
  }
  EXPECT_EQ(ReadWholeFile(folder / "wall-report.pdf").rfind("%PDF-", 0), 0u);
  // A file without fields: the form is empty, not the wall luminaire's.
  form->Controller().LoadFile(folder.Write("plain.ies", "IESNA:\r\nTILT=NONE\r\n1 1000 1 2 1 1 2 0 0 0\r\n1 1 0\r\n"
                                                        "0 90\r\n0\r\n100 10\r\n"));
  clear = true;
  Commands().ReportAction->trigger();
  driver.stop();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::array<QString, 4>{QStringLiteral("Wall 38"), QStringLiteral("Wall Maker"),
                                              QStringLiteral("LED 2700 K"), QStringLiteral("8")}));
  EXPECT_EQ(shown[1], (std::array<QString, 4>{}));
  Window().UnitsBox->setCurrentIndex(0);
  EXPECT_EQ(ChosenDiagramUnits(), DiagramUnits::Candela);
  RememberedLuminaire() = {};
}

}  // namespace
