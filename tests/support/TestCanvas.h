#pragma once
// A canvas on a framebuffer of its own, for drawing tests without a window.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class TestSurface {
 public:
  TestSurface(int width, int height, Rgb background = 0xF0F0F0)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0xFF000000u | background),
        canvas_({reinterpret_cast<std::uint8_t*>(pixels_.data()), width, height,
                 static_cast<std::ptrdiff_t>(width) * 4, PixelLayout::Xrgb32}) {}

  TCanvas& Canvas() { return canvas_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFFu; }
  bool operator==(const TestSurface& other) const { return pixels_ == other.pixels_; }

  // Number of pixels of the colour `rgb` in [x1, x2) x [y1, y2).
  int Count(Rgb rgb, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += At(x, y) == rgb;
    return n;
  }
  int Count(Rgb rgb) const { return Count(rgb, 0, 0, width_, height_); }

  // The picture as text, one character a pixel ('.' for `background`, '#'
  // for anything else), for readable failure messages.
  std::string Art(int x1, int y1, int x2, int y2, Rgb background) const {
    std::string art;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) art += At(x, y) == background ? '.' : '#';
      art += '\n';
    }
    return art;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  TCanvas canvas_;
};
