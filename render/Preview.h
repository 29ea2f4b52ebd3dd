#pragma once
// The wall preview: the grey light of the curve on a nearby wall, computed
// into PreviewBitmap and copied to the window at (kPreviewLeft, kPreviewTop).

#include <cstdint>
#include <functional>

#include "model/Curve.h"
#include "model/WindowLayout.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

// The preview image: kPreviewWidth x kPreviewHeight, 24 bits a pixel, made
// so at start-up and living for the whole run.
extern TBitmap PreviewBitmap;

// One pass of the wall preview: computes every pixel of `image` (400 x 500,
// 24 bits a pixel; std::invalid_argument otherwise) as the grey light of
// `curve` on the wall, row by row from the top, with the brightness and the
// distance from the wall given (-50..50 each; values outside are taken at
// the nearer bound). After rows 69, 89, ..., 489 it draws a lime line across
// the next row and "Created by Tellun" in white at (315, 456) on the image
// and copies the image to `window` at (420, 0); at the end the text and the
// copy once more. The image canvas keeps the lime pen, clear brush and
// white font colour afterwards. See render/PreviewEvaluator.h for the
// pixels.
void RenderPreviewOn(TBitmap& image, TCanvas& window, const Curve& curve, std::int32_t brightness,
                     std::int32_t awayFromWall);
// The pass of RenderPreviewOn with the pixels of each row given by
// `renderRow(y, bgr)` (400 pixels of three bytes into bgr): the image must
// be 400 x 500 (std::invalid_argument otherwise, before anything is drawn);
// the lime marker, the credit and the copies to `window` as above. Every
// wall preview draws through it.
void RenderPreviewPassOn(TBitmap& image, TCanvas& window,
                         const std::function<void(int y, std::uint8_t* bgr)>& renderRow);
// RenderPreviewOn with PreviewBitmap, the main window, IntensityCurve and
// ViewParams.
void RenderPreview();
