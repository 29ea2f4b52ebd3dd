// The real program in a real X server: start-up, the window, the chart,
// Reset and the end of the run.

#include "e2e/EndToEndFixture.h"

namespace {

TEST_F(EndToEnd, StartsCentredWithTheFlatChartAndEndsWithStatusZeroWhenClosed) {
  // The window's client area is 821 by 521 pixels, centred on the screen.
  EXPECT_EQ(client.width, 821);
  EXPECT_EQ(client.height, 521);
  EXPECT_EQ(client.x, (session->ScreenWidth() - 821) / 2);
  EXPECT_EQ(client.y, (session->ScreenHeight() - 521) / 2);

  const QImage shot = Client(ArtifactsDir() + "/start.png");
  ASSERT_EQ(shot.width(), 821);
  ASSERT_EQ(shot.height(), 521);
  const Rgb background = shot.pixel(400, 395) & 0xFFFFFFu;
  EXPECT_EQ(ChartDifferences(shot, ReferenceChart(Curve{}, background)), 0);
  for (int x = 10; x <= 369; ++x) ASSERT_EQ(shot.pixel(x, 300) & 0xFFFFFFu, 0xFF0000u) << x;

  // The window asks for one fixed size: not resizable, no maximise.
  EXPECT_TRUE(session->HasFixedSizeHints(window));
  EXPECT_TRUE(session->HasIcon(window));

  // Reset repaints the flat chart.
  session->Xdotool("mousemove " + At(205, 500) + " click 1");
  Settle();
  EXPECT_EQ(ChartDifferences(Client(), ReferenceChart(Curve{}, background)), 0);

  session->RequestClose(window);
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
