// The real program in a real X server: the wall preview on screen at
// start-up, pixel for pixel the reference image with its credit.

#include "e2e/EndToEndFixture.h"
#include "platform/Bitmap.h"
#include "support/PreviewReference.h"

namespace {

TEST_F(EndToEnd, ShowsTheReferencePreviewBesideTheChartAtStartUp) {
  TBitmap expected;
  expected.SetWidth(kPreviewWidth);
  expected.SetHeight(kPreviewHeight);
  TestSurface unused(kClientWidth, kClientHeight);
  ReferencePreview(Curve{}, 0, 0).Pass(expected, unused.Canvas());

  const QImage shot = Client(ArtifactsDir() + "/preview-start.png");
  ASSERT_EQ(shot.width(), kClientWidth);
  int differences = 0;
  for (int y = 0; y < kPreviewHeight; ++y)
    for (int x = 0; x < kPreviewWidth; ++x)
      differences += (shot.pixel(kPreviewLeft + x, kPreviewTop + y) & 0xFFFFFFu) != expected.Canvas().Pixel(x, y);
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(shot.pixel(kPreviewLeft + 200, 51) & 0xFFFFFFu, 0x6A6A6Au);  // 106

  session->RequestClose(window);
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
