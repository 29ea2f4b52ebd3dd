#include "datasheet/DatasheetTables.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

double IntensityAt(const PhotometricData&, double, double) { return kNaN; }

DatasheetTables ComputeDatasheetTables(const PhotometricData&) { return {}; }

std::array<double, 18> CavityZoneFractions(const PhotometricData&) { return {}; }

double CoefficientOfUtilisation(const std::array<double, 18>&, double, double, double, double) { return kNaN; }

FloorIlluminance ComputeFloorIlluminance(const PhotometricData&, double heightM) {
  FloorIlluminance result{};
  result.heightM = heightM;
  return result;
}

RoomResult ComputeRoom(const PhotometricData&, const Room&) {
  return {false, kNaN, kNaN, kNaN, kNaN, kNaN};
}
