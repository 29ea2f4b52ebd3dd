// The real program in a real X server: loading a file through the open
// dialog, and a name that does not exist.

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/EndToEndFixture.h"
#include "formats/IesReader.h"

namespace {

class LoadEndToEnd : public EndToEnd {};

TEST_F(LoadEndToEnd, AFileChosenInTheDialogReplacesTheChartsCurve) {
  const std::string bytes =
      "IESNA:LM-63-2002\r\n[TEST] end to end\r\nTILT=NONE\r\n1 1000 1 4 1 1 2 0 0 0\r\n1 1 20\r\n"
      "0 30 60 90\r\n0\r\n20000 5000 40 0.5\r\n";
  std::ofstream(workDir + "/load-shape.ies", std::ios::binary) << bytes;
  const Rgb background = Background();
  ASSERT_EQ(ChartDifferences(Client(), ReferenceChart(Curve{}, background)), 0);

  LoadThroughTheDialog("load-shape.ies");
  const QImage shot = Client(ArtifactsDir() + "/loaded.png");
  EXPECT_EQ(ChartDifferences(shot, ReferenceChart(ParseIesCurve(bytes), background)), 0);
  EXPECT_GT(ChartDifferences(shot, ReferenceChart(Curve{}, background)), 0);
}

TEST_F(LoadEndToEnd, ANameThatDoesNotExistShowsFileNotFoundAndKeepsTheCurve) {
  const Rgb background = Background();
  LoadThroughTheDialog("load-no-such-file.ies");
  // The error box, with the application's title, in front of the window.
  const unsigned long box = session->WaitForWindow("Project1");
  ASSERT_NE(box, 0u) << "no error box";
  const WindowGeometry geometry = session->Geometry(box);
  Client(ArtifactsDir() + "/file-not-found.png");
  EXPECT_GT(geometry.width, 0);
  // Return presses its OK button.
  session->Xdotool("key Return");
  EXPECT_TRUE(WaitUntilGone("Project1"));
  Settle();
  EXPECT_TRUE(session->AppRunning());
  EXPECT_EQ(ChartDifferences(Client(), ReferenceChart(Curve{}, background)), 0);
}

}  // namespace
