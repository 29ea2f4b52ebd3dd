#pragma once
// An off-screen bitmap of three bytes a pixel (blue, green, red) with direct
// access to each row and a canvas of its own.

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

enum TPixelFormat { pfDevice, pf24bit };

class TBitmap {
 public:
  TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TPixelFormat PixelFormat() const { return format_; }
  // Each resize keeps nothing of the old content; new pixels are black.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPixelFormat(TPixelFormat format) { format_ = format; }

  // Row `row` (0 = top), Width() * 3 bytes. Throws std::out_of_range for a
  // row outside the bitmap.
  std::uint8_t* ScanLine(int row);
  const std::uint8_t* ScanLine(int row) const;

  TCanvas& Canvas() { return canvas_; }

 private:
  void Reallocate();

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pfDevice;
  std::vector<std::uint8_t> pixels_;
  TCanvas canvas_;
};
