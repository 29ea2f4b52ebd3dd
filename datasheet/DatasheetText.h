#pragma once
// Numbers as a datasheet prints them: built from their digits, "." as the
// decimal point whatever the locale, never an exponent.

#include <string>

// `value` correctly rounded to `decimals` places (0..6), the
// whole part in groups of three digits separated by a space: "1 330",
// "0.47", "12 500.5", "-3", "1 234 567". "n/a" when not finite.
std::string DatasheetNumber(double value, int decimals);
