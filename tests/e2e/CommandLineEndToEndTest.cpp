// The real program started with a file on its command line: the window
// opens with the file loaded (chart and photometry readout), or with the
// error box and the flat curve when the file cannot be read.

#include <fstream>
#include <string>

#include "e2e/EndToEndFixture.h"
#include "edit/ReadoutRefresh.h"
#include "formats/IesReader.h"
#include "render/Readout.h"

namespace {

class FileOnTheCommandLine : public testing::Test {
 protected:
  void SetUp() override {
    if (ProgramPath().empty()) GTEST_SKIP() << "PROJECT1_EXE is not set";
    workDir = ArtifactsDir() + "/work";
    std::filesystem::create_directories(workDir);
    session = std::make_unique<XSession>();
  }

  // Starts the program with `arguments`, the pointer away from the window;
  // the window's client area on screen.
  WindowGeometry Start(const std::vector<std::string>& arguments) {
    session->Xdotool("mousemove 0 0");
    session->Launch(ProgramPath(), workDir, arguments);
    const unsigned long window = session->WaitForWindow(kCaption);
    EXPECT_NE(window, 0u) << "the window did not appear";
    const WindowGeometry client = session->Geometry(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    return client;
  }

  QImage Client(const WindowGeometry& client, const std::string& saveAs = "") {
    return session->Screenshot(saveAs).copy(client.x, client.y, client.width, client.height);
  }

  // Pixels of the chart area and of the readout's strip that differ from
  // what the drawing routines paint for `curve`.
  static int Differences(const QImage& shot, const Curve& curve, Rgb background) {
    SetSystemColor(clBtnFace, background);
    TestSurface expected(kClientWidth, kClientHeight, background);
    DrawChartOn(expected.Canvas(), curve, clRed);
    DrawReadoutOn(expected.Canvas(), ReadoutTextNow(expected.Canvas(), curve, std::nullopt), clBtnFace);
    int differences = 0;
    for (int y = 0; y < kClientHeight; ++y)
      for (int x = 0; x < kStripRight; ++x) {
        const bool chart = x < 410 && y < 390;
        const bool strip = x >= kStripLeft && y >= kStripTop;
        if (chart || strip) differences += (shot.pixel(x, y) & 0xFFFFFFu) != expected.At(x, y);
      }
    return differences;
  }

  std::unique_ptr<XSession> session;
  std::string workDir;
};

TEST_F(FileOnTheCommandLine, OpensTheWindowWithTheFileLoaded) {
  const std::string bytes =
      "IESNA:LM-63-2002\r\nTILT=NONE\r\n1 1000 1 4 1 1 2 0 0 0\r\n1 1 20\r\n0 30 60 90\r\n0\r\n20000 5000 40 0.5\r\n";
  const std::string file = workDir + "/command-line-shape.ies";
  std::ofstream(file, std::ios::binary) << bytes;
  const WindowGeometry client = Start({file});
  const QImage shot = Client(client, ArtifactsDir() + "/command-line-file.png");
  const Rgb background = shot.pixel(400, 395) & 0xFFFFFFu;
  EXPECT_EQ(Differences(shot, ParseIesCurve(bytes), background), 0);
  EXPECT_GT(Differences(shot, Curve{}, background), 0);
}

TEST_F(FileOnTheCommandLine, AFileThatCannotBeReadShowsTheErrorBoxAndTheFlatCurve) {
  const WindowGeometry client = Start({workDir + "/command-line-missing.ies"});
  ASSERT_NE(session->WaitForWindow("Project1", 30), 0u) << "no error box";
  session->Xdotool("key Return");
  for (int i = 0; i < 50 && session->WaitForWindow("Project1", 1) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(session->AppRunning());
  const QImage shot = Client(client);
  EXPECT_EQ(Differences(shot, Curve{}, shot.pixel(400, 395) & 0xFFFFFFu), 0);
}

}  // namespace
