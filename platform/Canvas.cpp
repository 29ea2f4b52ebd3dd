#include "platform/Canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/PixelCopy.h"
#include "platform/WindowFont.h"

namespace {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;

int Sign(i64 v) { return (v > 0) - (v < 0); }

// Minor-axis offset of step t of a line with major length m and minor length
// d (0 <= d <= m, m > 0): t * d / m rounded, a half going up.
i64 MinorOffset(i64 t, i64 d, i64 m) {
  return static_cast<i64>((static_cast<i128>(2) * t * d + m) / (static_cast<i128>(2) * m));
}

}  // namespace

inline void TCanvas::PaintPixel(int x, int y, Rgb rgb) {
  std::uint8_t* row = surface_.data + y * surface_.stride;
  if (surface_.layout == PixelLayout::Xrgb32) {
    const std::uint32_t word = 0xFF000000u | rgb;
    std::memcpy(row + 4 * static_cast<std::ptrdiff_t>(x), &word, 4);
  } else {
    std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x);
    p[0] = static_cast<std::uint8_t>(rgb);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb >> 16);
  }
}

Rgb TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_.width || y >= surface_.height) return 0;
  const std::uint8_t* row = surface_.data + y * surface_.stride;
  if (surface_.layout == PixelLayout::Xrgb32) {
    std::uint32_t word;
    std::memcpy(&word, row + 4 * static_cast<std::ptrdiff_t>(x), 4);
    return word & 0xFFFFFFu;
  }
  const std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x);
  return static_cast<Rgb>(p[0]) | (static_cast<Rgb>(p[1]) << 8) | (static_cast<Rgb>(p[2]) << 16);
}

void TCanvas::MarkDirty(int left, int top, int right, int bottom) {
  if (dirty_.Empty()) {
    dirty_ = {left, top, right, bottom};
    return;
  }
  dirty_.left = std::min(dirty_.left, left);
  dirty_.top = std::min(dirty_.top, top);
  dirty_.right = std::max(dirty_.right, right);
  dirty_.bottom = std::max(dirty_.bottom, bottom);
}

TRect TCanvas::TakeDirtyRect() {
  const TRect rect = dirty_;
  dirty_ = {};
  return rect;
}

void TCanvas::PaintSpan(int x1, int x2, int y, Rgb rgb) {
  if (y < 0 || y >= surface_.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, surface_.width);
  if (x1 >= x2) return;
  MarkDirty(x1, y, x2, y + 1);
  if (surface_.layout == PixelLayout::Xrgb32) {
    auto* row = reinterpret_cast<std::uint32_t*>(surface_.data + y * surface_.stride);
    std::fill(row + x1, row + x2, 0xFF000000u | rgb);
  } else {
    // The first pixel, then the run copied onto itself in doubling steps.
    std::uint8_t* span = surface_.data + y * surface_.stride + 3 * static_cast<std::ptrdiff_t>(x1);
    span[0] = static_cast<std::uint8_t>(rgb);
    span[1] = static_cast<std::uint8_t>(rgb >> 8);
    span[2] = static_cast<std::uint8_t>(rgb >> 16);
    const std::size_t total = 3 * static_cast<std::size_t>(x2 - x1);
    for (std::size_t done = 3; done < total;) {
      const std::size_t chunk = std::min(done, total - done);
      std::memcpy(span + done, span, chunk);
      done += chunk;
    }
  }
}

void TCanvas::PaintLine(i64 x0, i64 y0, i64 x1, i64 y1, Rgb rgb) {
  const i64 dx = x1 - x0;
  const i64 dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const i64 majorDelta = xMajor ? dx : dy;
  const i64 minorDelta = xMajor ? dy : dx;
  const i64 m = majorDelta < 0 ? -majorDelta : majorDelta;
  const i64 d = minorDelta < 0 ? -minorDelta : minorDelta;
  const int majorSign = Sign(majorDelta);
  const int minorSign = Sign(minorDelta);
  const i64 major0 = xMajor ? x0 : y0;
  const i64 minor0 = xMajor ? y0 : x0;
  const i64 majorLimit = xMajor ? surface_.width : surface_.height;
  const i64 minorLimit = xMajor ? surface_.height : surface_.width;

  // Steps t in [tLo, tHi) keep the major coordinate on the surface.
  i64 tLo = 0;
  i64 tHi = m;
  if (majorSign > 0) {
    tLo = std::max<i64>(tLo, -major0);
    tHi = std::min<i64>(tHi, majorLimit - major0);
  } else {
    tLo = std::max<i64>(tLo, major0 - majorLimit + 1);
    tHi = std::min<i64>(tHi, major0 + 1);
  }
  if (tLo >= tHi) return;

  // The minor offset q(t) never decreases with t; keep the steps whose minor
  // coordinate minor0 + minorSign * q(t) lies on the surface.
  const i64 minor1 = minor0 + minorSign * d;
  if (minorSign == 0) {
    if (minor0 < 0 || minor0 >= minorLimit) return;
  } else if (minor0 >= 0 && minor0 < minorLimit && minor1 >= 0 && minor1 < minorLimit) {
    // Both ends lie within the minor range, and so does every step between.
  } else {
    const i64 qMin = minorSign > 0 ? -minor0 : minor0 - (minorLimit - 1);
    const i64 qMax = minorSign > 0 ? minorLimit - 1 - minor0 : minor0;
    // First t with q(t) >= qMin.
    i64 lo = tLo, hi = tHi;
    while (lo < hi) {
      const i64 mid = lo + (hi - lo) / 2;
      if (MinorOffset(mid, d, m) >= qMin) hi = mid; else lo = mid + 1;
    }
    tLo = lo;
    // First t with q(t) > qMax.
    lo = tLo;
    hi = tHi;
    while (lo < hi) {
      const i64 mid = lo + (hi - lo) / 2;
      if (MinorOffset(mid, d, m) > qMax) hi = mid; else lo = mid + 1;
    }
    tHi = lo;
    if (tLo >= tHi) return;
  }

  // Walk the visible steps, carrying the rounding remainder.
  i64 q = 0;
  i64 remainder = m;
  if (tLo != 0) {
    q = MinorOffset(tLo, d, m);
    remainder = static_cast<i64>((static_cast<i128>(2) * tLo * d + m) % (static_cast<i128>(2) * m));
  }
  const i64 twoM = 2 * m;
  const i64 twoD = 2 * d;
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  for (i64 t = tLo; t < tHi; ++t) {
    const int major = static_cast<int>(major0 + majorSign * t);
    const int minor = static_cast<int>(minor0 + minorSign * q);
    const int x = xMajor ? major : minor;
    const int y = xMajor ? minor : major;
    PaintPixel(x, y, rgb);
    if (t == tLo) {
      minX = maxX = x;
      minY = maxY = y;
    } else {
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    remainder += twoD;
    if (remainder >= twoM) {
      remainder -= twoM;
      ++q;
    }
  }
  MarkDirty(minX, minY, maxX + 1, maxY + 1);
}

void TCanvas::PaintColumn(int x, i64 y1, i64 y2, Rgb rgb) {
  if (x < 0 || x >= surface_.width) return;
  const int top = static_cast<int>(std::max<i64>(y1, 0));
  const int bottom = static_cast<int>(std::min<i64>(y2, surface_.height));
  if (top >= bottom) return;
  MarkDirty(x, top, x + 1, bottom);
  for (int y = top; y < bottom; ++y) PaintPixel(x, y, rgb);
}

void TCanvas::LineTo(int x, int y) {
  const Rgb rgb = ResolveColor(Pen.Color);
  // Lines along a row or a column (the grids, the frame) are painted as one
  // run; they cover the same pixels as the general rasteriser gives them.
  const i64 x0 = PenPos.x, y0 = PenPos.y;
  if (y == y0 && x != x0) {
    if (x > x0) {
      PaintSpan(static_cast<int>(x0), x, y, rgb);
    } else {
      PaintSpan(x + 1, static_cast<int>(std::min<i64>(x0 + 1, INT32_MAX)), y, rgb);
    }
  } else if (x == x0 && y != y0) {
    if (y > y0) PaintColumn(x, y0, y, rgb); else PaintColumn(x, static_cast<i64>(y) + 1, y0 + 1, rgb);
  } else {
    PaintLine(x0, y0, x, y, rgb);
  }
  PenPos = {x, y};
}

void TCanvas::FillRect(const TRect& rect) {
  const Rgb rgb = ResolveColor(Brush.Color);
  const int top = std::max(rect.top, 0);
  const int bottom = std::min(rect.bottom, surface_.height);
  for (int y = top; y < bottom; ++y) PaintSpan(rect.left, rect.right, y, rgb);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  if (Brush.Style == bsSolid) FillRect({x1, y1, x2, y2});
  const Rgb rgb = ResolveColor(Pen.Color);
  PaintSpan(x1, x2, y1, rgb);
  PaintSpan(x1, x2, y2 - 1, rgb);
  PaintColumn(x1, y1, y2, rgb);
  PaintColumn(x2 - 1, y1, y2, rgb);
}

const GlyphFont& TCanvas::Face() const { return Font.Face != nullptr ? *Font.Face : WindowFont(); }

int TCanvas::TextWidth(std::string_view text) const { return Face().TextWidth(text); }

int TCanvas::TextHeight(std::string_view) const { return Face().Height(); }

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const GlyphFont& face = Face();
  const int width = face.TextWidth(text);
  if (Brush.Style == bsSolid) {
    FillRect({x, y, static_cast<int>(std::min<i64>(static_cast<i64>(x) + width, INT32_MAX)),
              static_cast<int>(std::min<i64>(static_cast<i64>(y) + face.Height(), INT32_MAX))});
  }
  const Rgb rgb = ResolveColor(Font.Color);
  i64 penX = x;
  // Bounds of the ink painted, marked dirty once at the end.
  int minX = surface_.width, minY = surface_.height, maxX = -1, maxY = -1;
  for (std::size_t i = 0; i < text.size();) {
    const Glyph& glyph = face.NextGlyph(text, i);
    for (const GlyphPixel& ink : glyph.ink) {
      const i64 px = penX + ink.dx;
      const i64 py = static_cast<i64>(y) + ink.dy;
      if (px >= 0 && py >= 0 && px < surface_.width && py < surface_.height) {
        const int ix = static_cast<int>(px), iy = static_cast<int>(py);
        PaintPixel(ix, iy, rgb);
        minX = std::min(minX, ix);
        maxX = std::max(maxX, ix);
        minY = std::min(minY, iy);
        maxY = std::max(maxY, iy);
      }
    }
    penX += glyph.advance;
  }
  if (maxX >= 0) MarkDirty(minX, minY, maxX + 1, maxY + 1);
  PenPos = {static_cast<int>(std::min<i64>(penX, INT32_MAX)), y};
}

void TCanvas::Draw(int x, int y, const BgrPixels& picture) { DrawRows(x, y, picture, 0, picture.height); }

void TCanvas::DrawRows(int x, int y, const BgrPixels& picture, int firstRow, int endRow) {
  firstRow = std::max(firstRow, 0);
  endRow = std::min(endRow, picture.height);
  const int top = static_cast<int>(std::max<i64>(static_cast<i64>(y) + firstRow, 0));
  const int bottom = static_cast<int>(std::min<i64>(static_cast<i64>(y) + endRow, surface_.height));
  const int left = std::max(x, 0);
  const int right = static_cast<int>(std::min<i64>(static_cast<i64>(x) + picture.width, surface_.width));
  if (top < bottom && left < right) {
    for (int row = top; row < bottom; ++row) {
      const std::uint8_t* p = picture.data + static_cast<std::ptrdiff_t>(row - y) * picture.stride +
                             3 * static_cast<std::ptrdiff_t>(left - x);
      std::uint8_t* out = surface_.data + row * surface_.stride;
      if (surface_.layout == PixelLayout::Xrgb32) {
        CopyBgrToXrgb(p, reinterpret_cast<std::uint32_t*>(out) + left, right - left);
      } else {
        std::memcpy(out + 3 * static_cast<std::ptrdiff_t>(left), p, 3 * static_cast<std::size_t>(right - left));
      }
    }
    MarkDirty(left, top, right, bottom);
  }
  if (OnChange) OnChange();
}
