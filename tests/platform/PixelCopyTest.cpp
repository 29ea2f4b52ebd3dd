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

// Rows long enough for the copy's runs of eight: every count up to four of
// them and the rest of the row, and the preview's and the window's widths;
// each from an odd offset in a buffer that ends with the row.
TEST(PixelCopy, LongRowsCopyEveryPixelAndStopAtTheRowsEnd) {
  std::vector<int> counts;
  for (int count = 12; count <= 45; ++count) counts.push_back(count);
  counts.push_back(400);
  counts.push_back(821);
  for (int count : counts) {
    std::vector<std::uint8_t> from(1 + 3 * static_cast<std::size_t>(count));
    for (std::size_t b = 0; b < from.size(); ++b) from[b] = static_cast<std::uint8_t>(b * 37 + 11);
    std::vector<std::uint32_t> to(static_cast<std::size_t>(count) + 1, 0x12345678u);
    CopyBgrToXrgb(from.data() + 1, to.data(), count);
    for (int k = 0; k < count; ++k) {
      const std::uint8_t* p = from.data() + 1 + 3 * k;
      const std::uint32_t expected = 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
      ASSERT_EQ(to[k], expected) << "pixel " << k << " of " << count;
    }
    EXPECT_EQ(to[count], 0x12345678u) << "past the end of " << count;
  }
}

}  // namespace
