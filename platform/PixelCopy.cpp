#include "platform/PixelCopy.h"

#include <cstring>

// Four pixels at a time from three little-endian words, then one at a time.
void CopyBgrToXrgb(const std::uint8_t* from, std::uint32_t* to, int count) {
  int k = 0;
  for (; k + 4 <= count; k += 4, from += 12) {
    std::uint32_t w[3];
    std::memcpy(w, from, 12);
    to[k] = 0xFF000000u | (w[0] & 0xFFFFFFu);
    to[k + 1] = 0xFF000000u | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
    to[k + 2] = 0xFF000000u | (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
    to[k + 3] = 0xFF000000u | (w[2] >> 8);
  }
  for (; k < count; ++k, from += 3)
    to[k] = 0xFF000000u | from[0] | (static_cast<std::uint32_t>(from[1]) << 8) |
            (static_cast<std::uint32_t>(from[2]) << 16);
}
