#pragma once
// The numbers of photometric files, read strictly: an optional sign,
// digits, optionally "." and digits (at least one digit in all), optionally
// "E" or "e", an optional sign and digits. The point is always ".", whatever
// the locale. Nothing for any other text, or a value beyond the largest
// double; one nearer to 0 than the smallest reads as 0 of its sign.

#include <optional>
#include <string_view>

#include "model/DecimalNumber.h"

// With DecimalPoint::DotOrComma a "," may stand in place of the point.
std::optional<double> StrictNumber(std::string_view text, DecimalPoint points = DecimalPoint::Dot);

// The shortest text that reads back as the same double ("0" for both
// zeros), "." as the decimal point.
#include <string>
std::string ExactNumberText(double value);

// A number as a message shows a count: whole numbers in full digits
// ("1000000000"), others as ExactNumberText.
std::string CountText(double value);
