#pragma once
// Smoothing the curve around an edited sample: the pure maths of one
// editing step.
//
// Arithmetic: every value kept between steps (each weight, each running
// sum, each smoothed value, each blend factor, each updated sample) is a
// double; each step that produces one (an exponential, a quotient, a
// product with its sum) is computed in long double (64-bit significand on
// x86-64) and rounded to a double once, when stored.

#include <cstdint>

#include "model/Curve.h"
#include "model/WideCurve.h"

// Pulls `curve` toward its Gaussian-smoothed copy, fully at the edited
// sample c (0..90) and less with distance. p is the reach parameter ("Area
// of editing", -50..50). A c or p outside its range throws std::out_of_range
// and changes nothing. With A = exp(p/20) and B = exp(p/20 + 4):
// - smoothed_i is the mean of the unchanged curve's samples k = i + j that
//   exist, weighted by exp(-(j/2)^2 / A), summed in increasing j and
//   normalised by the sum of those weights;
// - sample i then becomes sample + exp(-(i - c)^2 / B) * (smoothed_i - sample).
void SmoothCurve(Curve& curve, int c, std::int32_t p);

// The same step over the 181 samples of the wide view (0..180 degrees): the
// same weights by offset and distance in samples, the same order of sums
// and the same rounding, with offsets -180..180 and the edited sample c in
// 0..180. A c or p outside its range throws std::out_of_range and changes
// nothing.
void SmoothWideCurve(WideCurve& curve, int c, std::int32_t p);

// Throws std::out_of_range unless p lies in -50..50.
void CheckReach(std::int32_t p);
