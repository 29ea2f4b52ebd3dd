#include "cli/FileFiguresReport.h"

#include <cmath>

#include "cli/InfoReport.h"
#include "model/PhotometryText.h"

namespace {

// A cone angle, or "none" where the mean distribution does not fall that
// far below the horizontal.
std::string ConeText(double degrees) { return std::isnan(degrees) ? std::string("none") : ConeAngleText(degrees); }

}  // namespace

std::string FileFiguresJsonLine(const std::string& fileName, const FileFigures& f, double curveFluxLm) {
  return "{\"file\":" + JsonString(fileName) + ",\"flux_lm\":" + JsonNumber(f.fluxLm) +
         ",\"downward_flux_lm\":" + JsonNumber(f.downwardFluxLm) + ",\"upward_flux_lm\":" + JsonNumber(f.upwardFluxLm) +
         ",\"peak_cd\":" + JsonNumber(f.peakCd) + ",\"peak_c_deg\":" + JsonNumber(f.peakCDeg) +
         ",\"peak_gamma_deg\":" + JsonNumber(f.peakGammaDeg) + ",\"beam_angle_deg\":" + JsonNumber(f.beamAngleDeg) +
         ",\"field_angle_deg\":" + JsonNumber(f.fieldAngleDeg) + ",\"lamp_flux_lm\":" + JsonNumber(f.lampFluxLm) +
         ",\"lor\":" + JsonNumber(f.lor) + ",\"planes\":" + std::to_string(f.planes) +
         ",\"symmetric\":" + (f.symmetric ? "true" : "false") + ",\"curve_flux_lm\":" + JsonNumber(curveFluxLm) + "}\n";
}

std::string FileFiguresBlock(const std::string& fileName, const FileFigures& f, double curveFluxLm) {
  return fileName + "\n" +
         "  flux           " + SignificantText(f.fluxLm) + " lm\n" +
         "  downward flux  " + SignificantText(f.downwardFluxLm) + " lm\n" +
         "  upward flux    " + SignificantText(f.upwardFluxLm) + " lm\n" +
         "  peak           " + SignificantText(f.peakCd) + " cd at C " + JsonNumber(f.peakCDeg) + kDegreeSign +
         ", gamma " + JsonNumber(f.peakGammaDeg) + kDegreeSign + "\n" +
         "  beam angle     " + ConeText(f.beamAngleDeg) + "\n" +
         "  field angle    " + ConeText(f.fieldAngleDeg) + "\n" +
         "  lamp flux      " + (std::isnan(f.lampFluxLm) ? std::string("none (absolute photometry)") : SignificantText(f.lampFluxLm) + " lm") + "\n" +
         "  LOR            " + (std::isnan(f.lor) ? std::string("none") : SignificantText(f.lor)) + "\n" +
         "  C-planes       " + std::to_string(f.planes) + (f.symmetric ? ", all equal" : "") + "\n" +
         "  curve's flux   " + SignificantText(curveFluxLm) + " lm\n";
}
