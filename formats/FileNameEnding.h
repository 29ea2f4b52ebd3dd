#pragma once
// File formats chosen by the ending of a file's name.

#include <cstddef>
#include <string_view>

// True when `fileName` ends in `ending` (given in lower case), ASCII letters
// compared without case: the user's locale plays no part.
constexpr bool EndsWithIgnoringCase(std::string_view fileName, std::string_view ending) {
  if (fileName.size() < ending.size()) return false;
  const std::string_view end = fileName.substr(fileName.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
    if (c != ending[i]) return false;
  }
  return true;
}
