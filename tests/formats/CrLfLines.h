#pragma once
// The lines of an exported text file, checked for CR LF line ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The lines of `text`, each without its CR LF. Fails the test for a bare
// carriage return or line feed and for text after the last line end.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "text after the last line end";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << "bare CR or LF in line " << lines.size();
    start = end + 2;
  }
  return lines;
}
