#pragma once
// The figures of what a photometric file holds, from its own data.
//
// Each C-plane stands for its span of C angles (PlaneSpans); between two
// vertical angles the intensity is linear in candela, and its integral
// with the sin(gamma) weight is taken in closed form: over [a, b] of
// length h, I(a) (h cos a - (sin b - sin a)) / h + I(b) ((sin b - sin a) -
// h cos b) / h (in long double, the cancellation for small h costs nothing
// that shows in a double), which is linear in I(a) and I(b): the weights of the
// values are found once for all planes. Beyond the first and the last
// vertical angle there is no light.

#include "photometric/PhotometricData.h"

struct FileFigures {
  double fluxLm;          // the whole sphere
  double downwardFluxLm;  // gamma 0..90
  double upwardFluxLm;    // gamma 90..180
  // The largest value of the table, and where it stands (first in file
  // order).
  double peakCd;
  double peakCDeg;
  double peakGammaDeg;
  // Full cone angles of the span-weighted mean distribution over 0..90,
  // linear in candela between the file's vertical angles: twice the
  // smallest angle above the mean's peak where it falls to half (beam) or a
  // tenth (field) of its peak; NaN where it does not fall that far by 90,
  // or where there is no light below the horizontal.
  double beamAngleDeg;
  double fieldAngleDeg;
  double lampFluxLm;  // NaN for absolute photometry
  double lor;         // fluxLm / lampFluxLm; NaN without a lamp flux
  int planes;
  bool symmetric;      // every plane equals the first to 1e-12 relative
  double planeSpreadCd;  // the largest difference between two planes at one vertical angle
};

FileFigures ComputeFileFigures(const PhotometricData& data);
