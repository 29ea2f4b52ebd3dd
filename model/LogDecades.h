#pragma once
// The decades of a logarithmic intensity scale fitted to a distribution: from
// the decade just below the smallest value that matters (the smallest at or
// above 1e-3 of the peak) to the first decade above the peak, each strictly
// beyond the value (a peak of 1000 cd reaches up to 1E+4). A peak that is 0,
// negative or not finite gets the decades 0 and 1 (1 to 10 cd).

#include <vector>

struct DecadeRange {
  int low;   // exponent of the bottom line
  int high;  // exponent of the top line
};

// `values`: the intensities of the distribution, any order; values below
// 1e-3 of the peak, and values that are not finite, do not matter.
DecadeRange FittedDecades(const std::vector<double>& values);
