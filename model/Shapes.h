#pragma once
// Whole curves made from the numbers a datasheet gives: a spot or flood
// from its beam and field angles, a batwing from its peak angle, its
// peak-to-nadir ratio and its cut-off, a smooth curve through key points,
// a cosine power (Lambertian for 1) and a uniform distribution; each with
// its peak intensity or its luminous flux.
//
// The figures are met as the readout measures them (model/Photometry.h):
// the intensity linear in candela between the whole degrees, the beam and
// field the full angles at a half and a tenth of the peak, the flux by the
// zonal rule. The makers solve for their shape's parameters on that
// measurement, so the readout then shows the numbers given (the cone
// angles to within 1e-6 degrees, checked on the made curve, the peak or the
// flux to about 1e-15).
//
// The spot, the batwing and the cosine power stand on a spill of
// kSpillFraction of their peak: their fall flattens out smoothly there
// instead of going on to vanishingly small intensities that no file keeps.
//
// Numbers that no curve of 91 whole-degree samples can meet are refused
// with a ShapeError whose message says why (and, where it can, what would
// be possible), before anything is made.

#include <span>
#include <stdexcept>
#include <vector>

#include "model/Curve.h"

class ShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The spill under the spot, the batwing and the cosine power, as a fraction
// of the peak (-40 dB).
inline constexpr double kSpillFraction = 1e-4;

// How bright a made curve is: its peak intensity (cd) or its flux (lm).
struct ShapeLevel {
  enum class Figure { Peak, Flux };
  Figure figure = Figure::Peak;
  double value = 1;
};

// A spot or flood: the peak straight down, falling smoothly and
// monotonically to the spill. The full beam angle (half the peak) and field
// angle (a tenth) in degrees: 1 < beam < field <= 180.
struct SpotNumbers {
  double beamDeg = 36;
  double fieldDeg = 58;
  ShapeLevel level;
};
Curve SpotCurve(const SpotNumbers& numbers);

// A batwing: from the nadir it rises smoothly to its peak at the peak
// angle (a whole degree, 1..89), then falls smoothly and monotonically
// through 1 % of the peak at the cut-off angle (degrees from straight down,
// above the peak angle, at most 90) to the spill. `ratio` is the peak over
// the intensity straight down, more than 1.
struct BatwingNumbers {
  double peakAngleDeg = 35;
  double ratio = 2;
  double cutoffDeg = 70;
  ShapeLevel level;
};
Curve BatwingCurve(const BatwingNumbers& numbers);

// The cut-off of `curve` as BatwingNumbers means it: the smallest angle
// above the peak's at which the intensity, linear in candela between whole
// degrees, has fallen to 1 % of the peak; +infinity where it never does by
// 90 degrees, NaN for a curve without figures.
double CutOffAngle(const Curve& curve);

// A point of a key-point curve: the angle in degrees and the natural
// logarithm of the intensity in candela.
struct KeyPoint {
  double angleDeg = 0;
  double logCandela = 0;
};

// A monotone cubic (Fritsch and Carlson's piecewise cubic Hermite, with
// tangents by the weighted harmonic mean of the secants) through points
// whose x increase: it passes through every point and, between two
// neighbours, lies within their values and is monotone, so it adds no
// extremum. Its tangent at the first point is 0 and the value before it is
// held; beyond the last point it goes on as the line through the last two.
class MonotoneCubic {
 public:
  MonotoneCubic(std::vector<double> xs, std::vector<double> ys);
  double operator()(double x) const;

 private:
  std::vector<double> xs_, ys_, slopes_;
};

// The curve through `points` (at least two, angles increasing within
// 0..90, finite values): the monotone cubic through them in ln cd, sampled
// at the whole degrees.
Curve KeyPointCurve(std::span<const KeyPoint> points);

// I(θ) proportional to cos^exponent θ (exponent >= 0, at most 1000; 1 is
// Lambertian) over the spill.
Curve CosinePowerCurve(double exponent, const ShapeLevel& level);

// The same intensity at every angle.
Curve UniformCurve(const ShapeLevel& level);
