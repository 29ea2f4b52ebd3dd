#pragma once
// Writing the curve as a EULUMDAT file (.ldt), the format that European
// lighting software exchanges: a rotationally symmetric point source, every
// line ending in CR LF, one field to a line.
//
// The lines, by number:
//    1  company identification: the manufacturer
//    2  type indicator 1 (point source, symmetric about the vertical axis)
//    3  symmetry indicator 1 (about the vertical axis: one C-plane of data)
//    4  number of C-planes 1, 5  their distance 0 (a single plane)
//    6  number of gamma angles 181, 7  their distance 1 degree
//    8  measurement report: none, the curve was drawn
//    9  luminaire name, 10  luminaire number (empty), 11  file name,
//   12  date "YYYY-MM-DD" and that the curve was drawn
//   13-15  luminaire diameter 90 mm, width 0 (round), height 0
//   16-21  luminous area diameter 90 mm, width 0, heights at C0, C90,
//          C180, C270 0: the luminous opening of the other exports
//   22  downward flux fraction 100 %, 23  light output ratio 100 %
//   24  conversion factor for the intensities 1, 25  tilt 0
//   26  one lamp set: 26a 1 lamp, 26b the lamp, 26c its total flux,
//       26d colour appearance and 26e colour rendering (empty),
//       26f wattage (the input watts)
//   27  the ten direct ratios for the room indices 0.6 .. 5: 0, not given
//   28  the C-angle 0
//   29  the gamma angles 0 .. 180
//   30  the 181 intensities in cd per 1000 lm, 0 above 90 degrees.
//
// The total flux is the curve's zonal flux (LuminousFlux), and each
// intensity is I * 1000 / flux, so that a reader's (cd/klm) * flux / 1000
// gives the candela values back to a few units in the last place. Every
// number has "." as the decimal point, whatever the locale; reals are
// written in the fewest digits that read back as the same double. Text
// fields are cut to 78 bytes (at a character boundary), the most the format
// allows, and control bytes become spaces.

#include <string>
#include <string_view>

#include "model/LuminaireInfo.h"
#include "model/Curve.h"

inline constexpr int kEulumdatGammaAngles = 181;
inline constexpr std::size_t kEulumdatMaxTextLength = 78;

inline constexpr const char* kNoLightMessage =
    "Cannot export the curve as EULUMDAT: its flux is 0 lm, it emits no light";
inline constexpr const char* kFluxTooLargeMessage =
    "Cannot export the curve as EULUMDAT: its flux is too large for a number";

// The whole file for `curve` (natural logarithms of candela at 0..90
// degrees), described by `info`, written on `date`; `fileName` is the name
// the file is saved under, whose last part line 11 holds. Pure. Throws
// EInOutError (106) for a curve whose intensities are not all finite doubles
// (kNotFiniteMessage), whose flux is 0 (kNoLightMessage) or too large for a
// double (kFluxTooLargeMessage), and
// std::invalid_argument for invalid input watts or date.
std::string FormatEulumdatFile(const Curve& curve, const LuminaireInfo& info, const IssueDate& date,
                               std::string_view fileName);

// The name an exported EULUMDAT file is saved under: the chosen name, with
// ".ldt" appended unless it ends in ".ldt" in any case (as a name that
// Load reads as EULUMDAT).
std::string EulumdatFileName(const std::string& chosenName);
