// The photometry readout in the window: what it shows during and after a
// drag, on moves, Reset and Load, and that it paints nothing outside its
// strip.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>

#include "edit/CurveEditing.h"
#include "edit/ReadoutRefresh.h"
#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "render/Chart.h"
#include "render/ParamPanel.h"
#include "render/Preview.h"
#include "render/Readout.h"
#include "shell/Unit1.h"
#include "support/FormFixture.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"

namespace {

bool InStrip(int x, int y) { return x >= kStripLeft && x < kStripRight && y >= kStripTop && y < kStripBottom; }

class ReadoutWindow : public MainWindowTest {
 protected:
  void Send(QEvent::Type type, QPoint at) { SendMouse(type, Qt::LeftButton, at); }

  // The readout that the model, the loaded file's notice and a pointer over
  // the window at `pointer` give.
  ReadoutText Expected(std::optional<TPoint> pointer) const {
    return ReadoutTextNow(form->Canvas(), IntensityCurve, pointer, form->Controller().Document().notice);
  }

  // Pixels of the window, inside or outside the strip, that differ from the
  // picture of the slider panel, the chart and the preview image as the
  // drawing routines paint them for the model, with `text` in the strip.
  int Differences(const ReadoutText& text, bool insideStrip) const {
    TestSurface expected(kClientWidth, kClientHeight, ResolveColor(clBtnFace));
    DrawParamPanelOn(expected.Canvas(), ViewParams, clBlack, clBtnFace);
    DrawChartOn(expected.Canvas(), IntensityCurve, clRed);
    expected.Canvas().Draw(kPreviewLeft, kPreviewTop, PreviewBitmap);
    DrawReadoutOn(expected.Canvas(), text, clBtnFace);
    int differences = 0;
    for (int y = 0; y < kClientHeight; ++y)
      for (int x = 0; x < kClientWidth; ++x)
        if (InStrip(x, y) == insideStrip) differences += (Pixel(x, y) & 0xFFFFFFu) != expected.At(x, y);
    return differences;
  }
};

TEST_F(ReadoutWindow, TheStartWindowShowsTheFlatCurvesFigures) {
  const ReadoutText flat{"6.28 lm, peak 1.00 cd at 0\u00B0", "beam > 180\u00B0, field > 180\u00B0",
                         "I(0\u00B0) 1.00 cd, peak/nadir 1.00"};
  EXPECT_EQ(Expected(std::nullopt), flat);
  EXPECT_EQ(Differences(flat, true), 0);
  EXPECT_EQ(Differences(flat, false), 0);
}

TEST_F(ReadoutWindow, FollowsADragAndPaintsNothingOutsideItsStrip) {
  Send(QEvent::MouseMove, {150, 260});
  Send(QEvent::MouseButtonPress, {150, 260});
  const QPoint path[] = {{150, 260}, {190, 200}, {230, 230}};
  for (const QPoint at : path) {
    Send(QEvent::MouseMove, at);
    form->Timer1Timer();
    const ReadoutText shown = Expected(TPoint{at.x(), at.y()});
    const int k = EditedSample(at.x());
    EXPECT_EQ(shown.sample.rfind(std::to_string(k) + "\u00B0: ", 0), 0u) << shown.sample;
    EXPECT_NE(shown.sample.find(" > "), std::string::npos) << shown.sample;
    EXPECT_EQ(Differences(shown, true), 0) << "during the drag at " << at.x() << "," << at.y();
  }
  Send(QEvent::MouseButtonRelease, {230, 230});
  const ReadoutText shown = Expected(TPoint{230, 230});
  EXPECT_NE(shown.figures, "6.28 lm, peak 1.00 cd at 0\u00B0");
  EXPECT_EQ(shown.sample.rfind("55\u00B0: ", 0), 0u) << shown.sample;
  EXPECT_EQ(Differences(shown, true), 0);
  EXPECT_EQ(Differences(shown, false), 0) << "outside the strip the window is as it always was";
}

TEST_F(ReadoutWindow, MovesShowTheSampleUnderThePointerAndLeavingRemovesIt) {
  IntensityCurve[20] = std::log(1000.0);
  form->Repaint();
  SendMouse(QEvent::MouseMove, Qt::NoButton, {90, 100});
  EXPECT_EQ(Expected(TPoint{90, 100}).sample.rfind("20\u00B0: 1.00E+3 > ", 0), 0u) << Expected(TPoint{90, 100}).sample;
  EXPECT_EQ(Differences(Expected(TPoint{90, 100}), true), 0);

  // A move onto the same sample redraws nothing.
  form->Canvas().Pen.Color = 0x00FF00;
  form->Canvas().MoveTo(300, 500);
  form->Canvas().LineTo(301, 500);  // a mark inside the strip
  SendMouse(QEvent::MouseMove, Qt::NoButton, {91, 100});
  EXPECT_EQ(Pixel(300, 500) & 0xFFFFFFu, 0x00FF00u) << "the text did not change";
  SendMouse(QEvent::MouseMove, Qt::NoButton, {91, 101});
  EXPECT_NE(Pixel(300, 500) & 0xFFFFFFu, 0x00FF00u) << "the next row";
  form->Canvas().MoveTo(300, 500);
  form->Canvas().LineTo(301, 500);
  SendMouse(QEvent::MouseMove, Qt::NoButton, {94, 101});
  EXPECT_NE(Pixel(300, 500) & 0xFFFFFFu, 0x00FF00u) << "the next sample";

  SendMouse(QEvent::MouseMove, Qt::NoButton, {600, 100});
  EXPECT_EQ(Differences(Expected(std::nullopt), true), 0) << "over the preview: no sample";
  SendMouse(QEvent::MouseMove, Qt::NoButton, {90, 100});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(form.get(), &leave);
  EXPECT_EQ(Differences(Expected(std::nullopt), true), 0) << "the pointer left the window";
}

TEST_F(ReadoutWindow, ResetAndLoadShowTheNewFigures) {
  IntensityCurve.fill(2.0);
  form->Repaint();
  QTest::mouseClick(form->Button3, Qt::LeftButton);
  EXPECT_EQ(Differences(Expected(std::nullopt), true), 0);
  EXPECT_EQ(Expected(std::nullopt).figures, "6.28 lm, peak 1.00 cd at 0\u00B0");

  TempFolder dir;
  std::string file = "IESNA:LM-63-2002\nTILT=NONE\n1 -1 1 3 1 1 2 0 0 0\n1 1 10\n0 10 20\n0\n1000 500 100\n";
  form->Controller().LoadFile(dir.Write("spot.ies", file));
  const ReadoutText loaded = Expected(std::nullopt);
  EXPECT_EQ(loaded.cones.rfind("beam 20.0\u00B0, field ", 0), 0u) << loaded.cones;
  EXPECT_EQ(Differences(loaded, true), 0);
}

}  // namespace
