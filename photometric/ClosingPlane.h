#pragma once
// A full circle of C-planes measured to its closing C360 may give C360
// values of its own. EULUMDAT (and every reader that keeps one plane for
// C0 and C360) has no place for them: going there, C0's values stand for
// both, and the difference is said, not dropped without a word.

#include <cstddef>
#include <optional>
#include <string>

#include "photometric/PhotometricData.h"

struct ClosingPlaneDifference {
  std::size_t differing = 0;  // values of C360 not equal to C0's
  std::size_t values = 0;     // values a plane
  double largestPercent = 0;  // the largest difference, % of the larger value
};

// How the C360 plane of `data` differs from its C0 plane; nothing when the
// planes do not run to 360 or the two are equal.
std::optional<ClosingPlaneDifference> ClosingPlaneDiffers(const PhotometricData& data);

// "the C360 plane differs from C0 in 353 of 361 values (up to 9.5 %);
// EULUMDAT holds one plane for both".
std::string ClosingPlaneText(const ClosingPlaneDifference& difference);
