#pragma once
// A drawing surface on plain pixel memory, with the pen, brush and font of a
// classic desktop canvas.
//
// Rules every primitive follows exactly (the pictures of the chart, the
// slider panel and the preview depend on them):
// - the pen is solid and one pixel wide and paints over what is there;
// - a line from A to B paints the pixels from A up to, but not including, B;
//   a line of zero length paints nothing;
// - Rectangle(X1, Y1, X2, Y2) outlines columns X1..X2-1 and rows Y1..Y2-1
//   with the pen; a solid brush fills the inside first, a clear one leaves it;
// - TextOut places the top-left corner of the text cell at the point; a
//   solid brush first fills the whole cell, trailing spaces included.
// Coordinates may lie anywhere in the int range: everything is clipped to the
// surface before it is rasterised, so far-away geometry costs no more than
// what is visible.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Colors.h"

class GlyphFont;

enum class PixelLayout {
  Xrgb32,  // one 32-bit word a pixel, 0xFFRRGGBB
  Bgr24,   // three bytes a pixel: blue, green, red (bitmaps, the window framebuffer)
};

// A view of pixel memory; the canvas does not own it.
struct PixelSurface {
  std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next
  PixelLayout layout = PixelLayout::Xrgb32;
};

// A read-only view of pixels of three bytes each (blue, green, red), as a
// bitmap holds them: what the canvas copies from.
struct BgrPixels {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next
};

enum TBrushStyle { bsSolid, bsClear };

struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Half-open pixel rectangle [left, right) x [top, bottom).
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPen {
  TColor Color = clBlack;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TFont {
  TColor Color = clWindowText;
  const GlyphFont* Face = nullptr;  // nullptr: the window font
};

class TCanvas {
 public:
  TCanvas() = default;
  explicit TCanvas(PixelSurface surface) : surface_(surface) {}

  void SetSurface(PixelSurface surface) { surface_ = surface; }
  const PixelSurface& Surface() const { return surface_; }

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;

  void MoveTo(int x, int y) { PenPos = {x, y}; }
  // Paints from PenPos up to, not including, (x, y); PenPos becomes (x, y).
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  // Fills [x1, x2) x [y1, y2) with the brush colour, whatever its style.
  void FillRect(const TRect& rect);
  // Writes text with the cell's top-left corner at (x, y); PenPos moves to
  // the right end of the cell.
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  // Copies the whole picture (a bitmap's pixels), opaque, with its top-left
  // corner at (x, y), then raises OnChange so that a window can show the copy
  // at once.
  void Draw(int x, int y, const BgrPixels& picture);
  // Draw for the picture's rows [firstRow, endRow) alone, each at its place:
  // the same picture as Draw where the other rows are already shown there.
  void DrawRows(int x, int y, const BgrPixels& picture, int firstRow, int endRow);

  // The RGB value of a pixel; 0 outside the surface.
  Rgb Pixel(int x, int y) const;

  // The bounding box of everything painted since the last call, then empty.
  TRect TakeDirtyRect();

  std::function<void()> OnChange;

 private:
  void PaintSpan(int x1, int x2, int y, Rgb rgb);  // columns [x1, x2) of row y
  void PaintColumn(int x, std::int64_t y1, std::int64_t y2, Rgb rgb);  // rows [y1, y2) of column x
  void PaintLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rgb rgb);
  void PaintPixel(int x, int y, Rgb rgb);
  void MarkDirty(int left, int top, int right, int bottom);
  const GlyphFont& Face() const;

  PixelSurface surface_;
  TRect dirty_;
};
