#pragma once
// The fixture of the end-to-end tests: a fresh Xvfb with the real program
// started in it and its window found, plus helpers to drive and read it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "e2e/XSession.h"
#include "model/LightModel.h"
#include "render/Drawing.h"
#include "support/TestCanvas.h"

inline constexpr const char* kCaption = "Wexlow IES ______Quorrim_______";
inline constexpr int kClientWidth = 821;
inline constexpr int kClientHeight = 521;

inline std::string ProgramPath() {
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

