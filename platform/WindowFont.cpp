#include "platform/WindowFont.h"

#include <iterator>
#include <stdexcept>
#include <utility>

namespace {

constexpr unsigned char kFirstGlyph = 32;
constexpr unsigned char kLastGlyph = 126;

}  // namespace

GlyphFont::GlyphFont(int height, std::vector<Glyph> glyphs)
    : height_(height), glyphs_(std::move(glyphs)) {
  if (glyphs_.size() != kGlyphCount) {
    throw std::invalid_argument("a glyph font needs the 95 printable ASCII glyphs and its extra ones");
  }
}

const Glyph& GlyphFont::GlyphFor(unsigned char c) const { return GlyphOfCharacter(c); }

const Glyph& GlyphFont::GlyphOfCharacter(char32_t c) const {
  if (c >= kFirstGlyph && c <= kLastGlyph) return glyphs_[c - kFirstGlyph];
  for (std::size_t i = 0; i < std::size(kExtraCharacters); ++i) {
    if (kExtraCharacters[i] == c) return glyphs_[kLastGlyph - kFirstGlyph + 1u + i];
  }
  return glyphs_['?' - kFirstGlyph];
}

const Glyph& GlyphFont::NextGlyph(std::string_view text, std::size_t& position) const {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(position);
  // The length of the sequence a lead byte opens and its payload bits; 0
  // for a byte that opens none (a continuation byte, or 0xC0, 0xC1, 0xF5..).
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) length = 1, c = lead;
  else if (lead >= 0xC2 && lead <= 0xDF) length = 2, c = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, c = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, c = lead & 0x07u;
  bool wellFormed = length > 0 && position + length <= text.size();
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    const unsigned char next = byte(position + i);
    wellFormed = (next & 0xC0u) == 0x80u;
    c = (c << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are no characters.
  if (wellFormed && ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                     (length == 4 && (c < 0x10000 || c > 0x10FFFF)))) {
    wellFormed = false;
  }
  if (!wellFormed) {
    ++position;
    return GlyphOfCharacter(U'?');
  }
  position += length;
  return GlyphOfCharacter(c);
}

int GlyphFont::TextWidth(std::string_view text) const {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) width += NextGlyph(text, i).advance;
  return width;
}

const GlyphFont& WindowFont() {
  static const GlyphFont font = RasterisedWindowFont();
  return font;
}
