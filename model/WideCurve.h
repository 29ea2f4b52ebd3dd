#pragma once
// The light distribution over the whole vertical range, 0..180 degrees, for
// the chart's wide view: the curve's lower half (0..90, the edited Curve)
// and the upper half above it.

#include <algorithm>
#include <array>

#include "model/Curve.h"

inline constexpr int kWideCurveSamples = 181;

// Natural logarithm of the luminous intensity in candela at the vertical
// angles 0..180 degrees (index = angle; 0.0 = 1 cd). No bounds are enforced.
using WideCurve = std::array<double, kWideCurveSamples>;

// The samples above the lower half: the angles 91..180 degrees (index 0 is
// 91 degrees).
inline constexpr int kUpperHalfSamples = kWideCurveSamples - kCurveSamples;
using UpperHalf = std::array<double, kUpperHalfSamples>;

// The wide curve of `lower` at 0..90 degrees and `upper` at 91..180.
inline WideCurve WideCurveOf(const Curve& lower, const UpperHalf& upper) {
  WideCurve wide;
  std::copy(lower.begin(), lower.end(), wide.begin());
  std::copy(upper.begin(), upper.end(), wide.begin() + kCurveSamples);
  return wide;
}

// Samples 0..90 of `wide`, the curve that the 0..90 view and the photometry
// work on.
inline Curve LowerHalf(const WideCurve& wide) {
  Curve lower;
  std::copy(wide.begin(), wide.begin() + kCurveSamples, lower.begin());
  return lower;
}

// Samples 91..180 of `wide`.
inline UpperHalf UpperHalfOf(const WideCurve& wide) {
  UpperHalf upper;
  std::copy(wide.begin() + kCurveSamples, wide.end(), upper.begin());
  return upper;
}
