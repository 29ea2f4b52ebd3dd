#include "photometric/FileFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Real = long double;
constexpr Real kPi = std::numbers::pi_v<long double>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSymmetryTolerance = 1e-12;

Real Radians(Real degrees) { return degrees * kPi / 180; }

// The cosine and sine of an angle in degrees.
struct CosSin {
  Real cos, sin;
};
CosSin CosSinOf(Real degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }

// The integral of I sin(gamma) over [a, b] (degrees), I linear from ia to
// ib, with the cosines and sines of a and b.
Real Segment(Real a, Real b, const CosSin& at, const CosSin& bt, Real ia, Real ib) {
  const Real h = Radians(b) - Radians(a);
  if (!(h > 0)) return 0;
  const Real sinDifference = bt.sin - at.sin;
  return (ia * (h * at.cos - sinDifference) + ib * (sinDifference - h * bt.cos)) / h;
}

// What each vertical angle's value adds to the integral over [from, to] of
// a plane's values, linear between the vertical angles and 0 beyond them:
// the integral is the sum of value x weight. The weights depend on the
// angles alone, so that the trigonometry is done once for all planes, once
// for each angle.
std::vector<Real> ValueWeights(const std::vector<double>& vertical, const std::vector<CosSin>& trig, Real from,
                               Real to) {
  std::vector<Real> weights(vertical.size(), 0);
  for (std::size_t v = 1; v < vertical.size(); ++v) {
    const Real a = vertical[v - 1], b = vertical[v];
    const Real lo = std::max(a, from), hi = std::min(b, to);
    if (!(hi > lo)) continue;
    // The share of the upper angle's value at lo and at hi; the lower
    // angle's is the rest.
    const Real tLo = (lo - a) / (b - a), tHi = (hi - a) / (b - a);
    const CosSin loTrig = lo == a ? trig[v - 1] : CosSinOf(lo);
    const CosSin hiTrig = hi == b ? trig[v] : CosSinOf(hi);
    weights[v - 1] += Segment(lo, hi, loTrig, hiTrig, 1 - tLo, 1 - tHi);
    weights[v] += Segment(lo, hi, loTrig, hiTrig, tLo, tHi);
  }
  return weights;
}

double ToDouble(Real value) {
  constexpr Real kMax = std::numeric_limits<double>::max();
  if (value > kMax) return std::numeric_limits<double>::infinity();
  return static_cast<double>(value);
}

// Twice the smallest angle above the peak where `mean` falls to `level`.
double Cone(const std::vector<double>& angles, const std::vector<Real>& mean, std::size_t peak, Real level) {
  for (std::size_t k = peak + 1; k < angles.size(); ++k) {
    if (mean[k] > level) continue;
    const Real above = mean[k - 1], below = mean[k];
    const Real theta = angles[k - 1] + (angles[k] - static_cast<Real>(angles[k - 1])) * (above - level) / (above - below);
    return ToDouble(2 * theta);
  }
  return kNaN;
}

}  // namespace

FileFigures ComputeFileFigures(const PhotometricData& data) {
  FileFigures f{};
  const std::size_t nv = data.vertical.size(), nh = data.horizontal.size();
  const std::vector<double> spans = PlaneSpans(data.horizontal);
  std::vector<CosSin> trig(nv);
  for (std::size_t v = 0; v < nv; ++v) trig[v] = CosSinOf(data.vertical[v]);
  const std::vector<Real> downWeights = ValueWeights(data.vertical, trig, 0, 90);
  const std::vector<Real> upWeights = ValueWeights(data.vertical, trig, 90, 180);
  Real down = 0, up = 0;
  for (std::size_t h = 0; h < nh; ++h) {
    const double* values = data.candela.data() + h * nv;
    Real planeDown = 0, planeUp = 0;
    for (std::size_t v = 0; v < nv; ++v) {
      planeDown += values[v] * downWeights[v];
      planeUp += values[v] * upWeights[v];
    }
    const Real weight = Radians(spans[h]);
    down += weight * planeDown;
    up += weight * planeUp;
  }
  f.downwardFluxLm = ToDouble(down);
  f.upwardFluxLm = ToDouble(up);
  f.fluxLm = ToDouble(down + up);

  std::size_t peak = 0;
  for (std::size_t i = 1; i < data.candela.size(); ++i)
    if (data.candela[i] > data.candela[peak]) peak = i;
  f.peakCd = data.candela[peak];
  f.peakCDeg = data.horizontal[peak / nv];
  f.peakGammaDeg = data.vertical[peak % nv];

  f.planes = static_cast<int>(nh);
  f.symmetric = true;
  f.planeSpreadCd = 0;
  for (std::size_t v = 0; v < nv; ++v) {
    double low = data.At(0, v), high = low;
    for (std::size_t h = 1; h < nh; ++h) {
      const double a = data.At(h, v), b = data.At(0, v);
      if (std::fabs(a - b) > kSymmetryTolerance * std::max(std::fabs(a), std::fabs(b))) f.symmetric = false;
      low = std::min(low, a);
      high = std::max(high, a);
    }
    f.planeSpreadCd = std::max(f.planeSpreadCd, high - low);
  }

  // The mean distribution over 0..90, with a point at 90 where the file's
  // angles pass it between two of theirs.
  std::vector<double> angles;
  std::vector<Real> mean;
  for (std::size_t v = 0; v < nv; ++v) {
    const double gamma = data.vertical[v];
    const bool crossing = gamma > 90 && v > 0 && data.vertical[v - 1] < 90;
    if (gamma > 90 && !crossing) break;
    Real sum = 0;
    for (std::size_t h = 0; h < nh; ++h) {
      Real value = data.At(h, v);
      if (crossing) {
        const Real a = data.vertical[v - 1];
        value = data.At(h, v - 1) + (value - data.At(h, v - 1)) * (90 - a) / (gamma - a);
      }
      sum += spans[h] * value;
    }
    angles.push_back(crossing ? 90.0 : gamma);
    mean.push_back(sum / 360);
    if (crossing) break;
  }
  f.beamAngleDeg = f.fieldAngleDeg = kNaN;
  if (!mean.empty()) {
    std::size_t top = 0;
    for (std::size_t k = 1; k < mean.size(); ++k)
      if (mean[k] > mean[top]) top = k;
    if (mean[top] > 0) {
      f.beamAngleDeg = Cone(angles, mean, top, mean[top] / 2);
      f.fieldAngleDeg = Cone(angles, mean, top, mean[top] / 10);
    }
  }
  f.lampFluxLm = data.Absolute() ? kNaN : data.LampFlux();
  f.lor = data.Absolute() || !(f.lampFluxLm > 0) ? kNaN : f.fluxLm / f.lampFluxLm;
  return f;
}
