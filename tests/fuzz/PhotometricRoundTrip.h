#pragma once
// What the fuzzers of the strict readers check of a file that reads: both
// writers write it, and each written file reads back to the same table
// (the LM-63 file bit for bit, the EULUMDAT file through cd/klm to 1e-9 of
// the peak). A writer may refuse data it cannot write with an I/O error.

#include <algorithm>
#include <cmath>

#include "formats/EulumdatPhotometry.h"
#include "formats/Lm63Photometry.h"

inline void CheckRoundTrips(const PhotometricData& data) {
  const PhotometricData lm63 = ReadLm63Photometry(WriteLm63Photometry(data));
  const std::vector<CirclePlane> circle = FullCircle(data.horizontal);
  const std::vector<CirclePlane> lm63Circle = FullCircle(lm63.horizontal);
  if (lm63.vertical != data.vertical || lm63Circle.size() != circle.size()) __builtin_trap();
  for (std::size_t c = 0; c < circle.size(); ++c) {
    for (std::size_t v = 0; v < data.vertical.size(); ++v) {
      if (lm63.At(lm63Circle[c].plane, v) != data.At(circle[c].plane, v)) __builtin_trap();
    }
  }
  std::string ldt;
  try {
    ldt = WriteEulumdatPhotometry(data, "fuzz.ldt");
  } catch (const EInOutError&) {
    return;
  }
  const PhotometricData back = ReadEulumdatPhotometry(ldt);
  double peak = 0;
  for (const double value : data.candela) peak = std::max(peak, std::fabs(value));
  if (back.vertical != data.vertical) __builtin_trap();
  for (const CirclePlane& plane : circle) {
    // The written file may keep fewer planes (a symmetry found in the
    // data): every plane of the circle is among its mirror images, and a
    // rotationally symmetric file's one plane stands for every angle.
    const std::vector<CirclePlane> backCircle = FullCircle(back.horizontal);
    const bool rotational = PlaneSetOf(back.horizontal) == PlaneSet::Rotational;
    const auto found = std::find_if(backCircle.begin(), backCircle.end(),
                                    [&](const CirclePlane& p) { return rotational || p.angle == plane.angle; });
    if (found == backCircle.end()) __builtin_trap();
    for (std::size_t v = 0; v < data.vertical.size(); ++v) {
      if (std::fabs(back.At(found->plane, v) - data.At(plane.plane, v)) > 1e-9 * peak) __builtin_trap();
    }
  }
}
