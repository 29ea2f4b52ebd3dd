#pragma once
// Writing the curve as a standard IES LM-63-2002 file, for readers that
// want the edition's identification line and its required keywords.
//
// The file, every line ending in CR LF and none longer than 132 bytes:
//   IESNA:LM-63-2002
//   [TEST] ..., [TESTLAB] ..., [ISSUEDATE] YYYY-MM-DD, [MANUFAC] ...,
//   [LUMINAIRE] ..., [LAMP] ...   (a long text goes on in [MORE] lines)
//   TILT=NONE
//   1 -1 1 91 1 1 2 -0.090 -0.090 0.000
//       one lamp, absolute photometry (the values are candela), multiplier
//       1, 91 vertical and 1 horizontal angle, type C, metres, the luminous
//       opening of the Save layout (a circle 90 mm across) in this
//       edition's form
//   1.0 1 W
//       ballast factor 1, file-generation type 1, the input watts W
//   the vertical angles 0..90, the horizontal angle 0 and the 91
//   intensities, each list beginning on a line of its own, values
//   separated by one space, no empty line.
// Every number is written with "." as the decimal point, whatever the
// locale; an intensity in the fewest digits that read back as the same
// double.

#include <string>
#include <vector>

#include "model/LuminaireInfo.h"
#include "model/Curve.h"
#include "formats/Lm63KeywordLines.h"
#include "photometric/PhotometricData.h"

// The whole file for `curve` (natural logarithms of candela at 0..90
// degrees), described by `info`, issued on `date`. Pure. Throws EInOutError
// for a curve whose intensities are not all finite doubles (see CandelaOf),
// std::invalid_argument for invalid input watts or date.
std::string FormatLm63File(const Curve& curve, const LuminaireInfo& info, const IssueDate& date);

// The keywords the export writes, in order: [TEST] and [TESTLAB] saying
// that the curve was drawn, not measured, [ISSUEDATE] `date`, [MANUFAC],
// [LUMINAIRE] and [LAMP] from `info` (or the texts that say they were not
// given). Throws std::invalid_argument for an invalid date.
std::vector<Lm63Keyword> DrawnCurveKeywords(const LuminaireInfo& info, const IssueDate& date);
