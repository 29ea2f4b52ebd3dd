#include "platform/Colors.h"

#include <array>

namespace {

// Indexed by the low byte of a system colour word. The defaults are the
// classic light-grey desktop colours; the shell replaces them with the
// application palette.
std::array<Rgb, 32> systemColors = [] {
  std::array<Rgb, 32> table{};
  table[8] = 0x000000;   // window text
  table[15] = 0xF0F0F0;  // button face
  return table;
}();

}  // namespace

Rgb ResolveColor(TColor color) {
  if ((color & clSystemColor) == 0) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
  }
  const std::uint32_t index = color & 0xFFFFFFu;
  return index < systemColors.size() ? systemColors[index] : 0;
}

void SetSystemColor(TColor systemColor, Rgb rgb) {
  if ((systemColor & clSystemColor) == 0) return;
  const std::uint32_t index = systemColor & 0xFFFFFFu;
  if (index < systemColors.size()) systemColors[index] = rgb & 0xFFFFFFu;
}
