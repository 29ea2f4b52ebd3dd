#pragma once
// The window font: a small sans-serif at a fixed pixel size, rasterised once
// into one-bit glyphs so that text is crisp, independent of screen DPI, and
// exactly reproducible in tests.

#include <cstdint>
#include <string_view>
#include <vector>

struct GlyphPixel {
  std::int16_t dx;  // offset from the text cell's left edge at the pen position
  std::int16_t dy;  // offset from the text cell's top edge
};

struct Glyph {
  int advance = 0;               // pixels the pen moves right after the glyph
  std::vector<GlyphPixel> ink;   // the pixels the glyph paints
};

class GlyphFont {
 public:
  GlyphFont(int height, std::vector<Glyph> glyphs);

  // Height of a text cell in pixels (ascent plus descent).
  int Height() const { return height_; }
  // The glyph of a byte; bytes outside printable ASCII use the glyph of '?'.
  const Glyph& GlyphFor(unsigned char c) const;
  // Width of the text cell: the sum of the advances.
  int TextWidth(std::string_view text) const;

 private:
  int height_;
  std::vector<Glyph> glyphs_;  // printable ASCII, 32..126
};

// The window font ("MS Sans Serif" 8 pt stands in as Liberation Sans at a
// pixel size of 11, no antialiasing). Built on first use; needs a running
// QGuiApplication.
const GlyphFont& WindowFont();
