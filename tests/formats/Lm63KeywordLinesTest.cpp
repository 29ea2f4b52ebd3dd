// The LM-63 keyword lines that both writers use: a text cut into "[MORE]"
// lines at the last blank within the room, else at a UTF-8 character
// boundary, with each way of going on after the cut. The expected lines are
// worked out by hand from the line length of 132 bytes.

#include <gtest/gtest.h>

#include <string>

#include "formats/Lm63KeywordLines.h"

namespace {

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

struct KeywordCase {
  const char* what;
  std::string key;
  std::string text;
  std::string joined;   // Lm63MoreLines::JoinedWithOneSpace
  std::string dropped;  // Lm63MoreLines::BlanksDropped
};

TEST(Lm63KeywordLines, CutsAtTheLastBlankOrACharacterBoundary) {
  // "[LAMP] " leaves 125 bytes of text on a line of 132.
  const std::string a124 = Repeat('a', 124);
  const std::string run200 = "\xC3" + Repeat('\xA9', 199);
  // Cut after the first byte while more than the room of 125 is left: one
  // byte on the first line, then 74 lines of one byte, then the last 125.
  std::string oneByteLines = "[TEST] \xC3\r\n";
  for (int i = 0; i < 74; ++i) oneByteLines += "[MORE] \xA9\r\n";
  oneByteLines += "[MORE] " + Repeat('\xA9', 125) + "\r\n";
  const KeywordCase cases[] = {
      {"a short text on one line", "[TEST]", "abc", "[TEST] abc\r\n", "[TEST] abc\r\n"},
      {"a text of exactly the room", "[LAMP]", Repeat('x', 125), "[LAMP] " + Repeat('x', 125) + "\r\n",
       "[LAMP] " + Repeat('x', 125) + "\r\n"},
      // Blanks at 124, 125 and 126: the cut is at 125, the last within the
      // room; one blank is dropped after it, or both that are left.
      {"three blanks at the cut", "[LAMP]", a124 + "   b", "[LAMP] " + a124 + " \r\n[MORE]  b\r\n",
       "[LAMP] " + a124 + " \r\n[MORE] b\r\n"},
      // No blank: byte 125 is the second byte of "é", so the cut is at 124.
      {"a two-byte character across the room", "[LAMP]", a124 + "\xC3\xA9" + Repeat('a', 10),
       "[LAMP] " + a124 + "\r\n[MORE] \xC3\xA9" + Repeat('a', 10) + "\r\n",
       "[LAMP] " + a124 + "\r\n[MORE] \xC3\xA9" + Repeat('a', 10) + "\r\n"},
      // No character boundary within the room at all (bytes that are not
      // UTF-8): cut after the first byte, or at the room of 125.
      {"continuation bytes without a boundary", "[TEST]", run200, oneByteLines,
       "[TEST] " + run200.substr(0, 125) + "\r\n[MORE] " + run200.substr(125) + "\r\n"},
  };
  for (const KeywordCase& c : cases) {
    std::string joined;
    AppendLm63Keyword(joined, c.key, c.text, Lm63MoreLines::JoinedWithOneSpace);
    EXPECT_EQ(joined, c.joined) << c.what;
    std::string dropped;
    AppendLm63Keyword(dropped, c.key, c.text, Lm63MoreLines::BlanksDropped);
    EXPECT_EQ(dropped, c.dropped) << c.what;
  }
}

}  // namespace
