// The number lines both LM-63 writers write: values apart by one space, a
// new line only where the next value would pass 132 bytes, CR LF ends;
// each case's bytes worked out by hand from the line length.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/Lm63ValueLines.h"

namespace {

TEST(Lm63ValueLines, ValuesWrapWhereTheNextWouldPassTheLineLength) {
  const std::string a127(127, 'a');
  const std::string b140(140, 'b');
  const std::string nines = [] {
    std::string text;  // 26 values "9999": 26 * 4 + 25 spaces = 129 bytes
    for (int i = 0; i < 26; ++i) text += (i ? " " : "") + std::string("9999");
    return text;
  }();
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> lists;  // each list ended by End()
    std::string bytes;
  };
  const Case cases[] = {
      {"an empty list is a line end", {{}}, "\r\n"},
      {"one list", {{"0", "2.5", "90"}}, "0 2.5 90\r\n"},
      {"each list on lines of its own", {{"1"}, {"2", "3"}}, "1\r\n2 3\r\n"},
      {"127 + space + 4 is 132 bytes, still one line", {{a127, "1234"}}, a127 + " 1234\r\n"},
      {"133 bytes would pass: the value goes on", {{a127, "1234", "5"}}, a127 + " 1234\r\n5\r\n"},
      {"the 27th value of 4 bytes would make 134", {std::vector<std::string>(27, "9999")},
       nines + "\r\n9999\r\n"},
      {"a value longer than a line stands alone", {{"1", b140, "2"}}, "1\r\n" + b140 + "\r\n2\r\n"},
      {"a value longer than a line first", {{b140}}, b140 + "\r\n"},
  };
  for (const Case& c : cases) {
    std::string file = "head\r\n";
    Lm63ValueLines lines(file);
    for (const std::vector<std::string>& list : c.lists) {
      for (const std::string& value : list) lines.Add(value);
      lines.End();
    }
    EXPECT_EQ(file, "head\r\n" + c.bytes) << c.what;
  }
}

}  // namespace
