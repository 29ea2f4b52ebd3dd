#pragma once
// Colour words as the drawing routines pass them around.
//
// A TColor is a 32-bit word with red in the lowest byte, then green, then
// blue (0x00BBGGRR). A word with the top bit set names a system colour
// instead; it is resolved to RGB only when something is drawn with it, so
// that the window's theme decides what clBtnFace and clWindowText look like.

#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clSystemColor = 0x80000000u;

inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clRed = 0x0000FFu;
inline constexpr TColor clLime = 0x00FF00u;
inline constexpr TColor clWhite = 0xFFFFFFu;
inline constexpr TColor clWindowText = clSystemColor | 8u;
inline constexpr TColor clBtnFace = clSystemColor | 15u;

// 0xRRGGBB, the order pixel buffers store.
using Rgb = std::uint32_t;

// The RGB value a colour word paints with. System colours come from the
// table below; an unknown system colour paints black.
Rgb ResolveColor(TColor color);

// Sets the RGB value of a system colour (the shell copies its palette here
// at start-up). Words without the system bit are ignored.
void SetSystemColor(TColor systemColor, Rgb rgb);

inline constexpr TColor RgbToColor(Rgb rgb) {
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}
