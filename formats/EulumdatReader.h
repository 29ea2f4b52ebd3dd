#pragma once
// Reading a curve from a EULUMDAT (.ldt) file.
//
// The file is read line by line, one field a line: lines end at a line
// feed, a carriage return before it belonging to the line end; the lines
// after the last intensity are not read. The fields, by line:
//   1       identification (text)
//   2       type indicator, a whole number 0 to 3
//   3       symmetry indicator Isym, a whole number 0 to 4
//   4       number Mc of C-planes from 0 to 360 degrees, a whole number from
//           1 to kMaxEulumdatCPlanes; even for Isym 2, a multiple of 4 for
//           Isym 3 and 4
//   5       distance between C-planes
//   6       number Ng of intensities in each C-plane (gamma angles), a whole
//           number from 1 to kMaxEulumdatGammaAngles
//   7       distance between gamma angles
//   8-12    report number, luminaire name and number, file name, date (text)
//   13-21   dimensions of the luminaire and its luminous area
//   22, 23  downward flux fraction, light output ratio
//   24      conversion factor for the intensities, above 0
//   25      tilt during the measurement
//   26      number n of lamp sets, a whole number from 1 to
//           kMaxEulumdatLampSets
//   then n lines each of: the number of lamps (a whole number, negative for
//           absolute photometry), the lamp type (text), the total luminous
//           flux of the set's lamps in lm, the colour (text), the colour
//           rendering (text), the wattage; or, as real files write them,
//           those six lines of each set in turn (decided by which lines
//           hold numbers, photometric/EulumdatLampSets.h)
//   then 10 direct ratios, Mc C-plane angles (0 to 360 degrees), Ng gamma
//           angles (0 to 180 degrees), and the intensities in cd per 1000 lm
//           of the planes that the symmetry leaves, Ng a plane, in the order
//           of their first C-plane number: all Mc for Isym 0, the first for
//           Isym 1, C0 to C180 for Isym 2, C270 through C0 to C90 for
//           Isym 3, C0 to C90 for Isym 4.
// Every number field is read, used or not, and must hold a number.
//
// The intensities in candela are the values times the lamp flux / 1000
// times the conversion factor; the lamp flux is the sum of the sets' total
// fluxes (each already the flux of all the set's lamps, so the number of
// lamps plays no part) and must be above 0. The planes left out by the symmetry are filled in as its mirror
// images; the curve is the mean over all Mc planes, each weighted by the
// span of C angles it stands for (half the distance to its neighbours on
// either side, round the circle); when the C angles do not increase
// through less than a full turn, every plane weighs the same. The mean at
// each gamma angle, floored at 0.001 cd, gives its natural logarithm, and
// the logarithms are resampled to the 91 whole degrees as the IES reader
// does (ResampleToWholeDegrees): gamma angles above 90 only carry the line
// up to 90.
//
// Number syntax: blanks (bytes of 32 or less) around it aside, the syntax of
// the IES reader (IesNumberValue) with at least one digit before an
// exponent; a decimal comma in place of the point is read as the point, as
// some programs write them ("0,5" is 0.5); a field with both a comma and a
// point is no number.

#include <string>
#include <string_view>

#include "model/Curve.h"
#include "platform/InOutError.h"

inline constexpr int kMaxEulumdatCPlanes = 3600;
inline constexpr int kMaxEulumdatGammaAngles = 1801;
inline constexpr int kMaxEulumdatLampSets = 99;

// Error numbers of the refusals. Each message names the line and the field:
// A line the file ends before: "Not a complete EULUMDAT file: line 30
// (luminous intensities) is missing".
inline constexpr int kErrorEulumdatMissingLine = kErrorReadBeyondEnd;
// A field that holds no number, or a number out of its range: for example
// "EULUMDAT line 4 (number of C-planes): "x" is not a number".
inline constexpr int kErrorEulumdatField = kErrorInvalidNumericInput;

// The curve that the bytes of a whole EULUMDAT file describe. Pure: no
// state, no file, no locale. Throws EInOutError for every file that is not
// well-formed as above.
Curve ParseEulumdatCurve(std::string_view bytes);
