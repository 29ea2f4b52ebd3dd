// The diagrams window in a real X server: F2 opens it beside the main
// window, and it follows a drag on the chart while the button is held.

#include <string>

#include "e2e/EndToEndFixture.h"

namespace {

// The pixels that differ between two images of the same size.
int Differences(const QImage& a, const QImage& b) {
  int differences = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differences += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
  return differences;
}

TEST_F(EndToEnd, DiagramsWindowFollowsADrag) {
  session->Xdotool("windowfocus --sync " + std::to_string(window) + " key --clearmodifiers F2");
  const unsigned long diagrams = session->WaitForWindow("Diagrams", 20);
  ASSERT_NE(diagrams, 0u) << "F2 opened no diagrams window";
  // Side by side without a window manager: the diagrams in a strip at the
  // top of the screen, the main window below it.
  session->Xdotool("windowsize --sync " + std::to_string(diagrams) + " 1024 240 windowmove --sync " +
                   std::to_string(diagrams) + " 0 0");
  session->Xdotool("windowmove --sync " + std::to_string(window) + " 101 246");
  Settle();
  client = session->Geometry(window);
  const WindowGeometry strip = session->Geometry(diagrams);
  ASSERT_EQ(strip.width, 1024);
  ASSERT_LE(strip.y + strip.height, client.y) << "the windows overlap";
  const auto Diagrams = [&] {
    return session->Screenshot().copy(strip.x, strip.y, strip.width, strip.height);
  };
  const QImage before = Diagrams();

  // A downlight: about 3000 cd near the axis, falling to 1 cd by 40 degrees.
  session->Xdotool("mousemove " + At(30, 220) + " mousedown 1 sleep 0.3 mousemove " + At(90, 235) +
                   " sleep 0.3 mousemove " + At(140, 270) + " sleep 0.3");
  Settle(200);
  const QImage during = Diagrams();
  EXPECT_GT(Differences(during, before), 500) << "the diagrams did not follow the held drag";
  session->Xdotool("mousemove " + At(170, 300) + " sleep 0.3");
  Settle(200);
  const QImage later = Diagrams();
  EXPECT_GT(Differences(later, during), 100) << "the diagrams stopped following the drag";
  session->Xdotool("mouseup 1");
  Settle();

  // The picture of the README: the diagrams window on its own.
  session->Xdotool("windowsize --sync " + std::to_string(diagrams) + " 840 600 windowraise " +
                   std::to_string(diagrams));
  Settle();
  const WindowGeometry shown = session->Geometry(diagrams);
  session->Screenshot().copy(shown.x, shown.y, shown.width, shown.height)
      .save(QString::fromStdString(ArtifactsDir() + "/diagrams.png"));
}

}  // namespace
