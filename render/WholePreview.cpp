/*
 * Chooses which wall preview to draw and draws the whole distribution's one, handing
 * RenderPreviewPassOn a row callback backed by one WholePreviewEvaluator.
 */
#include "render/WholePreview.h"

#include "render/Preview.h"
#include "render/WholePreviewEvaluator.h"

bool PreviewIsRotational(const PhotometricData& data) {
  const std::size_t planes = data.horizontal.size(), angles = data.vertical.size();
  // Empty or mis-sized tables count as not rotational, so RenderPreviewOfOn passes them on and the
  // evaluator's constructor rejects them.
  if (planes == 0 || angles == 0 || data.candela.size() != planes * angles) return false;
  for (std::size_t h = 1; h < planes; ++h)
    for (std::size_t v = 0; v < angles; ++v)
      if (!(data.At(h, v) == data.At(0, v))) return false;
  // Light above 90 degrees would reach above the source, which the curve's preview never draws; a
  // NaN value also fails this test.
  for (std::size_t v = 0; v < angles; ++v)
    if (data.vertical[v] > 90 && !(data.At(0, v) <= 0)) return false;
  return true;
}

void RenderWholePreviewOn(TBitmap& image, TCanvas& window, const PhotometricData& data, std::int32_t brightness,
                          std::int32_t awayFromWall) {
  WholePreviewEvaluator evaluator(data, brightness, awayFromWall);
  // The evaluator outlives the whole pass, so the captured reference stays valid.
  RenderPreviewPassOn(image, window, [&evaluator](int y, std::uint8_t* bgr) { evaluator.RenderRow(y, bgr); });
}

void RenderPreviewOfOn(TBitmap& image, TCanvas& window, const Curve& curve, const PhotometricData* data,
                       std::int32_t brightness, std::int32_t awayFromWall) {
  if (data == nullptr || PreviewIsRotational(*data)) {
    RenderPreviewOn(image, window, curve, brightness, awayFromWall);
  } else {
    RenderWholePreviewOn(image, window, *data, brightness, awayFromWall);
  }
}
