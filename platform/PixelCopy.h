#pragma once
// Pixels of three bytes (blue, green, red: the bitmaps' and the window
// framebuffer's layout) copied as 32-bit words 0xFFRRGGBB (the screen's).

#include <cstdint>

// `count` pixels from `from` (3 * count bytes) to `to` (count words).
void CopyBgrToXrgb(const std::uint8_t* from, std::uint32_t* to, int count);
