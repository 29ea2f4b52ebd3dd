#pragma once
// The checks that both readers make of the angles.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/StrictNumber.h"

// Whether `angle` increases on `before`, the angle ahead of it; a NaN never
// does.
inline bool Increases(double before, double angle) { return angle > before; }

// The strict readers' refusal of an angle that does not increase on the one
// before it.
inline std::string NotIncreasingText(double before, double angle) {
  return ExactNumberText(angle) + " does not increase on " + ExactNumberText(before);
}

// The first angle that does not increase on the one before, by index.
inline std::optional<std::size_t> NotIncreasing(const std::vector<double>& angles) {
  for (std::size_t i = 1; i < angles.size(); ++i)
    if (!Increases(angles[i - 1], angles[i])) return i;
  return std::nullopt;
}

// What is wrong with the ends of the vertical angles, or empty.
inline std::string VerticalSetProblem(const std::vector<double>& angles) {
  const double first = angles.front(), last = angles.back();
  if ((first == 0 && (last == 90 || last == 180)) || (first == 90 && last == 180)) return {};
  return "they run from " + ExactNumberText(first) + " to " + ExactNumberText(last) +
         "; a standard set runs 0..90, 0..180 or 90..180";
}

// Whether the horizontal angles of an LM-63 file are a full circle written
// without its closing 360 (0..345 in 15 degree steps): from 0 to above 180,
// the step from the last round to 360 no wider than the widest step.
inline bool WrapsWithoutClosingPlane(const std::vector<double>& angles) {
  const double first = angles.front(), last = angles.back();
  if (!(first == 0 && last > 180 && last < 360)) return false;
  double widest = 0;
  for (std::size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
  return 360 - last <= widest * (1 + 1e-12);
}

// What is wrong with the ends of the horizontal angles of an LM-63 file,
// or empty.
inline std::string HorizontalSetProblem(const std::vector<double>& angles) {
  const double first = angles.front(), last = angles.back();
  if (first == 0 && (last == 0 || last == 90 || last == 180 || last == 360)) return {};
  if (first == 90 && last == 270) return {};
  if (WrapsWithoutClosingPlane(angles)) return {};
  return "they run from " + ExactNumberText(first) + " to " + ExactNumberText(last) +
         "; a standard set runs 0, 0..90, 0..180, 90..270 or 0..360 (or round the circle to 360 less a step)";
}
