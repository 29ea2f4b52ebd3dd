#pragma once
// Reading a curve from an IES LM-63 file.
//
// Files are read by position, the way the tool's own files are laid out:
// the first line that begins with the bytes "TILT=", thirteen header numbers
// that are skipped, the vertical angles up to the first horizontal angle
// (which must be 0), and one candela value for each vertical angle.
//
// Files that plainly follow LM-63 in a way this cannot read are read by
// their header instead: a tilt line "TILT=INCLUDE" (trailing blanks aside),
// or a header that declares a whole number of horizontal angles of 2 or
// more, or a positive candela multiplier other than 1. Their tilt data are
// skipped, the declared numbers of angles are used, every candela value is
// multiplied by the multiplier, and the curve is the mean over the
// horizontal planes, each weighted by the span of angles it stands for.
//
// Either way, a candela value below 0.001 counts as 0.001; its natural
// logarithm is resampled to the 91 whole degrees by linear interpolation,
// and continued beyond the last angle along the line through the last two.
//
// Either way, a file whose numbers end before its last candela value is
// refused: "The file ends before its data are complete" (a header or an
// angle missing leaves the candela values short too).
//
// Either way, the photometric type (the sixth header number) is looked at:
// types B (2) and A (3) measure their angles around other axes than the
// downward vertical, and are refused; any other value reads as type C.
//
// Number syntax: an optional sign, digits, optionally "." and digits,
// optionally "E" or "e", an optional sign and at least one digit; either
// run of mantissa digits may be empty ("." and "E5" read as 0). The point is
// always ".", whatever the locale. The value is the decimal value rounded to
// the nearest double; values too small for a double read as 0.

#include <string>
#include <string_view>

#include "model/Curve.h"
#include "platform/InOutError.h"

// Error numbers of the refusals that have messages of their own.
// No line begins with "TILT=" (the whole file was read without finding it).
inline constexpr int kErrorNoTiltLine = kErrorReadBeyondEnd;
// A count of angles that cannot be read: more than 999 vertical angles
// before the first horizontal angle 0, or a declared count out of range.
inline constexpr int kErrorAngleCount = kErrorInvalidNumericInput;
// A photometric type of A or B: "Type B photometry (floodlights) is not
// read, only type C", and the like for type A (PhotometricTypeRefusal, the
// strict reader's wording too).
inline constexpr int kErrorPhotometricType = kErrorInvalidNumericInput;

// A file whose numbers end before its candela values are complete.
inline constexpr int kErrorDataIncomplete = kErrorReadBeyondEnd;
inline constexpr const char* kDataIncompleteMessage = "The file ends before its data are complete";

inline constexpr int kMaxVerticalAngles = 999;
inline constexpr int kMaxHorizontalAngles = 100000;

// The value of the text of one number (1 to 64 bytes above 32). Throws
// EInOutError(106, "Invalid numeric input") for any other text, and for a
// value whose magnitude is beyond the range of a double.
double IesNumberValue(std::string_view text);

// The curve that the bytes of a whole file describe. Pure: no state, no
// file, no locale. Throws EInOutError for a malformed number (106), for a
// file without a tilt line, for counts of angles it cannot read and for
// photometric types A and B.
Curve ParseIesCurve(std::string_view bytes);
