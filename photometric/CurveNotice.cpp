#include "photometric/CurveNotice.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double kUpwardShare = 0.005;
constexpr double kPlaneShare = 0.01;

// A share in percent: whole percents, one decimal below 10 %.
std::string Percent(double share) {
  const double percent = 100 * share;
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), percent,
                                    std::chars_format::fixed, percent < 10 ? 1 : 0);
  return std::string(text.data(), result.ptr) + " %";
}

}  // namespace

std::string CurveNotice(const FileFigures& f) {
  std::string notice;
  if (f.fluxLm > 0 && std::isfinite(f.fluxLm) && f.upwardFluxLm > kUpwardShare * f.fluxLm) {
    notice = Percent(f.upwardFluxLm / f.fluxLm) + " of this file's light is above 90°: not in the curve";
  }
  if (f.peakCd > 0 && f.planeSpreadCd > kPlaneShare * f.peakCd) {
    if (!notice.empty()) notice += "; ";
    notice += "its C-planes differ by up to " + Percent(f.planeSpreadCd / f.peakCd) +
              " of the peak: the curve is their mean";
  }
  return notice;
}
