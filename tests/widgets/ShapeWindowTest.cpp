// The Shape window: each change previewed in the main window without an
// undo step, Apply as one undo step, Cancel putting the curve back, the
// refusal of numbers no curve can meet shown in the window, and its two
// doors (the context menu's entry and the Values window's button).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "edit/History.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "shell/ShapeWindow.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/ValueTable.h"
#include "support/FormFixture.h"

namespace {

class ShapeWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    form->EditorActions->Entry(kShapeEntryCaption)->trigger();
    window = form->Commands->ShapeWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  // Replaces the text of `field` as typing does.
  static void Retype(QLineEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
  }

  TShapeWindow* window = nullptr;
};

TEST_F(ShapeWindowTest, PreviewsEachChangeAndAppliesItAsOneUndoStep) {
  // Opened on a 36 degree spot of 2000 cd: shown at once, but not yet a step.
  PhotometricFigures figures = ComputePhotometry(IntensityCurve);
  EXPECT_NEAR(figures.beamAngleDeg, 36, 1e-6);
  EXPECT_NEAR(figures.fieldAngleDeg, 58, 1e-6);
  EXPECT_NEAR(figures.peakCd, 2000, 2000 * 1e-9);
  EXPECT_FALSE(form->Controller().CanUndo());
  EXPECT_EQ(window->Figures->text().toStdString(), "755 lm, peak 2.00E+3 cd at 0\u00B0\nbeam 36.0\u00B0, field 58.0\u00B0");

  // Each edit previews; the flux in place of the peak.
  Retype(window->Field, "40");
  EXPECT_NEAR(ComputePhotometry(IntensityCurve).fieldAngleDeg, 40, 1e-6);
  window->LevelFigure->setCurrentIndex(1);
  Retype(window->LevelValue, "800");
  figures = ComputePhotometry(IntensityCurve);
  EXPECT_NEAR(figures.fluxLm, 800, 800 * 1e-9);
  EXPECT_NEAR(figures.beamAngleDeg, 36, 1e-6);
  EXPECT_FALSE(form->Controller().CanUndo());
  const Curve previewed = IntensityCurve;

  QTest::mouseClick(window->ApplyButton, Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(IntensityCurve, previewed);
  EXPECT_EQ(form->Controller().Document().history.UndoCount(), 1u);
  ASSERT_TRUE(form->Controller().Undo());
  EXPECT_EQ(IntensityCurve, Curve{});  // the flat start curve, in one step
  EXPECT_FALSE(form->Controller().CanUndo());
}

TEST_F(ShapeWindowTest, CancelPutsTheCurveBackAsItWas) {
  QTest::mouseClick(window->CancelButton, Qt::LeftButton);
  Curve before{};
  for (int k = 0; k < kCurveSamples; ++k) before[k] = 3.0 - 0.05 * k;
  form->Controller().ReplaceCurve(before);
  const std::size_t steps = form->Controller().Document().history.UndoCount();

  form->EditorActions->Entry(kShapeEntryCaption)->trigger();
  window->KindBox->setCurrentIndex(TShapeWindow::kBatwing);
  const PhotometricFigures figures = ComputePhotometry(IntensityCurve);
  EXPECT_EQ(figures.peakAngleDeg, 35);
  EXPECT_NEAR(figures.peakCd / std::exp(IntensityCurve[0]), 2, 1e-9);
  QTest::mouseClick(window->Lambertian, Qt::LeftButton);
  EXPECT_NEAR(std::exp(IntensityCurve[60]) / std::exp(IntensityCurve[0]), 0.5, 1e-4);

  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(IntensityCurve, before);
  EXPECT_EQ(form->Controller().Document().history.UndoCount(), steps);
}

TEST_F(ShapeWindowTest, NumbersNoCurveCanMeetAreRefusedInTheWindow) {
  const Curve shown = IntensityCurve;
  Retype(window->Field, "30");
  EXPECT_NE(window->Message->text().indexOf(QStringLiteral("wider than the beam")), -1) << window->Message->text().toStdString();
  EXPECT_FALSE(window->ApplyButton->isEnabled());
  EXPECT_EQ(IntensityCurve, shown);  // the last curve that could be made stays
  Retype(window->Field, "x");
  EXPECT_NE(window->Message->text().indexOf(QStringLiteral("not a number")), -1);
  Retype(window->Field, "60");
  EXPECT_TRUE(window->Message->text().isEmpty());
  EXPECT_TRUE(window->ApplyButton->isEnabled());
  EXPECT_NEAR(ComputePhotometry(IntensityCurve).fieldAngleDeg, 60, 1e-6);
}

TEST_F(ShapeWindowTest, KeyPointsAreEditedRowByRowAndPreviewed) {
  window->KindBox->setCurrentIndex(TShapeWindow::kKeyPoints);
  EXPECT_NEAR(std::exp(IntensityCurve[40]), 100, 1e-9);
  window->Points->item(2, 1)->setText(QStringLiteral("300"));  // the point at 40 degrees
  EXPECT_NEAR(std::exp(IntensityCurve[40]), 300, 1e-9);
  EXPECT_NEAR(std::exp(IntensityCurve[0]), 1000, 1e-9);
  window->Points->item(2, 1)->setText(QStringLiteral("-3"));
  EXPECT_NE(window->Message->text().indexOf(QStringLiteral("Point 3")), -1);
  EXPECT_NEAR(std::exp(IntensityCurve[40]), 300, 1e-9);
}

TEST_F(ShapeWindowTest, PastedRowsBecomeTheKeyPoints) {
  window->KindBox->setCurrentIndex(TShapeWindow::kKeyPoints);
  QApplication::clipboard()->setText(QStringLiteral("angle;candela\n0;500\n45;50\n90;1\n"));
  window->Points->setFocus();
  QTest::keyClick(window->Points, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window->Points->rowCount(), 3);
  EXPECT_NEAR(std::exp(IntensityCurve[0]), 500, 1e-9);
  EXPECT_NEAR(std::exp(IntensityCurve[45]), 50, 1e-9);
  EXPECT_NEAR(std::exp(IntensityCurve[90]), 1, 1e-9);
  // A table with a fault leaves the points as they were, and says where.
  QApplication::clipboard()->setText(QStringLiteral("0;500\n45;x\n"));
  QTest::keyClick(window->Points, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window->Points->rowCount(), 3);
  EXPECT_NE(window->Message->text().indexOf(QStringLiteral("Line 2")), -1) << window->Message->text().toStdString();
}

TEST_F(ShapeWindowTest, TheValuesWindowOpensItToo) {
  QTest::mouseClick(window->CancelButton, Qt::LeftButton);
  ASSERT_FALSE(window->isVisible());
  form->EditorActions->Entry(kValuesCaption)->trigger();
  ASSERT_NE(form->Commands->Table(), nullptr);
  QTest::mouseClick(form->Commands->Table()->ShapeButton, Qt::LeftButton);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
