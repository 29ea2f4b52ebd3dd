#pragma once
// What holding the left button at one point of the chart does to the sample
// under it, without changing the curve: the editing step (the sample set
// to the pointer's value, then SmoothCurve) is affine in the curve, so the
// sample after n steps is a fixed linear function of the curve before them
// plus a multiple of the pointer's value. Those functions are worked out
// once per sample and reach (by running the step's transpose on a row
// vector) and kept, so that a forecast costs one pass over the curve once
// the sample's forms are known (the first forecast of a sample at a reach
// works them out, about 2 ms).

#include <cstdint>

#include "model/Curve.h"
#include "model/WideCurve.h"

// The editing timer's interval (1 ms): a short click of 150 ms gets
// kClickTicks steps and a hold of one second kHoldTicks.
inline constexpr int kClickTicks = 150;
inline constexpr int kHoldTicks = 1000;

// Natural-log candela of sample c after a click (kClickTicks steps) and
// after a one-second hold (kHoldTicks steps) with the pointer's value
// `value` and reach p, starting from `curve`.
struct EditForecast {
  double click;
  double hold;
};

// A c outside 0..90 or a p outside -50..50 throws std::out_of_range.
EditForecast ForecastEdit(const Curve& curve, int c, double value, std::int32_t p);

// The same forecast for the wide view's curve, whose step is SmoothWideCurve
// (c in 0..180; a sample's first forecast at a reach costs about three
// times one on the 91 samples, about 5 ms). A c outside 0..180 or a p
// outside -50..50 throws std::out_of_range.
EditForecast ForecastWideEdit(const WideCurve& curve, int c, double value, std::int32_t p);
