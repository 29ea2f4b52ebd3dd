#pragma once
// The last steps that every reader of a file format shares: from candela
// values at the angles a file lists to the curve at the 91 whole degrees.

#include <span>

#include "model/Curve.h"

// Candela values below this count as this.
inline constexpr double kMinCandela = 0.001;

// Rounds an extended-precision value to the nearest double, going to
// infinity where IEEE rounding does, so that no conversion depends on the
// implementation.
double RoundToDouble(long double value);

// The natural logarithm of `candela`, a value below kMinCandela (NaN
// included) taken as kMinCandela; rounded to a double.
double LogCandela(long double candela);

// The curve through the logarithms `logValues` at the vertical angles
// `angles` (degrees, same length, at least one): interpolated linearly
// between the listed angles, the first value held at and below the first
// angle, and the line through the last two continued beyond the last one.
// The segment position moves only forward, from one degree to the next, so
// angles out of order give the segments that order leads to.
Curve ResampleToWholeDegrees(std::span<const double> angles, std::span<const double> logValues);
