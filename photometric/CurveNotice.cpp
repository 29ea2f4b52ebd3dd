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

bool MuchUpward(const FileFigures& f) {
  return f.fluxLm > 0 && std::isfinite(f.fluxLm) && f.upwardFluxLm > kUpwardShare * f.fluxLm;
}

bool PlanesDiffer(const FileFigures& f) { return f.peakCd > 0 && f.planeSpreadCd > kPlaneShare * f.peakCd; }

}  // namespace

std::string CurveNotice(const FileFigures& f) {
  std::string notice;
  if (MuchUpward(f)) {
    notice = Percent(f.upwardFluxLm / f.fluxLm) + " of this file's light is above 90°: not in the curve";
  }
  if (PlanesDiffer(f)) {
    if (!notice.empty()) notice += "; ";
    notice += "its C-planes differ by up to " + Percent(f.planeSpreadCd / f.peakCd) +
              " of the peak: the curve is their mean";
  }
  return notice;
}

std::vector<std::string> CurveNoticeForms(const FileFigures& f) {
  if (MuchUpward(f)) {
    const std::string share = Percent(f.upwardFluxLm / f.fluxLm);
    return {CurveNotice(f), share + " of this file's light is above 90\u00B0: not in the curve",
            share + " of the light is above 90\u00B0: not shown", share + " of the light above 90\u00B0",
            share + " above 90\u00B0"};
  }
  if (PlanesDiffer(f)) {
    const std::string share = Percent(f.planeSpreadCd / f.peakCd);
    return {CurveNotice(f), "C-planes differ by " + share + ": their mean shown", "planes differ " + share};
  }
  return {};
}
