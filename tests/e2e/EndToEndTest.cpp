// The real program in a real X server: start-up, the window, the chart,
// the pointer, Reset and the end of the run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "e2e/XSession.h"
#include "model/LightModel.h"
#include "render/Drawing.h"
#include "support/TestCanvas.h"

namespace {

constexpr const char* kCaption = "Wexlow IES ______Quorrim_______";
constexpr int kClientWidth = 821;
constexpr int kClientHeight = 521;

std::string ProgramPath() {
  const char* program = std::getenv("PROJECT1_EXE");
  return program != nullptr ? program : "";
}

class EndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (ProgramPath().empty()) GTEST_SKIP() << "PROJECT1_EXE is not set";
    workDir = ArtifactsDir() + "/work";
    std::filesystem::create_directories(workDir);
    session = std::make_unique<XSession>();
    session->Launch(ProgramPath(), workDir);
    window = session->WaitForWindow(kCaption);
    ASSERT_NE(window, 0u) << "the window did not appear";
    client = session->Geometry(window);
    Settle();
  }

  void TearDown() override { session.reset(); }

  // Gives the program time to handle what was sent and to paint.
  static void Settle(int milliseconds = 400) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  // The client area of a screenshot.
  QImage Client(const std::string& saveAs = "") {
    return session->Screenshot(saveAs).copy(client.x, client.y, client.width, client.height);
  }

  // Screen coordinates of a client point, for xdotool.
  std::string At(int x, int y) const {
    return std::to_string(client.x + x) + " " + std::to_string(client.y + y);
  }

  // The chart as the library draws it on the window's background colour.
  static TestSurface ReferenceChart(const Curve& curve, Rgb background) {
    SetSystemColor(clBtnFace, background);
    TestSurface surface(kClientWidth, kClientHeight, background);
    DrawChartOn(surface.Canvas(), curve, clRed);
    return surface;
  }

  // Compares the chart area (the chart with its labels) pixel by pixel.
  static int ChartDifferences(const QImage& shot, const TestSurface& reference) {
    int differences = 0;
    for (int y = 0; y < 390; ++y)
      for (int x = 0; x < 410; ++x)
        differences += (shot.pixel(x, y) & 0xFFFFFFu) != reference.At(x, y);
    return differences;
  }

  std::unique_ptr<XSession> session;
  std::string workDir;
  unsigned long window = 0;
  WindowGeometry client;
};

TEST_F(EndToEnd, StartsCentredWithTheFlatChartAndEndsWithStatusZeroWhenClosed) {
  EXPECT_EQ(client.width, kClientWidth);
  EXPECT_EQ(client.height, kClientHeight);
  EXPECT_EQ(client.x, (session->ScreenWidth() - kClientWidth) / 2);
  EXPECT_EQ(client.y, (session->ScreenHeight() - kClientHeight) / 2);

  const QImage shot = Client(ArtifactsDir() + "/start.png");
  ASSERT_EQ(shot.width(), kClientWidth);
  const Rgb background = shot.pixel(400, 395) & 0xFFFFFFu;
  EXPECT_EQ(ChartDifferences(shot, ReferenceChart(Curve{}, background)), 0);
  for (int x = 10; x <= 369; ++x) ASSERT_EQ(shot.pixel(x, 300) & 0xFFFFFFu, 0xFF0000u) << x;

  // The window asks for one fixed size: not resizable, no maximise.
  EXPECT_TRUE(session->HasFixedSizeHints(window));

  // Reset repaints the flat chart.
  session->Xdotool("mousemove " + At(205, 500) + " click 1");
  Settle();
  EXPECT_EQ(ChartDifferences(Client(), ReferenceChart(Curve{}, background)), 0);

  session->RequestClose(window);
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
