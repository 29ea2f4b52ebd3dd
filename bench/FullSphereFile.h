#pragma once
// The benchmarks' measured-size LM-63-2002 file: 361 C-planes (0..360 by 1)
// of 181 vertical angles (0..180 by 1), every value different.

#include <cmath>
#include <string>
#include <string_view>

#include "formats/StrictNumber.h"

// The file's text, its luminous opening's width, length and height as
// `opening` gives them (none by default).
inline std::string FullSphereFile(std::string_view opening = "0 0 0") {
  std::string text = "IESNA:LM-63-2002\r\n[TEST] bench\r\n[MANUFAC] bench\r\nTILT=NONE\r\n1 1000 1 181 361 1 2 " +
                     std::string(opening) + "\r\n1 1 20\r\n";
  for (int v = 0; v <= 180; ++v) text += std::to_string(v) + (v % 20 == 19 ? "\r\n" : " ");
  text += "\r\n";
  for (int h = 0; h <= 360; ++h) text += std::to_string(h) + (h % 20 == 19 ? "\r\n" : " ");
  for (int h = 0; h <= 360; ++h) {
    text += "\r\n";
    for (int v = 0; v <= 180; ++v) {
      const double value = 1000 * std::exp(-v / 40.0) * (1.5 + std::cos(h * 0.0174533)) + 0.125 * ((h + v) % 7);
      text += ExactNumberText(value) + (v % 10 == 9 ? "\r\n" : " ");
    }
  }
  return text + "\r\n";
}
