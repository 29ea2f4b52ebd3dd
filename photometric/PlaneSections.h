#pragma once
// The vertical sections through a type C distribution that a datasheet
// draws: C0-C180 and C90-C270, each a plane on the right (C0, C90) and its
// opposite on the left (C180, C270), over the file's vertical angles.
// Between two C-planes of the file the values are taken linear in C, round
// the full circle (the symmetric sets mirrored first).

#include <string>
#include <vector>

#include "photometric/PhotometricData.h"

// The intensities at C angle `cDeg` (any angle, taken round the circle),
// one a vertical angle of `data`.
std::vector<double> PlaneAt(const PhotometricData& data, double cDeg);

struct PlaneSection {
  std::string label;          // "C0\u2013C180", "C90\u2013C270", or "all C-planes"
  std::vector<double> right;  // C0 or C90, one a vertical angle
  std::vector<double> left;   // C180 or C270
};

// The two sections, or one labelled "all C-planes" when every plane of the
// file is the same (to 1e-12 of the peak), as for a file with one plane.
std::vector<PlaneSection> DatasheetSections(const PhotometricData& data);
