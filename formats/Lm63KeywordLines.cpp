/*
 * Writes a keyword and its text as LM-63 lines: each pass takes as much text as fits after the key
 * and a space, cuts it at a blank or a UTF-8 boundary, and goes on with "[MORE]" as the key until
 * no text is left.
 */
#include "formats/Lm63KeywordLines.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where a text longer than `room` bytes, with no blank to cut at, is cut:
// at the last UTF-8 character boundary within the room.
std::size_t BoundaryCut(std::string_view text, std::size_t room, Lm63MoreLines more) {
  std::size_t cut = room;
  if (more == Lm63MoreLines::JoinedWithOneSpace) {
    while (cut > 1 && IsContinuationByte(text[cut])) --cut;
    return cut;
  }
  while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  return cut == 0 ? room : cut;
}

}  // namespace

void AppendLm63Keyword(std::string& file, std::string_view key, std::string_view text, Lm63MoreLines more) {
  for (;;) {
    // A key of "[MORE]" (6 bytes) leaves 132 - 7 = 125 bytes of room.
    const std::size_t room = kLm63LineLength > key.size() + 1 ? kLm63LineLength - key.size() - 1 : 1;
    std::size_t cut = text.size();
    if (text.size() > room) {
      // Searching room + 1 bytes lets a blank just past the room be the cut; it is dropped below.
      cut = text.substr(0, room + 1).rfind(' ');
      // A cut at 0 would write an empty part and never shorten the text.
      if (cut == std::string_view::npos || cut == 0) cut = BoundaryCut(text, room, more);
    }
    file += key;
    file += ' ';
    file += text.substr(0, cut);
    file += kLm63LineEnd;
    text.remove_prefix(cut);
    if (more == Lm63MoreLines::BlanksDropped) {
      while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    } else if (!text.empty() && text.front() == ' ') {
      text.remove_prefix(1);
    }
    if (text.empty()) return;
    key = "[MORE]";
  }
}
