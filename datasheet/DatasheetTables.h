#pragma once
// The tables a luminaire's datasheet carries, computed from what a
// photometric file holds (for a drawn curve: PhotometricDataOfCurve of it,
// photometric/CurveData.h). Pure functions; no Qt.
//
// Intensity between the file's values: linear in candela along gamma
// between the vertical angles and, between two C-planes, linear in C over
// the full circle that the planes stand for (photometric/PhotometricData.h:
// FullCircle); no light beyond the first and the last vertical angle.
// Fluxes are the exact integrals of that intensity (photometric/FileFigures.h).
// A ratio "of the lamps" is of the lamp flux for relative photometry and of
// the luminaire's own flux for absolute photometry (which has no lamp flux).

#include <array>
#include <cstddef>
#include <vector>

#include "photometric/PhotometricData.h"

// The intensity in candela in the direction (C, gamma), degrees, C taken
// modulo 360 and gamma clamped to 0..180. Finds the planes round the circle
// at each call: for many directions of one file, IntensitySampler.
double IntensityAt(const PhotometricData& data, double cDeg, double gammaDeg);

// IntensityAt for many directions of one file, the planes round the circle
// found once. It refers to `data`, which must outlive it and not change.
class IntensitySampler {
 public:
  explicit IntensitySampler(const PhotometricData& data);
  double At(double cDeg, double gammaDeg) const;
  // The intensity in the file's plane `plane` (an index of horizontal).
  double InPlane(std::size_t plane, double gammaDeg) const;

 private:
  const PhotometricData& data_;
  std::vector<CirclePlane> circle_;
};

// The flux of one 10-degree zone, from `fromDeg` to `fromDeg` + 10.
struct ZonalLumensRow {
  double fromDeg;
  double toDeg;
  double lm;            // the zone's flux
  double cumulativeLm;  // the flux from 0 to toDeg
  double cumulativeShareOfLuminaire;  // cumulativeLm over the luminaire's whole flux, 0..1; NaN without flux
  double cumulativeShareOfLamps;      // cumulativeLm "of the lamps", 0..1; NaN without flux
};

// Luminance L = I / A_projected at gamma 45, 55, 65, 75 and 85 degrees in
// the planes C0 and C90, cd/m2. The projected area is the luminous
// opening's as seen from the direction (C, gamma), the opening's shape as
// the file's format defines it:
// - LM-63 before its 2002 edition (and the 1986 one): a box of width
//   (along C90-C270), length (along C0-C180) and height, their magnitudes
//   (those editions give no meaning to a sign); a flat opening when the
//   height is 0.
// - LM-63-2002 and later: the signs choose the shape: all positive a box;
//   width and length negative a circle (equal) or an ellipse, with luminous
//   sides (a vertical cylinder) when the height is positive; all three
//   negative a sphere or spheroid; width and height negative a horizontal
//   cylinder along C0-C180, length and height negative one along C90-C270;
//   a zero length or width with a negative height a vertical disc facing
//   C0 (length 0) or C90 (width 0).
// - EULUMDAT: the luminous area's length (C0-C180) and width (C90-C270),
//   a circle of that diameter when the width is 0, with its luminous
//   heights at C0 and C90 as luminous sides.
// Feet are turned into metres. `given` is false when the projected area is
// zero at some angle of the table (no opening given): no value then.
struct LuminanceTable {
  static constexpr std::array<double, 5> kGammaDeg = {45, 55, 65, 75, 85};
  bool given = false;
  std::array<double, 5> c0{};   // cd/m2, at kGammaDeg
  std::array<double, 5> c90{};  // cd/m2, at kGammaDeg
};

// Coefficients of utilisation by the IES zonal cavity method (IES
// LM-57, the IES Lighting Handbook's zonal multipliers and cavity
// formulas), in percent, rounded to whole numbers, for room cavity ratios
// 0..10 and the columns that published tables print: ceiling cavity
// reflectance 80 and 70 % with wall reflectances 70, 50, 30 and 10 %; 50,
// 30 and 10 % with 50, 30 and 10 %; 0 % with 0 %. Effective floor cavity
// reflectance 20 %. See CoefficientOfUtilisation.
struct CuTable {
  static constexpr std::size_t kColumns = 18;
  static constexpr std::size_t kRows = 11;
  static constexpr std::array<int, kColumns> kCeilingPercent = {80, 80, 80, 80, 70, 70, 70, 70, 50,
                                                                50, 50, 30, 30, 30, 10, 10, 10, 0};
  static constexpr std::array<int, kColumns> kWallPercent = {70, 50, 30, 10, 70, 50, 30, 10, 50,
                                                             30, 10, 50, 30, 10, 50, 30, 10, 0};
  static constexpr int kFloorPercent = 20;
  // values[rcr][column]: room cavity ratio rcr = 0..10.
  std::array<std::array<int, kColumns>, kRows> values{};
};

// The IES spacing criterion: the ratio of spacing to mounting height above
// the work plane at which the direct illuminance midway between two
// luminaires, from the two, equals the illuminance straight below one from
// that one alone: the smallest gamma above 0 where
// (I(gamma, C) + I(gamma, C + 180)) cos^3 gamma = I(0), the intensity
// linear between the file's vertical angles (the crossing found to the
// double's precision), gives 2 tan gamma. Along C0 (C = 0) and C90 (C = 90). The
// diagonal: four luminaires at the corners of a square, the point at its
// centre: the sum over C = 45, 135, 225, 315 of I(gamma, C) cos^3 gamma
// equals I(0), and the criterion is the square's side over the height,
// sqrt(2) tan gamma. NaN where there is no light straight down or the
// intensity does not fall that far below 90 degrees. Exact values: the
// datasheet prints two decimals.
struct SpacingCriterion {
  double c0;
  double c90;
  double diagonal;
};

struct DatasheetTables {
  double fluxLm;          // the luminaire's whole flux
  double downwardFluxLm;  // gamma 0..90
  double upwardFluxLm;    // gamma 90..180
  double lampFluxLm;      // the lamps' flux; NaN for absolute photometry
  double inputWatts;      // as the file gives it; 0 when not given
  double efficacyLmPerW;  // fluxLm / inputWatts; NaN where no watts are given
  // Light output ratios "of the lamps", 0..1: LOR = fluxLm, DLOR the
  // downward and ULOR the upward flux over the lamps' flux (absolute
  // photometry: over fluxLm, so that LOR is 1).
  double lor;
  double dlor;
  double ulor;
  // The CIE flux code (CIE 52), each rounded to a whole percent: N1, N2 and
  // N3 the flux within 41.4, 60 and 75.5 degrees of straight down (solid
  // angles pi/2, pi, 3 pi/2) over the downward flux, N4 the downward flux
  // over the whole flux, N5 the LOR. 0 where a denominator is 0.
  std::array<int, 5> cieFluxCode;
  std::array<ZonalLumensRow, 18> zonalLumens;  // 0-10 .. 170-180 degrees
  LuminanceTable luminance;
  CuTable cu;
  SpacingCriterion spacing;
};

// The tables of `data` (a standard set of C-planes, increasing vertical
// angles within 0..180, as the readers give).
DatasheetTables ComputeDatasheetTables(const PhotometricData& data);

// The flux in the ten-degree zones from straight down that the zonal cavity
// method uses (LM-57): zone k from 10k to 10k + 10 degrees, its flux the
// intensity at the zone's middle angle (averaged round the circle, each
// plane by its span) times the zone's solid angle 2 pi (cos 10k - cos(10k
// + 10)); as fractions "of the lamps" (the sum of the eighteen zones for
// absolute photometry).
std::array<double, 18> CavityZoneFractions(const PhotometricData& data);

// The coefficient of utilisation (a fraction, not rounded) of zone
// fractions `zones` (CavityZoneFractions) in a room of cavity ratio `rcr`
// (5 h (l + w) / (l w)), with effective ceiling cavity reflectance
// `ceiling`, wall reflectance `wall` and effective floor cavity reflectance
// `floor`, each 0..1 (values up to 0.999 are taken; above, it is NaN):
// - rcr 0: (D + ceiling U) / (1 - ceiling floor), D and U the downward and
//   upward fractions;
// - otherwise, with the direct ratio DR = sum of K_k zone_k over D, the
//   zonal multipliers K_k = exp(-A_k rcr^B_k) (A = 0, 0.041, 0.070,
//   0.100, 0.136, 0.190, 0.315, 0.640, 2.100; B = 0, 0.98, 1.05, 1.12,
//   1.16, 1.25, 1.25, 1.25, 0.80), the floor-ceiling form factor
//   f = 0.026 + 0.503 e^(-0.270 rcr) + 0.470 e^(-0.119 rcr),
//   C1 = (1 - wall)(1 - f^2) rcr / (2.5 wall (1 - f^2) + rcr f (1 - wall)),
//   C2 = (1 - ceiling)(1 + f) / (1 + ceiling f),
//   C3 = (1 - floor)(1 + f) / (1 + floor f), C0 = C1 + C2 + C3:
//   CU = 2.5 wall C1 C3 (1 - DR) D / (rcr (1 - wall)(1 - floor) C0)
//      + ceiling C2 C3 U / ((1 - ceiling)(1 - floor) C0)
//      + (1 - floor C3 (C1 + C2) / ((1 - floor) C0)) DR D / (1 - floor).
double CoefficientOfUtilisation(const std::array<double, 18>& zones, double rcr, double ceiling, double wall,
                                double floor);

// A point on the floor, metres from the point straight below the
// luminaire: x along C0, y along C90.
struct FloorPoint {
  double x;
  double y;
};

// One isolux line: the points where the illuminance is `lux`, in order; a
// closed line ends with its first point again.
struct IsoluxLine {
  double lux;
  std::vector<FloorPoint> points;
};

// The direct illuminance of one luminaire at `heightM` above the floor
// plane, E = I(C, gamma) cos^3 gamma / h^2, over the square of +-2.5 h
// round the point below it.
struct FloorIlluminance {
  double heightM;
  double halfSideM;  // 2.5 heightM
  // The grid: kGridPoints x kGridPoints values, row by row from y = -halfSideM
  // up, each row from x = -halfSideM; the spacing 2 halfSideM / (kGridPoints - 1).
  static constexpr int kGridPoints = 101;
  std::vector<double> lux;
  double nadirLux;  // I(0) / h^2
  double maxLux;    // the largest value of the grid
  // The lines at the 1-2-5 steps (..., 1, 2, 5, 10, 20, ... lx) from the
  // largest step below maxLux down to maxLux / 100, largest first; each
  // level's line pieces as found by marching squares over the grid (linear
  // between grid points), joined where they meet.
  std::vector<IsoluxLine> isolux;
};

// The floor's illuminance at `heightM` (more than 0; otherwise every value
// is NaN and there are no lines).
FloorIlluminance ComputeFloorIlluminance(const PhotometricData& data, double heightM);

inline constexpr double kDefaultMountingHeightM = 2.5;

// A room lit by `count` luminaires by the lumen method. Lengths in metres,
// reflectances 0..1. The luminaires are at the ceiling (no ceiling cavity:
// the ceiling's reflectance is the effective ceiling cavity reflectance);
// the floor cavity below the work plane has its effective reflectance from
// the floor's and the walls' (the cavity's flux balance, with the same form
// factor f of its cavity ratio as CoefficientOfUtilisation).
struct Room {
  double lengthM = 6;
  double widthM = 4;
  double heightM = 2.8;
  double workPlaneM = 0.8;
  double ceiling = 0.7;
  double wall = 0.5;
  double floor = 0.2;
  int count = 4;
  double maintenanceFactor = 0.8;
};

struct RoomResult {
  bool valid;  // false for a room that is not one (see ComputeRoom); the rest is NaN then
  double rcr;  // 5 (height - workPlane)(length + width) / (length width)
  double floorCavityReflectance;  // effective
  double cu;   // CoefficientOfUtilisation at the room's values, a fraction
  double fluxLm;  // of one luminaire: its lamps' flux (relative photometry) or its own (absolute)
  double averageLux;  // count fluxLm cu maintenanceFactor / (length width)
};

// The room's average illuminance. Not valid unless length and width are
// more than 0, 0 <= workPlane < height, the reflectances within 0..0.999,
// count at least 1 and the maintenance factor within 0..1 (all finite).
RoomResult ComputeRoom(const PhotometricData& data, const Room& room);
