#pragma once
// The wall preview of a whole light distribution: the grey light of every
// C-plane on the wall in front of the luminaire, C0 facing the wall and C90
// on the picture's left (render/WholePreviewEvaluator.h says why and gives
// the pixels), drawn as the curve's preview is drawn (render/Preview.h).

#include <cstdint>

#include "model/Curve.h"
#include "photometric/PhotometricData.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

// Whether the curve's preview shows `data` as it stands: every plane holds
// the same values as the first, value for value, and no value at a vertical
// angle above 90 degrees gives light (each is 0 or below). Such data lights
// the wall the same on either side and nothing above the source, which is
// what the curve's preview draws; its pixels stay those of RenderPreviewOn
// with the curve the caller holds. False for anything else, and for data with
// no planes or angles or a table that does not hold one value for each
// plane and angle.
bool PreviewIsRotational(const PhotometricData& data);

// One pass of the whole distribution's preview, as RenderPreviewOn does it
// (the image 400 x 500, its marker, credit and copies to `window`), the
// pixels from WholePreviewEvaluator. std::invalid_argument, before anything
// is drawn, for data the preview cannot show (WholePreviewEvaluator's
// constructor says which) or an image of another size.
void RenderWholePreviewOn(TBitmap& image, TCanvas& window, const PhotometricData& data, std::int32_t brightness,
                          std::int32_t awayFromWall);

// The preview of what is loaded: RenderPreviewOn with `curve` where there
// is no whole data (nullptr: a drawn or edited curve) or where
// PreviewIsRotational(*data), else RenderWholePreviewOn with `*data`.
void RenderPreviewOfOn(TBitmap& image, TCanvas& window, const Curve& curve, const PhotometricData* data,
                       std::int32_t brightness, std::int32_t awayFromWall);
