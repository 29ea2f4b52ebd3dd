#pragma once
// The keyword lines of an LM-63 file: "[KEYWORD] text", a text too long for
// one line going on in "[MORE] ..." lines, none longer than the format
// allows.

#include <cstddef>
#include <string>
#include <string_view>

// The longest line of an LM-63 file, in bytes, without its line end.
inline constexpr std::size_t kLm63LineLength = 132;
// The line end both LM-63 writers write.
inline constexpr std::string_view kLm63LineEnd = "\r\n";

// What a cut into a "[MORE]" line does with the text.
enum class Lm63MoreLines {
  // One blank at the cut is dropped, so that a reader that joins the lines
  // with one space reads the text back whole; a text with no character
  // boundary within a line's room is cut after its first byte.
  JoinedWithOneSpace,
  // Every blank at the cut is dropped; a text with no character boundary
  // within a line's room is cut at the room.
  BlanksDropped,
};

// Appends `key` ("[TEST]", say), a space and `text` with CR LF line ends,
// the text cut where the line would be longer than kLm63LineLength: after
// the last blank within the room, else at the last UTF-8 character boundary
// within it; each further part on a "[MORE]" line.
void AppendLm63Keyword(std::string& file, std::string_view key, std::string_view text, Lm63MoreLines more);
