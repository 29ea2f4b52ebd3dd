#pragma once
// Numbers as a datasheet prints them: three significant digits as the
// readout gives them, trailing zeros of the fraction dropped, the digits
// before the point in groups of three from the right when there are four
// or more ("1 330", "12 300", "577", "0.47", "0.00653"), "." as the decimal
// point whatever the locale. From 1e6 up, and below 1e-4, the exponent
// form of the readout ("1.33E+6", "2.5E-5"). 0 is "0"; a value that is not
// finite is "n/a".

#include <string>

std::string SheetNumber(double value);

// The number followed by a space and `unit` ("1 330 lm", "0.47 %").
std::string SheetQuantity(double value, const char* unit);
