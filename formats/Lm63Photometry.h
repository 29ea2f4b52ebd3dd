#pragma once
// IES LM-63 files (the editions of 1986, 1991, 1995, 2002 and 2019) read
// into the photometric data, and the data written as LM-63-2002.
//
// Reading is strict. The header lines up to "TILT=" are the edition line
// (a first line beginning "IESNA") and keyword lines, "[MORE]" lines joined
// to the keyword before with a space; the 1986 edition's lines of free text
// are kept as keywords without a name. After the tilt line (and the tilt
// data of "TILT=INCLUDE") come the numbers, apart by blanks or commas: ten
// and three header numbers, the vertical angles, the horizontal angles and
// one candela value per angle pair, plane by plane. A file is refused, with
// the line and the field, when its numbers end before the data are
// complete, a number is malformed, a count is out of range, the type is
// not C, angles do not increase or do not run over a standard set (a full
// circle without its closing 360 is one, with a warning), a multiplier or
// the ballast factor is not a positive finite number, the data before the
// end (the first byte 26) hold a NUL byte, or a number has a decimal comma
// (a comma between two digits on a line whose numbers are otherwise apart
// by blanks: "1 2200,5 1"). The table holds value x candela multiplier x
// ballast factor. With `findings`, lamp lumens below the flux of the data
// are a warning.

#include <string>
#include <string_view>

#include "formats/Lm63KeywordLines.h"
#include "photometric/PhotometricData.h"
#include "formats/PhotometricError.h"

inline constexpr int kMaxLm63VerticalAngles = 18001;
inline constexpr int kMaxLm63HorizontalAngles = 36001;

// Throws EPhotometricFile. `findings`, when given, receives the warnings.
PhotometricData ReadLm63Photometry(std::string_view bytes, PhotometricFindings* findings = nullptr);

// The data as an LM-63-2002 file with CR LF line ends: the keywords in
// order (those of a EULUMDAT file mapped: [TEST] its report number,
// [MANUFAC] company, [LUMINAIRE] luminaire name, [LUMCAT] luminaire number,
// [LAMP] the first lamp set's type, [ISSUEDATE] its date; the note on
// absolute photometry left out of [TEST]), lines of at most 132 bytes, a
// text cut into [MORE] lines at a blank so that it reads back whole, every
// number in the shortest text that reads back the same, candela multiplier
// and ballast factor 1, the number of lamps as given (absolute photometry
// too), the luminous opening by shape in this edition's form
// (photometric/OpeningShapes.h).
std::string WriteLm63Photometry(const PhotometricData& data);
