#include "model/Shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "model/Photometry.h"
#include "model/Scaling.h"

namespace {

constexpr int kLastAngle = kCurveSamples - 1;  // 90 degrees
constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
// A crossing asked for at 90 degrees is aimed just inside, so that the last
// sample lies at or below its level and the readout finds it.
constexpr double kLastCrossing = kLastAngle - 1e-7;
// How far the readout's figures may stray from the numbers before a made
// curve counts as failed (far below the tenth of a degree it shows).
constexpr double kAngleTolerance = 1e-6;

std::string NumberText(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Degrees(double value) { return NumberText(value) + "\u00B0"; }

// A tenth of a degree, rounded up: the least angle to offer.
std::string TenthUp(double degrees) { return Degrees(std::ceil(degrees * 10 - 1e-9) / 10); }

// --- A root of a monotone function ---------------------------------------------

// A root of `f` in [lo, hi], where f(lo) and f(hi) differ in sign (a zero at
// either end counts), by regula falsi with the Illinois step: superlinear
// for a smooth f, and it keeps the bracket for one with kinks.
double Root(const std::function<double(double)>& f, double lo, double hi, double fLo, double fHi) {
  if (fLo == 0) return lo;
  if (fHi == 0) return hi;
  int side = 0;
  for (int i = 0; i < 200; ++i) {
    double x = (lo * fHi - hi * fLo) / (fHi - fLo);
    if (!(x > lo && x < hi)) x = lo + (hi - lo) / 2;
    const double fx = f(x);
    if (fx == 0) return x;
    if ((fx < 0) == (fLo < 0)) {
      lo = x;
      fLo = fx;
      if (side == -1) fHi /= 2;
      side = -1;
    } else {
      hi = x;
      fHi = fx;
      if (side == 1) fLo /= 2;
      side = 1;
    }
    if (hi - lo <= 1e-15 * std::max(std::fabs(lo), std::fabs(hi))) break;
  }
  return std::fabs(fLo) < std::fabs(fHi) ? lo : hi;
}

// The value at `t` degrees of the intensities `at(k)`, linear between whole
// degrees: the readout's reading between samples.
double Linear(const std::function<double(int)>& at, double t) {
  const int k = std::clamp(static_cast<int>(std::ceil(t)), 1, kLastAngle);
  const double share = t - (k - 1);
  return (1 - share) * at(k - 1) + share * at(k);
}

// The smallest angle above `from` where intensities `values` (candela)
// linear between whole degrees reach `level`; +infinity where they stay
// above by 90 degrees. The readout's rule (model/Photometry.h).
double Crossing(const Curve& curve, int from, long double level) {
  for (int k = from + 1; k <= kLastAngle; ++k) {
    const long double below = std::exp(curve[static_cast<std::size_t>(k)]);
    if (below > level) continue;
    const long double above = std::exp(curve[static_cast<std::size_t>(k - 1)]);
    return static_cast<double>((k - 1) + (above - level) / (above - below));
  }
  return kInf;
}

Curve AtLevel(const Curve& shape, const ShapeLevel& level) {
  Curve curve{};
  try {
    curve = level.figure == ShapeLevel::Figure::Flux ? ScaledToFlux(shape, level.value) : ScaledToPeak(shape, level.value);
  } catch (const ScalingError& error) {
    throw ShapeError(error.what());
  }
  const PhotometricFigures figures = ComputePhotometry(curve);
  if (!std::isfinite(figures.fluxLm) || !std::isfinite(figures.peakCd)) {
    throw ShapeError("The intensities would be too large for a number");
  }
  return curve;
}

// Intensities over the spill: a fall `fall` (0 at the peak) in ln of the
// part above the spill.
double OverSpill(double fall) { return kSpillFraction + (1 - kSpillFraction) * std::exp(-fall); }
// The fall at which OverSpill gives `fraction` of the peak.
double FallTo(double fraction) { return -std::log((fraction - kSpillFraction) / (1 - kSpillFraction)); }

// --- Spot -------------------------------------------------------------------------

// The spot's profile: I(θ) = OverSpill(g · ρ_p(x)), x = 2θ / u, with
// ρ_p(x) = h_p(x) / h_p(2), h_p(x) = ((1 + x²)^(p/2) − 1) / p (ln(1 + x²) / 2
// at p = 0): an even, smooth function of θ, a Gaussian for p = 2, steeper
// for larger p (a flat top with a cliff as p grows), with a heavier tail
// for smaller p. g puts half the peak at θ = u exactly; u stretches the
// profile, p sets how fast it falls from half to a tenth.
constexpr double kHalfAt = 2.0;
constexpr double kSteepest = 200;
const double kLogHalfAt = std::log1p(kHalfAt * kHalfAt);
// At or below this p the profile never falls to a tenth: ρ stays below
// 2.5 < FallTo(0.1) / FallTo(0.5).
const double kFlattest = 2 * std::log(0.6) / kLogHalfAt;

double Rho(double x, double p) {
  const double l = std::log1p(x * x);
  if (std::fabs(p) < 1e-9) return l / kLogHalfAt;
  const double q = p * l / 2, qHalf = p * kLogHalfAt / 2;
  if (p > 0) return std::exp(q - qHalf) * (std::expm1(-q) / std::expm1(-qHalf));
  return std::expm1(q) / std::expm1(qHalf);
}

double SpotIntensity(double theta, double u, double p) {
  static const double g = FallTo(0.5);
  return OverSpill(g * Rho(kHalfAt * theta / u, p));
}

Curve SpotShape(double u, double p) {
  Curve shape{};
  for (int k = 0; k <= kLastAngle; ++k) shape[static_cast<std::size_t>(k)] = std::log(SpotIntensity(k, u, p));
  return shape;
}

struct SpotSolver {
  double halfAt;   // degrees: half the beam
  double tenthAt;  // degrees: half the field, or just inside 90

  double Reading(double t, double u, double p) const {
    return Linear([&](int k) { return SpotIntensity(k, u, p); }, t);
  }
  // The stretch u at which the beam reads as asked, for the steepness p;
  // nothing where no stretch gives it (the beam is too narrow).
  std::optional<double> Stretch(double p) const {
    const auto f = [&](double u) { return Reading(halfAt, u, p) - 0.5; };
    const double lo = 1e-3, hi = 1e5;
    const double fLo = f(lo), fHi = f(hi);
    if (!(fLo < 0 && fHi > 0)) return std::nullopt;
    return Root(f, lo, hi, fLo, fHi);
  }
  // How far above a tenth the field's angle reads with the beam met.
  double FieldExcess(double p) const {
    const std::optional<double> u = Stretch(p);
    if (!u) return std::numeric_limits<double>::quiet_NaN();
    return Reading(tenthAt, *u, p) - 0.1;
  }
};

[[noreturn]] void Refuse(const std::string& message) { throw ShapeError(message); }

}  // namespace

Curve SpotCurve(const SpotNumbers& numbers) {
  const double beam = numbers.beamDeg, field = numbers.fieldDeg;
  if (!(std::isfinite(beam) && beam > 0)) Refuse("The beam angle must be a positive number of degrees");
  if (!(std::isfinite(field) && field > 0)) Refuse("The field angle must be a positive number of degrees");
  if (!(field > beam)) {
    Refuse("The field angle (at a tenth of the peak) must be wider than the beam angle (at half the peak)");
  }
  if (field > 2 * kLastAngle) Refuse("The field angle can be at most 180\u00B0: the curve ends at 90\u00B0 from straight down");
  if (beam <= 1) Refuse("A beam of " + Degrees(beam) + " is too narrow for samples 1\u00B0 apart: it must be wider than 1\u00B0");

  const SpotSolver solver{beam / 2, std::min(field / 2, kLastCrossing)};
  const auto excess = [&](double p) { return solver.FieldExcess(p); };
  const double fFlat = excess(kFlattest), fSteep = excess(kSteepest);
  if (std::isnan(fFlat) || std::isnan(fSteep)) {
    Refuse("A beam of " + Degrees(beam) + " is too narrow for samples 1\u00B0 apart");
  }
  if (fSteep > 0) {
    const std::optional<double> u = solver.Stretch(kSteepest);
    const double narrowest = 2 * Crossing(SpotShape(*u, kSteepest), 0, 0.1L);
    Refuse("With a beam of " + Degrees(beam) + " the field must be at least " + TenthUp(narrowest) +
           " for samples 1\u00B0 apart");
  }
  if (fFlat < 0) Refuse("The field of " + Degrees(field) + " is too wide for a beam of " + Degrees(beam));
  const double p = Root(excess, kFlattest, kSteepest, fFlat, fSteep);
  const Curve curve = AtLevel(SpotShape(*solver.Stretch(p), p), numbers.level);

  const PhotometricFigures figures = ComputePhotometry(curve);
  if (figures.peakAngleDeg != 0 || !(std::fabs(figures.beamAngleDeg - beam) < kAngleTolerance) ||
      !(std::fabs(figures.fieldAngleDeg - 2 * solver.tenthAt) < kAngleTolerance)) {
    Refuse("No smooth spot meets a beam of " + Degrees(beam) + " and a field of " + Degrees(field));
  }
  return curve;
}

// --- Batwing ----------------------------------------------------------------------

namespace {

// The batwing's profile in ln of the peak: from the nadir, −ln(ratio), a
// half cosine up to 0 at the peak angle (flat at both ends), then a
// Gaussian fall over the spill with 1 % of the peak `width` degrees beyond
// the peak angle: smooth (the slope is 0 on both sides of the peak) and
// monotone on either side.
double BatwingLog(double theta, double peakAt, double logRatio, double width) {
  if (theta <= peakAt) return -logRatio * (1 + std::cos(kPi * theta / peakAt)) / 2;
  static const double g = FallTo(0.01);
  const double x = (theta - peakAt) / width;
  return std::log(OverSpill(g * x * x));
}

Curve BatwingShape(double peakAt, double logRatio, double width) {
  Curve shape{};
  for (int k = 0; k <= kLastAngle; ++k) shape[static_cast<std::size_t>(k)] = BatwingLog(k, peakAt, logRatio, width);
  return shape;
}

}  // namespace

double CutOffAngle(const Curve& curve) {
  const PhotometricFigures figures = ComputePhotometry(curve);
  if (!std::isfinite(figures.peakCd) || !(figures.peakCd > 0)) return std::numeric_limits<double>::quiet_NaN();
  return Crossing(curve, static_cast<int>(figures.peakAngleDeg), static_cast<long double>(figures.peakCd) / 100);
}

Curve BatwingCurve(const BatwingNumbers& numbers) {
  const double peakAt = numbers.peakAngleDeg, ratio = numbers.ratio, cutoff = numbers.cutoffDeg;
  if (!(std::isfinite(peakAt) && peakAt >= 1 && peakAt <= kLastAngle - 1 && peakAt == std::floor(peakAt))) {
    Refuse("The peak angle must be a whole degree from 1\u00B0 to 89\u00B0 (the curve's samples are 1\u00B0 apart)");
  }
  if (!(std::isfinite(ratio) && ratio > 1)) {
    Refuse("The peak-to-nadir ratio must be a number above 1 (the peak over the intensity straight down)");
  }
  if (!(std::isfinite(cutoff) && cutoff > peakAt && cutoff <= kLastAngle)) {
    Refuse("The cut-off angle must lie above the peak angle of " + Degrees(peakAt) + ", at most 90\u00B0");
  }
  const double logRatio = std::log(ratio);
  const double at = std::min(cutoff, kLastCrossing);
  const auto excess = [&](double width) {
    return Linear([&](int k) { return std::exp(BatwingLog(k, peakAt, logRatio, width)); }, at) - 0.01;
  };
  const double lo = 1e-3, hi = 1e5;
  const double fLo = excess(lo), fHi = excess(hi);
  if (!(fLo < 0)) {
    Refuse("With the peak at " + Degrees(peakAt) + " the cut-off must be at least " + TenthUp(peakAt + 0.99) +
           " for samples 1\u00B0 apart");
  }
  const double width = Root(excess, lo, hi, fLo, fHi);
  const Curve curve = AtLevel(BatwingShape(peakAt, logRatio, width), numbers.level);

  const PhotometricFigures figures = ComputePhotometry(curve);
  const double shownRatio = figures.peakCd / std::exp(curve[0]);
  if (figures.peakAngleDeg != peakAt || !(std::fabs(shownRatio - ratio) <= 1e-9 * ratio) ||
      !(std::fabs(CutOffAngle(curve) - at) < kAngleTolerance)) {
    Refuse("No smooth batwing meets a peak at " + Degrees(peakAt) + ", a ratio of " + NumberText(ratio) +
           " and a cut-off at " + Degrees(cutoff) + " (is the ratio too close to 1?)");
  }
  return curve;
}

// --- Key points -------------------------------------------------------------------

MonotoneCubic::MonotoneCubic(std::vector<double> xs, std::vector<double> ys) : xs_(std::move(xs)), ys_(std::move(ys)) {
  const std::size_t n = xs_.size();
  slopes_.assign(n, 0.0);
  if (n < 2) return;
  std::vector<double> h(n - 1), secant(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    h[i] = xs_[i + 1] - xs_[i];
    secant[i] = (ys_[i + 1] - ys_[i]) / h[i];
  }
  // Interior tangents: 0 where the secants change sign or one is flat,
  // else their weighted harmonic mean, which never exceeds three times
  // either secant: the cubic then stays monotone on both sides.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double before = secant[i - 1], after = secant[i];
    if (!(before * after > 0)) continue;
    const double w1 = 2 * h[i] + h[i - 1], w2 = h[i] + 2 * h[i - 1];
    slopes_[i] = (w1 + w2) / (w1 / before + w2 / after);
  }
  // Flat at the first point (the distribution is the same on both sides of
  // straight down, and the value before the first point is held); the last
  // secant at the last point, continued as a line beyond.
  slopes_[0] = 0;
  slopes_[n - 1] = secant[n - 2];
}

double MonotoneCubic::operator()(double x) const {
  const std::size_t n = xs_.size();
  if (n == 0) return 0;
  if (x <= xs_.front() || n == 1) return ys_.front();
  if (x >= xs_.back()) return ys_.back() + slopes_.back() * (x - xs_.back());
  // The interval [x_i, x_{i+1}) that holds x.
  const std::size_t i = static_cast<std::size_t>(std::upper_bound(xs_.begin(), xs_.end(), x) - xs_.begin()) - 1;
  const double h = xs_[i + 1] - xs_[i];
  const double t = (x - xs_[i]) / h;
  const double a = 1 - t;
  return (1 + 2 * t) * a * a * ys_[i] + t * a * a * h * slopes_[i] + t * t * (3 - 2 * t) * ys_[i + 1] -
         t * t * a * h * slopes_[i + 1];
}

Curve KeyPointCurve(std::span<const KeyPoint> points) {
  if (points.size() < 2) Refuse("At least two key points are needed");
  std::vector<double> xs, ys;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string point = "Point " + std::to_string(i + 1) + ": ";
    const KeyPoint& p = points[i];
    if (!(std::isfinite(p.angleDeg) && p.angleDeg >= 0 && p.angleDeg <= kLastAngle)) {
      Refuse(point + "the angle must lie within 0..90\u00B0");
    }
    if (!xs.empty() && !(p.angleDeg > xs.back())) Refuse(point + "the angles must increase");
    if (!std::isfinite(p.logCandela)) Refuse(point + "the intensity must be a positive number of candela");
    xs.push_back(p.angleDeg);
    ys.push_back(p.logCandela);
  }
  const MonotoneCubic cubic(std::move(xs), std::move(ys));
  Curve curve{};
  for (int k = 0; k <= kLastAngle; ++k) curve[static_cast<std::size_t>(k)] = cubic(k);
  for (const double value : curve) {
    if (!std::isfinite(value) || value > 709) Refuse("The intensities would be too large for a number");
  }
  return curve;
}

// --- Cosine power and uniform -------------------------------------------------

Curve CosinePowerCurve(double exponent, const ShapeLevel& level) {
  if (!(std::isfinite(exponent) && exponent >= 0 && exponent <= 1000)) {
    Refuse("The exponent of the cosine must be a number from 0 to 1000");
  }
  Curve shape{};
  for (int k = 0; k <= kLastAngle; ++k) {
    const double c = k == kLastAngle ? 0.0 : std::cos(kPi * k / 180);
    shape[static_cast<std::size_t>(k)] =
        std::log(kSpillFraction + (1 - kSpillFraction) * std::pow(c, exponent));
  }
  return AtLevel(shape, level);
}

Curve UniformCurve(const ShapeLevel& level) { return AtLevel(Curve{}, level); }
