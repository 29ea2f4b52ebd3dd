// Three-byte pixels (blue, green, red) to the screen's 32-bit words.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/PixelCopy.h"

namespace {

// Pixel k is blue k, green 0x80 + k, red 0xF0 - k: each byte tells where it
// came from. Every count from none to two runs of four and three more, so
// that the runs of four and the one-at-a-time rest both meet each place.
TEST(PixelCopy, EachPixelBecomesOpaqueRedGreenBlueAndNothingBeyondIsWritten) {
  for (int count = 0; count <= 11; ++count) {
    std::vector<std::uint8_t> from;
    for (int k = 0; k < count; ++k) {
      from.push_back(static_cast<std::uint8_t>(k));
      from.push_back(static_cast<std::uint8_t>(0x80 + k));
      from.push_back(static_cast<std::uint8_t>(0xF0 - k));
    }
    std::vector<std::uint32_t> to(static_cast<std::size_t>(count) + 1, 0x12345678u);
    CopyBgrToXrgb(from.data(), to.data(), count);
    for (int k = 0; k < count; ++k) {
      const std::uint32_t expected = 0xFF000000u | (static_cast<std::uint32_t>(0xF0 - k) << 16) |
                                     (static_cast<std::uint32_t>(0x80 + k) << 8) | static_cast<std::uint32_t>(k);
      EXPECT_EQ(to[k], expected) << "pixel " << k << " of " << count;
    }
    EXPECT_EQ(to[count], 0x12345678u) << "past the end of " << count;
  }
  // The first of the run of four: blue 0x00, green 0x80, red 0xF0.
  const std::uint8_t one[12] = {0x00, 0x80, 0xF0, 0x01, 0x81, 0xEF, 0x02, 0x82, 0xEE, 0x03, 0x83, 0xED};
  std::uint32_t words[4] = {};
  CopyBgrToXrgb(one, words, 4);
  EXPECT_EQ(words[0], 0xFFF08000u);
  EXPECT_EQ(words[3], 0xFFED8303u);
}

}  // namespace
