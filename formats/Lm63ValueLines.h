#pragma once
// The number lines of an LM-63 file: values apart by single spaces, a new
// line wherever the next value would make the line longer than
// kLm63LineLength, each line ended by kLm63LineEnd.

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/Lm63KeywordLines.h"

class Lm63ValueLines {
 public:
  // Appends to `file`, which the object must not outlive.
  explicit Lm63ValueLines(std::string& file) : file_(file) {}

  void Add(std::string_view value) {
    if (length_ > 0 && length_ + 1 + value.size() > kLm63LineLength) {
      file_ += kLm63LineEnd;
      length_ = 0;
    }
    if (length_ > 0) {
      file_ += ' ';
      ++length_;
    }
    file_ += value;
    length_ += value.size();
  }

  // Ends the list with a line end (an empty list too); the next value
  // begins a new list.
  void End() {
    file_ += kLm63LineEnd;
    length_ = 0;
  }

 private:
  std::string& file_;
  std::size_t length_ = 0;
};
