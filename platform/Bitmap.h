#pragma once
// An off-screen bitmap of 24 bits a pixel, three bytes each (blue, green,
// red), with direct access to each row and a canvas of its own. It has no
// other pixel layout, so there is no setting for one.

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

class TBitmap {
 public:
  TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Each resize keeps nothing of the old content; new pixels are black.
  void SetWidth(int width);
  void SetHeight(int height);

  // Row `row` (0 = top), Width() * 3 bytes. Throws std::out_of_range for a
  // row outside the bitmap.
  std::uint8_t* ScanLine(int row);
  const std::uint8_t* ScanLine(int row) const;

  TCanvas& Canvas() { return canvas_; }

  // The pixels as a read-only view for drawing onto another canvas; a
  // bitmap passes for its view there (canvas.Draw(x, y, bitmap)). Valid
  // until the next resize.
  BgrPixels Pixels() const {
    return {pixels_.data(), width_, height_, static_cast<std::ptrdiff_t>(width_) * 3};
  }
  operator BgrPixels() const { return Pixels(); }  // NOLINT(google-explicit-constructor)

 private:
  void Reallocate();

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  TCanvas canvas_;
};
