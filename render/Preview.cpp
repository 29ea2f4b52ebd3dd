#include "render/Preview.h"

#include <stdexcept>

#include "model/LightModel.h"
#include "platform/MainWindow.h"
#include "render/PreviewEvaluator.h"

namespace {

constexpr const char* kCredit = "Created by Tellun";
constexpr int kCreditX = 315;
constexpr int kCreditY = 456;

}  // namespace

TBitmap PreviewBitmap;

void RenderPreviewPassOn(TBitmap& image, TCanvas& window,
                         const std::function<void(int y, std::uint8_t* bgr)>& renderRow) {
  if (image.Width() != kPreviewWidth || image.Height() != kPreviewHeight)
    throw std::invalid_argument("the preview image must be 400 x 500 pixels");
  TCanvas& canvas = image.Canvas();
  canvas.Pen.Color = clLime;
  canvas.Brush.Style = bsClear;
  canvas.Font.Color = clWhite;

  // Every copy puts the whole image on the window. The first of a pass
  // copies it all; each later one only the rows that changed since the one
  // before (the rows computed meanwhile and the new marker row: the credit
  // text is drawn again over the same pixels), as nothing else draws on the
  // window while a pass runs.
  int shownFrom = -1;  // the first row changed since the last copy; -1: none made yet
  const auto show = [&](int changedTo) {
    if (shownFrom < 0) {
      window.Draw(kPreviewLeft, kPreviewTop, image);
    } else {
      window.DrawRows(kPreviewLeft, kPreviewTop, image, shownFrom, changedTo + 1);
    }
    shownFrom = changedTo;
  };
  for (int y = 0; y < kPreviewHeight; ++y) {
    renderRow(y, image.ScanLine(y));
    // After the rows with i = y - 50 = 19, 39, ..., 439 (y = 69 .. 489): the
    // marker on the next row, the credit, and the image on the window.
    if ((y - kPreviewSourceRow) % 20 == 19) {
      canvas.MoveTo(0, y + 1);
      canvas.LineTo(kPreviewWidth, y + 1);
      canvas.TextOut(kCreditX, kCreditY, kCredit);
      show(y + 1);
    }
  }
  canvas.TextOut(kCreditX, kCreditY, kCredit);
  show(kPreviewHeight - 1);
}

void RenderPreviewOn(TBitmap& image, TCanvas& window, const Curve& curve, std::int32_t brightness,
                     std::int32_t awayFromWall) {
  PreviewEvaluator evaluator(curve, brightness, awayFromWall);
  RenderPreviewPassOn(image, window, [&evaluator](int y, std::uint8_t* bgr) { evaluator.RenderRow(y, bgr); });
}

void RenderPreview() {
  RenderPreviewOn(PreviewBitmap, MainWindowCanvas(), IntensityCurve, ViewParams[vpBrightness],
                  ViewParams[vpAwayFromWall]);
}
