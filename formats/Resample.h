#pragma once
// The last steps that every reader of a file format shares: from candela
// values at the angles a file lists to the curve at the 91 whole degrees.

#include <cstddef>
#include <span>
#include <vector>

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

// The mean of several planes of candela values, each plane weighted by the
// span of horizontal angles it stands for: half the distance to its
// neighbour on either side (the first and the last have one neighbour);
// every plane weighs the same when the angles do not increase or there is
// one. The values are summed as they come, plane by plane, in extended
// precision, so that a reader need not keep them.
class PlaneMean {
 public:
  PlaneMean(std::span<const double> horizontal, std::size_t verticalCount);

  // Adds the value of plane `plane` at the vertical angle numbered `v`.
  void Add(std::size_t plane, std::size_t v, long double candela) { sums_[v] += weights_[plane] * candela; }

  // The curve through the logarithms (LogCandela) of the means at the
  // vertical angles `vertical` (as many as were declared), resampled by
  // ResampleToWholeDegrees.
  Curve MeanCurve(std::span<const double> vertical) const;

  // The mean at the vertical angle numbered `v`, of the values added so far.
  long double Mean(std::size_t v) const { return sums_[v] / totalWeight_; }
  // The weight of plane `plane`, and the planes' weights together.
  long double Weight(std::size_t plane) const { return weights_[plane]; }
  long double TotalWeight() const { return totalWeight_; }

 private:
  std::vector<long double> weights_;
  long double totalWeight_ = 0;
  std::vector<long double> sums_;
};
