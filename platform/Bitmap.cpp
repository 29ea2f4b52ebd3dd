#include "platform/Bitmap.h"

#include <stdexcept>

TBitmap::TBitmap() { Reallocate(); }

void TBitmap::SetWidth(int width) {
  if (width < 0) throw std::invalid_argument("bitmap width must not be negative");
  width_ = width;
  Reallocate();
}

void TBitmap::SetHeight(int height) {
  if (height < 0) throw std::invalid_argument("bitmap height must not be negative");
  height_ = height;
  Reallocate();
}

void TBitmap::Reallocate() {
  pixels_.assign(static_cast<std::size_t>(width_) * 3 * static_cast<std::size_t>(height_), 0);
  canvas_.SetSurface({pixels_.data(), width_, height_, static_cast<std::ptrdiff_t>(width_) * 3,
                      PixelLayout::Bgr24});
}

std::uint8_t* TBitmap::ScanLine(int row) {
  if (row < 0 || row >= height_) throw std::out_of_range("scan line outside the bitmap");
  return pixels_.data() + static_cast<std::size_t>(row) * 3 * static_cast<std::size_t>(width_);
}

const std::uint8_t* TBitmap::ScanLine(int row) const {
  if (row < 0 || row >= height_) throw std::out_of_range("scan line outside the bitmap");
  return pixels_.data() + static_cast<std::size_t>(row) * 3 * static_cast<std::size_t>(width_);
}
