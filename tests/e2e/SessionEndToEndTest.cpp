// One whole session in the real window, as a user has it: start, draw,
// release, undo and redo it by key, move the sliders, save, Reset, undo and
// redo the Reset, load back, a missing file, close.

#include <fstream>
#include <iterator>

#include <QPainter>

#include "e2e/EndToEndFixture.h"
#include "formats/IesReader.h"

namespace {

constexpr Rgb kRedRgb = 0xFF0000;

bool SameArea(const QImage& a, const QImage& b, const QRect& area) {
  return a.copy(area) == b.copy(area);
}

// The topmost red pixel of a chart column; 1000 when none.
int TopRedRow(const QImage& shot, int x) {
  for (int y = 0; y < 390; ++y)
    if ((shot.pixel(x, y) & 0xFFFFFFu) == kRedRgb) return y;
  return 1000;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(EndToEnd, OneWholeSession) {
  const QRect chartArea(0, 0, 410, 390);
  const QRect previewArea(420, 0, 400, 500);
  const QRect panelArea(0, 392, 410, 93);
  // Keys pressed with the window focused, as xdotool names them.
  const auto PressKeys = [this](const std::string& keys) {
    session->Xdotool("windowfocus --sync " + std::to_string(window) + " key --clearmodifiers " + keys);
    Settle();
  };

  // Start: the window in the middle of the screen, the flat chart.
  ASSERT_EQ(client.width, kClientWidth);
  ASSERT_EQ(client.height, kClientHeight);
  EXPECT_EQ(client.x, (session->ScreenWidth() - kClientWidth) / 2);
  EXPECT_EQ(client.y, (session->ScreenHeight() - kClientHeight) / 2);
  const Rgb background = Background();
  const QImage start = Client();
  ASSERT_EQ(ChartDifferences(start, ReferenceChart(Curve{}, background)), 0);

  // A held drag over the chart reshapes the curve; the preview waits.
  session->Xdotool("mousemove " + At(150, 260) + " mousedown 1 sleep 0.3 mousemove " + At(190, 200) +
                   " sleep 0.3 mousemove " + At(230, 230) + " sleep 0.3");
  Settle(200);
  const QImage during = Client();
  EXPECT_TRUE(SameArea(during, start, previewArea)) << "the preview is not recomputed during a drag";
  session->Xdotool("mouseup 1");
  Settle();
  const QImage drawn = Client();
  EXPECT_FALSE(SameArea(drawn, start, previewArea)) << "the release recomputes the preview";
  for (const int x : {150, 190, 230}) EXPECT_LT(TopRedRow(drawn, x), 290) << "column " << x;
  for (const int x : {10, 369}) EXPECT_EQ(TopRedRow(drawn, x), 300) << "column " << x;

  // Ctrl+Z gives back the flat chart and the start's preview, pixel for
  // pixel; Ctrl+Shift+Z the drawn window.
  // The readout's strip shows the sample under the pointer, which the start
  // had away from the chart: everything else is the start's.
  PressKeys("ctrl+z");
  const QImage undone = Client();
  EXPECT_EQ(ChartDifferences(undone, ReferenceChart(Curve{}, background)), 0);
  const auto outsideTheStrip = [](QImage image) {
    QPainter(&image).fillRect(QRect(kStripLeft, kStripTop, kStripRight - kStripLeft, kStripBottom - kStripTop),
                              Qt::black);
    return image;
  };
  EXPECT_EQ(outsideTheStrip(undone), outsideTheStrip(start));
  PressKeys("ctrl+shift+z");
  EXPECT_EQ(Client(), drawn);

  // Each slider follows a held press in its zone.
  const int columns[] = {180, 220, 205};
  for (int i = 0; i < 3; ++i) {
    session->Xdotool("mousemove " + At(columns[i], 405 + 30 * i) + " mousedown 1 sleep 0.2 mouseup 1");
    Settle(200);
  }
  Settle();
  const QImage adjusted = Client(ArtifactsDir() + "/session.png");
  adjusted.save(QString::fromStdString(ArtifactsDir() + "/window.png"));
  SetSystemColor(clBtnFace, background);
  TestSurface panel(kClientWidth, kClientHeight, background);
  DrawParamPanelOn(panel.Canvas(), ViewParamArray{-20, 20, 5}, clBlack, clBtnFace);
  int panelDifferences = 0;
  for (int y = panelArea.top(); y <= panelArea.bottom(); ++y)
    for (int x = panelArea.left(); x <= panelArea.right(); ++x)
      panelDifferences += (adjusted.pixel(x, y) & 0xFFFFFFu) != panel.At(x, y);
  EXPECT_EQ(panelDifferences, 0);
  EXPECT_FALSE(SameArea(adjusted, drawn, previewArea)) << "Brightness and distance change the preview";

  // Save under a name without extension: the file gets ".ies".
  const std::string saved = workDir + "/session-curve.ies";
  std::filesystem::remove(saved);
  SaveThroughTheDialog("session-curve");
  ASSERT_TRUE(WaitForFile(saved, 2860)) << saved;
  const std::string bytes = ReadFileBytes(saved);
  const std::string header = "IESNA:\r\nTILT=NONE\r\n1 853.00 1 91 1 1 2 -0.090 0.000 0.000\r\n";
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  const QImage beforeReset = Client();

  // Reset flattens the chart; Ctrl+Z brings the drawn curve back, Ctrl+Y
  // the Reset.
  session->Xdotool("mousemove " + At(205, 500) + " click 1");
  Settle();
  const QImage reset = Client();
  EXPECT_EQ(ChartDifferences(reset, ReferenceChart(Curve{}, background)), 0);
  PressKeys("ctrl+z");
  EXPECT_TRUE(SameArea(Client(), beforeReset, chartArea)) << "Ctrl+Z after Reset";
  PressKeys("ctrl+y");
  EXPECT_TRUE(SameArea(Client(), reset, chartArea)) << "Ctrl+Y after that";

  // Loading the saved file brings the chart back exactly.
  LoadThroughTheDialog("session-curve.ies");
  const QImage loaded = Client();
  EXPECT_TRUE(SameArea(loaded, beforeReset, chartArea)) << "the chart is as it was before Reset";
  EXPECT_EQ(ChartDifferences(loaded, ReferenceChart(ParseIesCurve(bytes), background)), 0);

  // A name that does not exist: an error box, dismissed with Return, and
  // the chart stays.
  LoadThroughTheDialog("no-such-curve.ies");
  EXPECT_TRUE(DismissErrorBox());
  EXPECT_TRUE(SameArea(Client(), loaded, chartArea));

  // Closing the window ends the run with status 0.
  session->RequestClose(window);
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
