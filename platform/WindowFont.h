#pragma once
// The window font: a small sans-serif at a fixed pixel size, rasterised at
// build time into one-bit glyphs so that text is crisp, independent of
// screen DPI, exactly reproducible in tests, and ready without any work
// when the program starts.

#include <cstddef>
#include <cstdint>
#include <iterator>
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

// Texts are UTF-8. The font holds the printable ASCII characters and the
// degree sign U+00B0 (written "\u00B0" or "°" in UTF-8, two bytes); every
// other character, and every byte that is not part of a well-formed UTF-8
// sequence, is drawn as '?'.
class GlyphFont {
 public:
  // The characters beyond ASCII that the font holds, in the order of their
  // glyphs after the 95 printable ASCII ones.
  static constexpr char32_t kExtraCharacters[] = {U'\u00B0'};
  static constexpr std::size_t kGlyphCount = 95 + std::size(kExtraCharacters);

  // `glyphs`: the printable ASCII characters 32..126, then kExtraCharacters.
  GlyphFont(int height, std::vector<Glyph> glyphs);

  // Height of a text cell in pixels (ascent plus descent).
  int Height() const { return height_; }
  // The glyph of a byte taken as a character of its own; bytes outside
  // printable ASCII use the glyph of '?'.
  const Glyph& GlyphFor(unsigned char c) const;
  // The glyph of the character that begins at byte `position` of `text`
  // (position < text.size()), and the position moved past it.
  const Glyph& NextGlyph(std::string_view text, std::size_t& position) const;
  // Width of the text cell: the sum of the advances.
  int TextWidth(std::string_view text) const;

 private:
  const Glyph& GlyphOfCharacter(char32_t c) const;

  int height_;
  std::vector<Glyph> glyphs_;  // printable ASCII, 32..126, then kExtraCharacters
};

// The window font ("MS Sans Serif" 8 pt stands in as Liberation Sans at a
// pixel size of 11, no antialiasing): RasterisedWindowFont(), made on first
// use.
const GlyphFont& WindowFont();

// The glyphs as rasterised when the program was built
// (platform/fontgen/WindowFontRasteriser.cpp writes this function's source):
// no font is loaded or rasterised at run time.
GlyphFont RasterisedWindowFont();
