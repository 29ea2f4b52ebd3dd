// The "Room…" form: opened and closed by its entry, its fields wired to the
// lumen method, its result following the curve, its numbers with "." in
// any locale.

#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTest>
#include <cmath>

#include "datasheet/DatasheetTables.h"
#include "datasheet/DatasheetText.h"
#include "edit/EditorController.h"
#include "model/LightModel.h"
#include "photometric/FileFigures.h"
#include "photometric/CurveData.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/RoomForm.h"
#include "support/FormFixture.h"

namespace {

class RoomFormTest : public MainWindowTest {
 protected:
  TMenuCommands& Commands() { return *form->Commands; }
  TRoomForm& Form() { return *Commands().RoomForm; }
  void Open() {
    form->EditorActions->Entry(kRoomEntryCaption)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  }
  // Runs the event loop until the form shows `lux`.
  bool ShowsLux(double lux) {
    for (int i = 0; i < 100 && std::fabs(Form().Shown.averageLux - lux) > 1e-9 * lux; ++i) QTest::qWait(5);
    return std::fabs(Form().Shown.averageLux - lux) <= 1e-9 * lux;
  }
};

// 1000 cd within 5 degrees of straight down, next to nothing beyond: all
// its light falls within the first zone.
Curve Narrow() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[static_cast<std::size_t>(k)] = k <= 5 ? std::log(1000.0) : -700;
  return curve;
}

TEST_F(RoomFormTest, TheEntryOpensAFormWhoseResultFollowsFieldsAndCurve) {
  EXPECT_EQ(Commands().RoomForm, nullptr);
  Open();
  EXPECT_EQ(Form().windowTitle().toStdString(), "Room");
  // A black room but for its floor takes all of a narrow light directly:
  // CU 1, E = N flux MF / area, over 6 m x 4 m with the default 4 luminaires
  // and maintenance factor 0.8.
  form->Controller().ReplaceCurve(Narrow());
  Form().Ceiling->setValue(0);
  Form().Walls->setValue(0);
  const double flux = ComputeFileFigures(PhotometricDataOfCurve(Narrow())).fluxLm;
  ASSERT_TRUE(ShowsLux(4 * flux * 0.8 / 24));
  EXPECT_NEAR(Form().Shown.cu, 1, 1e-9);
  EXPECT_NEAR(Form().Shown.rcr, 5 * 2.0 * 10 / 24, 1e-12);
  // About 29 lm: 3.85 lx, shown to a tenth below 100 lx.
  ASSERT_NEAR(4 * flux * 0.8 / 24, 3.85, 0.04);
  EXPECT_EQ(Form().Illuminance->text().toStdString(), DatasheetNumber(4 * flux * 0.8 / 24, 1) + " lx");

  // A field's change shows at once: twice the luminaires, twice the light.
  Form().Count->setValue(8);
  EXPECT_NEAR(Form().Shown.averageLux, 8 * flux * 0.8 / 24, 1e-9 * flux);

  // The curve's change shows at the next frame; Undo brings the old back.
  Curve brighter = Narrow();
  for (int k = 0; k <= 5; ++k) brighter[static_cast<std::size_t>(k)] = std::log(2000.0);
  form->Controller().ReplaceCurve(brighter);
  const double brighterFlux = ComputeFileFigures(PhotometricDataOfCurve(brighter)).fluxLm;
  EXPECT_TRUE(ShowsLux(8 * brighterFlux * 0.8 / 24));
  ASSERT_TRUE(form->Controller().Undo());
  EXPECT_TRUE(ShowsLux(8 * flux * 0.8 / 24));

  // A work plane at the ceiling is no room.
  Form().WorkPlane->setValue(Form().Height->value());
  EXPECT_FALSE(Form().Shown.valid);
  EXPECT_EQ(Form().Illuminance->text().toStdString(), "none");

  form->EditorActions->Entry(kRoomEntryCaption)->trigger();
  EXPECT_FALSE(Form().isVisible());
}

TEST_F(RoomFormTest, NumbersHaveAPointInAnyLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open();
  QLocale::setDefault(before);
  EXPECT_EQ(Form().Height->text().toStdString(), "2.80 m");
  EXPECT_EQ(Form().Maintenance->text().toStdString(), "0.80");
  EXPECT_EQ(Form().Details->text().count(QLatin1Char(',')), 1) << Form().Details->text().toStdString();
  EXPECT_TRUE(Form().Details->text().startsWith(QStringLiteral("RCR 4.17, CU 0.")))
      << Form().Details->text().toStdString();
}

}  // namespace
