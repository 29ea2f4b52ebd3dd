#include "photometric/ClosingPlane.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// A percentage in three significant digits, "." as the point whatever the
// locale.
std::string PercentText(double percent) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), percent, std::chars_format::general, 3);
  return std::string(text.data(), result.ptr);
}

}  // namespace

std::optional<ClosingPlaneDifference> ClosingPlaneDiffers(const PhotometricData& data) {
  const std::size_t nh = data.horizontal.size(), nv = data.vertical.size();
  if (nh < 2 || data.horizontal.front() != 0 || data.horizontal.back() != 360) return std::nullopt;
  ClosingPlaneDifference difference;
  difference.values = nv;
  for (std::size_t v = 0; v < nv; ++v) {
    const double first = data.At(0, v), closing = data.At(nh - 1, v);
    if (first == closing) continue;
    ++difference.differing;
    const double larger = std::max(std::fabs(first), std::fabs(closing));
    difference.largestPercent = std::max(difference.largestPercent, std::fabs(first - closing) / larger * 100);
  }
  if (difference.differing == 0) return std::nullopt;
  return difference;
}

std::string ClosingPlaneText(const ClosingPlaneDifference& difference) {
  return "the C360 plane differs from C0 in " + std::to_string(difference.differing) + " of " +
         std::to_string(difference.values) + " values (up to " + PercentText(difference.largestPercent) +
         " %); EULUMDAT holds one plane for both";
}
