#pragma once
// Where the light goes: the luminous flux of each 10-degree zone from
// straight down to the horizontal, and the cumulative flux within 30, 40,
// 60 and 90 degrees with its share of the total.
//
// The rule is the photometry readout's (model/Photometry.h): intensity I_k
// stands for the 1-degree zone from k - 1/2 to k + 1/2 degrees. A 10-degree
// zone takes each such zone's part that lies inside it, so the zone of
// sample 10 is split at 10 degrees between 0-10 and 10-20, each part with
// its own solid angle, and the zones together are exactly the readout's
// 1-degree zones: they add up to its flux.

#include <array>

#include "model/Curve.h"

inline constexpr int kZoneCount = 9;
inline constexpr std::array<int, 4> kCumulativeLimitsDeg = {30, 40, 60, 90};

struct ZonalLumens {
  // zoneLm[j]: the flux between 10 j and 10 j + 10 degrees.
  std::array<double, kZoneCount> zoneLm;
  // cumulativeLm[i]: the flux from 0 to kCumulativeLimitsDeg[i] degrees.
  std::array<double, kCumulativeLimitsDeg.size()> cumulativeLm;
  double totalLm;  // the sum of the zones (the readout's flux, up to rounding)

  // Part of the total, 0..1; NaN where the total is 0 or not finite.
  double ShareOf(double lm) const;
};

// The zonal lumens of `curve`; NaN throughout when a sample is not finite.
ZonalLumens ComputeZonalLumens(const Curve& curve);
