#include "model/LogDecades.h"

#include <algorithm>
#include <cmath>

DecadeRange FittedDecades(const std::vector<double>& values) {
  double peak = 0;
  for (const double v : values)
    if (std::isfinite(v)) peak = std::max(peak, v);
  if (!(peak > 0) || !std::isfinite(peak)) return {0, 1};
  double smallest = peak;
  for (const double v : values)
    if (std::isfinite(v) && v >= 1e-3 * peak) smallest = std::min(smallest, v);
  // Strictly below and above: a value on a decade's line gets the next one.
  const int high = static_cast<int>(std::floor(std::log10(peak))) + 1;
  const int low = static_cast<int>(std::ceil(std::log10(smallest))) - 1;
  return {std::min(low, high - 1), high};
}
