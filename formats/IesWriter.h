#pragma once
// Writing the curve as an IES LM-63 file in the tool's fixed layout: 35
// lines, each ending in CR LF, always 2860 bytes.

#include <cstddef>
#include <string>

#include "model/Curve.h"

inline constexpr std::size_t kIesFileSize = 2860;
inline constexpr std::size_t kIesRealWidth = 23;

// The 23-character text of a real, independent of the locale:
// the sign position (" " when the sign bit is clear, "-" when it is set),
// the value rounded to 15 significant digits (to the nearest, a half away
// from zero, from the exact binary value) as d.dddddddddddddd, "E", the
// exponent's sign and four exponent digits. Zero is " 0.00000000000000E+0000";
// infinities are "+Inf" / "-Inf" and NaN "Nan", right-aligned in 23.
std::string FormatIesReal(long double value);

// The whole file for `curve` (natural logarithms of candela at 0..90
// degrees): the header lines, the vertical angles, the single horizontal
// angle and the 91 intensities e^curve[n], each computed in long double and
// formatted from that result.
std::string FormatIesFile(const Curve& curve);

// The name a file is saved under: the chosen name, with ".ies" appended
// unless its last four bytes are exactly ".ies".
std::string IesFileName(const std::string& chosenName);

// The file itself is written by WriteCurveFile (formats/ExportFormats.h) in its
// ExportFormat::SaveLayout, the one path for the Save button, the command
// line and the exports.
