#pragma once
// Small photometric files for the tests, written line by line so that a
// test can name, change or drop a line by its number.

#include <string>
#include <vector>

#include "photometric/PhotometricData.h"
#include "formats/StrictNumber.h"

// The lines joined, each ended by a line feed.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines joined, each ended by CR LF, as LM-63 files are written.
inline std::string JoinedCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Lines 1-11 of a conforming LM-63-2002 file of one plane: the edition,
// four keywords, the tilt line, the two header lines, the vertical angles
// 0, 45 and 90, the horizontal angle 0 and the values 500, 300 and 100 cd
// (one lamp of 1000 lm).
inline std::vector<std::string> OnePlaneLm63Lines() {
  return {"IESNA:LM-63-2002", "[TEST] t", "[TESTLAB] l", "[ISSUEDATE] 2024-01-01", "[MANUFAC] m", "TILT=NONE",
          "1 1000 1 3 1 1 2 0 0 0", "1 1 20", "0 45 90", "0", "500 300 100"};
}

// An LM-63-2002 file: two planes (C0, C90) of three vertical angles.
inline std::vector<std::string> Lm63Lines() {
  return {
      "IESNA:LM-63-2002",                // 1
      "[TEST] R-1",                      // 2
      "[TESTLAB] Lab",                   // 3
      "[ISSUEDATE] 2024-05-01",          // 4
      "[MANUFAC] Maker",                 // 5
      "TILT=NONE",                       // 6
      "1 1000 1 3 2 1 2 0.1 0.2 0.05",   // 7
      "1 1 20",                          // 8
      "0 45 90",                         // 9
      "0 90",                            // 10
      "100 80 0",                        // 11
      "100 60 0",                        // 12
  };
}

// A EULUMDAT file of symmetry 4: planes C0, C90, C180, C270, C0 and C90
// stored, gamma 0, 45, 90, a lamp of 1000 lm.
inline std::vector<std::string> EulumdatLines() {
  std::vector<std::string> lines = {
      "Maker", "1", "4", "4", "90", "3", "45", "R-1", "Lum name", "LN-1", "base.ldt", "2024-05-01",  // 1-12
      "100", "50", "20", "80", "40", "10", "10", "10", "10",                                  // 13-21
      "100", "80", "1", "0", "1",                                                             // 22-26
      "1", "LED", "1000", "3000K", "1B", "20",                                                // 27-32
  };
  for (int k = 0; k < 10; ++k) lines.push_back("0");  // 33-42 direct ratios
  for (const char* line : {"0", "90", "180", "270", "0", "45", "90", "100", "80", "0", "100", "60", "0"}) {
    lines.push_back(line);  // 43-46 C, 47-49 gamma, 50-55 intensities
  }
  return lines;
}

// An LM-63-2002 file of `horizontal` x `vertical` with the values
// value(h, v), and the lamps and opening given.
template <typename Value>
std::string Lm63File(const std::vector<double>& horizontal, const std::vector<double>& vertical, Value value,
                     const std::string& lamps = "1 1000 1", const std::string& factors = "1 1 20") {
  auto list = [](const std::vector<double>& values) {
    std::string text;
    for (const double v : values) text += (text.empty() ? "" : " ") + ExactNumberText(v);
    return text;
  };
  std::string text = "IESNA:LM-63-2002\n[TEST] R-2\n[MANUFAC] Maker\n[LUMINAIRE] Lum\n[LUMCAT] CAT-7\n[LAMP] LED\nTILT=NONE\n";
  text += lamps + " " + std::to_string(vertical.size()) + " " + std::to_string(horizontal.size()) + " 1 2 0.1 0.2 0.05\n";
  text += factors + "\n" + list(vertical) + "\n" + list(horizontal) + "\n";
  for (std::size_t h = 0; h < horizontal.size(); ++h) {
    std::vector<double> plane;
    for (std::size_t v = 0; v < vertical.size(); ++v) plane.push_back(value(h, v));
    text += list(plane) + "\n";
  }
  return text;
}

inline std::vector<double> Steps(double from, double step, double to) {
  std::vector<double> angles;
  for (int k = 0; from + k * step <= to + 1e-9; ++k) angles.push_back(from + k * step);
  return angles;
}

// The intensity of `data` at the circle plane of angle `c` (one of its
// planes or their mirror images) and vertical index `v`.
inline double CircleValue(const PhotometricData& data, double c, std::size_t v) {
  for (const CirclePlane& plane : FullCircle(data.horizontal)) {
    if (plane.angle == c) return data.At(plane.plane, v);
  }
  return -1;
}
