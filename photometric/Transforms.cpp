#include "photometric/Transforms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr double kFullTurn = 360;
constexpr double kPi = std::numbers::pi;
constexpr std::size_t kMaxSteps = 3600;         // C steps of a resampled grid
constexpr std::size_t kMaxVerticalSteps = 1800;  // gamma steps of a resampled grid

// A number in its shortest form that reads back the same, "." as the point
// whatever the locale.
std::string Text(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

bool Same(double a, double b) { return std::fabs(a - b) <= kSameAngleDeg; }

// An angle brought into [0, 360), one within kSameAngleDeg of 360 to 0.
double OnCircle(double angle) {
  double a = std::fmod(angle, kFullTurn);
  if (a < 0) a += kFullTurn;
  if (a >= kFullTurn || Same(a, kFullTurn)) a = 0;
  return a;
}

// An angle computed from others (360 - a, 180 - a) back on the millionths
// of a degree that files give, where it is that close: mirrored twice it is
// the angle it was.
double CleanAngle(double angle) {
  const double rounded = std::round(angle * 1e6) / 1e6;
  return Same(rounded, angle) ? rounded : angle;
}

// a + f (b - a), f in [0, 1], kept between a and b whatever the rounding;
// a itself when f is 0.
double Lerp(double a, double b, double f) {
  if (f == 0 || a == b) return a;
  const double value = a + f * (b - a);
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

// Where `t` stands among increasing `angles`: between lo and hi, the
// share f of hi (0: exactly at lo).
struct Between {
  std::size_t lo = 0, hi = 0;
  double f = 0;
};

// On the circle: `angles` increasing in [0, 360), `t` in [0, 360); the
// last angle's neighbour above is the first.
Between OnRing(const std::vector<double>& angles, double t) {
  const std::size_t n = angles.size();
  if (n == 1) return {};
  const std::size_t k = static_cast<std::size_t>(std::lower_bound(angles.begin(), angles.end(), t) - angles.begin());
  if (k < n && Same(angles[k], t)) return {k, k, 0};
  if (k > 0 && Same(angles[k - 1], t)) return {k - 1, k - 1, 0};
  if (Same(angles[0] + kFullTurn, t)) return {0, 0, 0};
  if (Same(angles[n - 1] - kFullTurn, t)) return {n - 1, n - 1, 0};
  const std::size_t lo = k == 0 ? n - 1 : k - 1, hi = k == n ? 0 : k;
  const double loAngle = k == 0 ? angles[lo] - kFullTurn : angles[lo];
  const double hiAngle = k == n ? angles[hi] + kFullTurn : angles[hi];
  return {lo, hi, std::clamp((t - loAngle) / (hiAngle - loAngle), 0.0, 1.0)};
}

// Along the vertical angles: nothing (no light) beyond the first and the
// last.
bool OnLine(const std::vector<double>& angles, double t, Between& at) {
  const std::size_t n = angles.size();
  if (Same(t, angles.front())) {
    at = {};
    return true;
  }
  if (Same(t, angles.back())) {
    at = {n - 1, n - 1, 0};
    return true;
  }
  if (t < angles.front() || t > angles.back()) return false;
  const std::size_t k = static_cast<std::size_t>(std::lower_bound(angles.begin(), angles.end(), t) - angles.begin());
  if (Same(angles[k], t)) {
    at = {k, k, 0};
  } else if (Same(angles[k - 1], t)) {
    at = {k - 1, k - 1, 0};
  } else {
    at = {k - 1, k, (t - angles[k - 1]) / (angles[k] - angles[k - 1])};
  }
  return true;
}

// The planes of the data round the circle, each with its own values:
// angles increasing in [0, 360), values plane by plane as in the data.
struct Circle {
  std::vector<double> angles;
  std::vector<double> values;
  std::size_t nv = 0;
  const double* Plane(std::size_t k) const { return values.data() + k * nv; }
};

Circle CircleOf(const PhotometricData& data) {
  Circle circle;
  circle.nv = data.vertical.size();
  for (const CirclePlane& plane : FullCircle(data.horizontal)) {
    circle.angles.push_back(plane.angle);
    const double* values = data.candela.data() + plane.plane * circle.nv;
    circle.values.insert(circle.values.end(), values, values + circle.nv);
  }
  return circle;
}

// The values at C angle `c` (any), linear between the neighbouring planes.
void SampleAt(const Circle& circle, double c, double* out) {
  const Between at = OnRing(circle.angles, OnCircle(c));
  const double* lo = circle.Plane(at.lo);
  const double* hi = circle.Plane(at.hi);
  for (std::size_t v = 0; v < circle.nv; ++v) out[v] = Lerp(lo[v], hi[v], at.f);
}

// The index of the plane at `c` (any angle), if the circle has one there.
bool PlaneIndexAt(const Circle& circle, double c, std::size_t& index) {
  const double t = OnCircle(c);
  const Between at = OnRing(circle.angles, t);
  const double a = circle.angles[at.lo];
  if (at.f != 0 || !(Same(a, t) || Same(a + kFullTurn, t) || Same(a - kFullTurn, t))) return false;
  index = at.lo;
  return true;
}

bool PlanesEqual(const Circle& circle, std::size_t a, std::size_t b) {
  return std::equal(circle.Plane(a), circle.Plane(a) + circle.nv, circle.Plane(b));
}

// Whether every plane of the circle has a plane at mirror(angle) with the
// same values.
template <typename Map>
bool Mirrored(const Circle& circle, Map mirror) {
  for (std::size_t k = 0; k < circle.angles.size(); ++k) {
    std::size_t partner = 0;
    if (!PlaneIndexAt(circle, mirror(circle.angles[k]), partner) || !PlanesEqual(circle, k, partner)) return false;
  }
  return true;
}

bool HasPlaneAt(const Circle& circle, double c) {
  std::size_t index = 0;
  return PlaneIndexAt(circle, c, index);
}

bool MirroredInC0(const Circle& circle) {
  return Mirrored(circle, [](double a) { return kFullTurn - a; });
}
bool MirroredInC90(const Circle& circle) {
  return Mirrored(circle, [](double a) { return 180 - a; });
}

// The data with the circle's planes from `from` to `to` as its set.
PhotometricData WithPlanes(const PhotometricData& data, const Circle& circle, double from, double to) {
  PhotometricData result = data;
  result.horizontal.clear();
  result.candela.clear();
  const auto add = [&](double angle, std::size_t k) {
    result.horizontal.push_back(angle);
    result.candela.insert(result.candela.end(), circle.Plane(k), circle.Plane(k) + circle.nv);
  };
  // A half from 90 to 270 runs round through 180; the others from 0.
  for (std::size_t k = 0; k < circle.angles.size(); ++k) {
    const double a = circle.angles[k];
    if ((a > from || Same(a, from)) && (a < to || Same(a, to))) add(Same(a, from) ? from : Same(a, to) ? to : a, k);
  }
  return result;
}

// The circle written as the full set: closing 360 when `closing`.
PhotometricData FullOf(const PhotometricData& data, const Circle& circle, bool closing) {
  PhotometricData result = data;
  result.horizontal = circle.angles;
  result.candela = circle.values;
  if (closing) {
    result.horizontal.push_back(kFullTurn);
    result.candela.insert(result.candela.end(), circle.Plane(0), circle.Plane(0) + circle.nv);
  }
  return result;
}

bool HasClosingPlane(const PhotometricData& data) { return data.horizontal.back() == kFullTurn; }

// The smallest set the circle's values have (exactly), the quadrant before
// the halves and C0-C180 before C90-C270; FullCircle when none.
PlaneSet SetOfCircle(const Circle& circle) {
  bool allEqual = true;
  for (std::size_t k = 1; k < circle.angles.size() && allEqual; ++k) allEqual = PlanesEqual(circle, 0, k);
  if (allEqual) return PlaneSet::Rotational;
  const bool c0 = MirroredInC0(circle), c90 = MirroredInC90(circle);
  if (c0 && c90 && HasPlaneAt(circle, 0) && HasPlaneAt(circle, 90)) return PlaneSet::Quadrant;
  if (c0 && HasPlaneAt(circle, 0) && HasPlaneAt(circle, 180)) return PlaneSet::HalfC0C180;
  if (c90 && HasPlaneAt(circle, 90) && HasPlaneAt(circle, 270)) return PlaneSet::HalfC90C270;
  return PlaneSet::FullCircle;
}

// The circle as the data of `set`.
PhotometricData CircleAsSet(const PhotometricData& data, const Circle& circle, PlaneSet set, bool closing) {
  switch (set) {
    case PlaneSet::Rotational: {
      PhotometricData result = data;
      result.horizontal = {0};
      result.candela.assign(circle.Plane(0), circle.Plane(0) + circle.nv);
      return result;
    }
    case PlaneSet::Quadrant: return WithPlanes(data, circle, 0, 90);
    case PlaneSet::HalfC0C180: return WithPlanes(data, circle, 0, 180);
    case PlaneSet::HalfC90C270: return WithPlanes(data, circle, 90, 270);
    case PlaneSet::FullCircle: break;
  }
  return FullOf(data, circle, closing);
}

// Finite and 0 or more, on angles that a transform can take.
void CheckData(const PhotometricData& data) {
  const std::size_t nh = data.horizontal.size(), nv = data.vertical.size();
  if (nh == 0 || nv == 0) throw TransformDataError("the data have no C-planes or no vertical angles");
  if (data.candela.size() != nh * nv) {
    throw TransformDataError("the table holds " + std::to_string(data.candela.size()) + " values for " +
                             std::to_string(nh) + " C-planes of " + std::to_string(nv) + " vertical angles");
  }
  const auto check = [](const std::vector<double>& angles, double low, double high, const char* what) {
    for (std::size_t i = 0; i < angles.size(); ++i) {
      if (!(angles[i] >= low && angles[i] <= high) || (i > 0 && !(angles[i] > angles[i - 1]))) {
        throw TransformDataError(std::string("the ") + what + " must increase from " + Text(low) + " to " +
                                 Text(high) + "; " + Text(angles[i]) + " does not");
      }
    }
  };
  check(data.horizontal, 0, kFullTurn, "C angles");
  check(data.vertical, 0, 180, "vertical angles");
  for (std::size_t i = 0; i < data.candela.size(); ++i) {
    const double value = data.candela[i];
    if (!(std::isfinite(value) && value >= 0)) {
      throw TransformDataError("the value " + Text(value) + " cd at C" + Text(data.horizontal[i / nv]) + " gamma " +
                               Text(data.vertical[i % nv]) + " is not a finite intensity of 0 or more");
    }
  }
}

void CheckFinite(double value, const char* what) {
  if (!std::isfinite(value)) throw TransformArgumentError(std::string("the ") + what + " must be a finite number, not " + Text(value));
}

// Whether the angles are a regular grid: angle k at first + k step.
bool Regular(const std::vector<double>& angles, double first, double step) {
  for (std::size_t k = 0; k < angles.size(); ++k)
    if (!Same(angles[k], first + static_cast<double>(k) * step)) return false;
  return true;
}

// `count` + 1 angles from `from` to `to` in equal steps, both ends exact.
std::vector<double> Steps(double from, double to, std::size_t count) {
  std::vector<double> angles(count + 1);
  for (std::size_t k = 0; k <= count; ++k) {
    angles[k] = CleanAngle(from + (to - from) * static_cast<double>(k) / static_cast<double>(count));
  }
  angles.front() = from;
  angles.back() = to;
  return angles;
}

// The number of `step`s in `range`, or a refusal naming `what`.
std::size_t StepsIn(double range, double step, std::size_t most, const char* what) {
  CheckFinite(step, what);
  if (!(step > 0)) throw TransformArgumentError(std::string("the ") + what + " must be more than 0, not " + Text(step));
  const double count = range / step, whole = std::round(count);
  if (!(whole >= 1) || std::fabs(count - whole) > 1e-9 * whole) {
    throw TransformArgumentError(std::string("the ") + what + " " + Text(step) + " does not divide " + Text(range) +
                                 " degrees into whole steps");
  }
  if (whole > static_cast<double>(most)) {
    throw TransformArgumentError(std::string("the ") + what + " " + Text(step) + " makes " + Text(whole) +
                                 " steps of " + Text(range) + " degrees; at most " + std::to_string(most));
  }
  return static_cast<std::size_t>(whole);
}

// The mean of values that a symmetry makes equal: the value itself where
// they are all equal.
double MeanOf(const double* values, std::size_t count) {
  if (std::all_of(values, values + count, [&](double x) { return x == values[0]; })) return values[0];
  long double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += values[i];
  const double mean = static_cast<double>(sum / static_cast<long double>(count));
  return std::clamp(mean, *std::min_element(values, values + count), *std::max_element(values, values + count));
}

}  // namespace

PhotometricData Rotate(const PhotometricData& data, double deg) {
  CheckData(data);
  CheckFinite(deg, "rotation");
  const double turn = OnCircle(deg);
  const PlaneSet set = PlaneSetOf(data.horizontal);
  if (turn == 0 || set == PlaneSet::Rotational) return data;
  const Circle circle = CircleOf(data);
  Circle turned = circle;
  for (std::size_t k = 0; k < circle.angles.size(); ++k) {
    SampleAt(circle, circle.angles[k] - turn, turned.values.data() + k * circle.nv);
  }
  if (set == PlaneSet::FullCircle) return FullOf(data, turned, HasClosingPlane(data));
  // A symmetric set stays one where the turn keeps its symmetry: a half
  // its own half where it can, else the other.
  const bool c0 = MirroredInC0(turned) && HasPlaneAt(turned, 0) && HasPlaneAt(turned, 180);
  const bool c90 = MirroredInC90(turned) && HasPlaneAt(turned, 90) && HasPlaneAt(turned, 270);
  PlaneSet kept = PlaneSet::FullCircle;
  if (set == PlaneSet::Quadrant && c0 && c90) kept = set;
  if (set == PlaneSet::HalfC0C180) kept = c0 ? set : c90 ? PlaneSet::HalfC90C270 : kept;
  if (set == PlaneSet::HalfC90C270) kept = c90 ? set : c0 ? PlaneSet::HalfC0C180 : kept;
  return CircleAsSet(data, turned, kept, true);
}

PhotometricData Mirror(const PhotometricData& data, MirrorAxis axis) {
  CheckData(data);
  const PlaneSet set = PlaneSetOf(data.horizontal);
  const bool c0 = axis == MirrorAxis::C0C180;
  const PlaneSet own = c0 ? PlaneSet::HalfC0C180 : PlaneSet::HalfC90C270;
  if (set == PlaneSet::Rotational || set == PlaneSet::Quadrant || set == own) return data;
  const auto mirror = [c0](double a) { return CleanAngle(c0 ? kFullTurn - a : 180 - a); };
  const std::size_t nh = data.horizontal.size(), nv = data.vertical.size();
  // The planes in reverse order at their mirrored angles: a half mirrored in
  // the other axis, a full circle mirrored in C0-C180 (C0 and C360 change
  // places; a circle without the closing 360 keeps C0 where it is).
  const auto reversed = [&](std::size_t keepFirst) {
    PhotometricData result = data;
    result.horizontal.clear();
    result.candela.clear();
    const auto add = [&](std::size_t h, double angle) {
      // Onto the data's own angle where the mirrored one is one of them.
      for (const double given : data.horizontal)
        if (Same(given, angle)) angle = given;
      result.horizontal.push_back(angle);
      result.candela.insert(result.candela.end(), data.candela.begin() + static_cast<std::ptrdiff_t>(h * nv),
                            data.candela.begin() + static_cast<std::ptrdiff_t>((h + 1) * nv));
    };
    for (std::size_t h = 0; h < keepFirst; ++h) add(h, data.horizontal[h]);
    for (std::size_t h = nh; h-- > keepFirst;) add(h, mirror(data.horizontal[h]));
    return result;
  };
  if (set != PlaneSet::FullCircle) return reversed(0);
  if (c0) return reversed(HasClosingPlane(data) ? 0 : 1);
  // C90-C270 round the full circle: each plane at 180 - C, the circle
  // beginning at 0 again where a plane lands there.
  const Circle circle = CircleOf(data);
  std::vector<std::size_t> order(circle.angles.size());
  std::vector<double> mirrored(circle.angles.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    order[k] = k;
    mirrored[k] = OnCircle(mirror(circle.angles[k]));
    for (const double given : circle.angles)
      if (Same(given, mirrored[k])) mirrored[k] = given;
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return mirrored[a] < mirrored[b]; });
  Circle result;
  result.nv = nv;
  for (const std::size_t k : order) {
    result.angles.push_back(mirrored[k]);
    result.values.insert(result.values.end(), circle.Plane(k), circle.Plane(k) + nv);
  }
  if (result.angles.front() != 0) {
    // No plane lands on C0: the mirrored distribution taken on the data's
    // own angles.
    Circle onOwn = circle;
    for (std::size_t k = 0; k < circle.angles.size(); ++k) {
      SampleAt(result, circle.angles[k], onOwn.values.data() + k * nv);
    }
    return FullOf(data, onOwn, HasClosingPlane(data));
  }
  return FullOf(data, result, HasClosingPlane(data));
}

PhotometricData Tilt(const PhotometricData& data, double deg) {
  CheckData(data);
  CheckFinite(deg, "tilt");
  const double turn = OnCircle(deg);
  if (turn == 0) return data;
  const Circle circle = CircleOf(data);
  const std::vector<double>& vertical = data.vertical;
  const std::size_t nv = vertical.size(), nc = circle.angles.size();

  // The grid of the result.
  constexpr double kCoarsest = 5;
  const double cStep = kFullTurn / static_cast<double>(nc);
  const double vStep = nv > 1 ? (vertical.back() - vertical.front()) / static_cast<double>(nv - 1) : 0;
  PhotometricData result = data;
  const bool ownGrid = PlaneSetOf(data.horizontal) == PlaneSet::FullCircle && Regular(circle.angles, 0, cStep) &&
                       nv > 1 && Regular(vertical, vertical.front(), vStep) && cStep <= kCoarsest &&
                       vStep <= kCoarsest;
  std::vector<double> cAngles;
  if (ownGrid) {
    result.horizontal = data.horizontal;
    cAngles = circle.angles;
    result.vertical = Steps(0, 180, static_cast<std::size_t>(std::round(180 / vStep)));
  } else {
    double finest = kFullTurn;
    for (std::size_t k = 0; k < nc; ++k) {
      const double next = k + 1 == nc ? circle.angles[0] + kFullTurn : circle.angles[k + 1];
      if (nc > 1) finest = std::min(finest, next - circle.angles[k]);
    }
    for (std::size_t v = 1; v < nv; ++v) finest = std::min(finest, vertical[v] - vertical[v - 1]);
    double step = 0.5;
    for (const double candidate : {1.0, 2.0, 2.5, kCoarsest})
      if (candidate <= finest * (1 + 1e-12)) step = candidate;
    result.horizontal = Steps(0, kFullTurn, static_cast<std::size_t>(std::round(kFullTurn / step)));
    cAngles.assign(result.horizontal.begin(), result.horizontal.end() - 1);
    result.vertical = Steps(0, 180, static_cast<std::size_t>(std::round(180 / step)));
  }
  const std::size_t outV = result.vertical.size();
  result.candela.assign(result.horizontal.size() * outV, 0.0);

  // Each direction of the result turned back by the tilt about the C90 axis
  // (the y axis; C0 along x, straight down -z): a tilt by t took the
  // direction d to (x cos t - z sin t, y, x sin t + z cos t).
  const double t = deg * kPi / 180, cosT = std::cos(t), sinT = std::sin(t);
  std::vector<double> sinG(outV), cosG(outV);
  for (std::size_t v = 0; v < outV; ++v) {
    sinG[v] = std::sin(result.vertical[v] * kPi / 180);
    cosG[v] = std::cos(result.vertical[v] * kPi / 180);
  }
  for (std::size_t h = 0; h < cAngles.size(); ++h) {
    const double cosC = std::cos(cAngles[h] * kPi / 180), sinC = std::sin(cAngles[h] * kPi / 180);
    double* out = result.candela.data() + h * outV;
    for (std::size_t v = 0; v < outV; ++v) {
      const double x = sinG[v] * cosC, y = sinG[v] * sinC, z = -cosG[v];
      const double bx = x * cosT + z * sinT, bz = -x * sinT + z * cosT;
      // atan2 rather than acos: as accurate near the poles as elsewhere.
      const double gamma = std::atan2(std::hypot(bx, y), -bz) * 180 / kPi;
      const double c = std::atan2(y, bx) * 180 / kPi;
      Between along;
      if (!OnLine(vertical, gamma, along)) continue;
      const Between round = OnRing(circle.angles, OnCircle(c));
      const double* lo = circle.Plane(round.lo);
      const double* hi = circle.Plane(round.hi);
      out[v] = Lerp(Lerp(lo[along.lo], lo[along.hi], along.f), Lerp(hi[along.lo], hi[along.hi], along.f), round.f);
    }
  }
  // The closing 360 (or the last plane of the data's own circle) as C0 where
  // the grid has one.
  if (result.horizontal.back() == kFullTurn) {
    std::copy(result.candela.begin(), result.candela.begin() + static_cast<std::ptrdiff_t>(outV),
              result.candela.end() - static_cast<std::ptrdiff_t>(outV));
  }
  return result;
}

PhotometricData Symmetrise(const PhotometricData& data, SymmetryKind kind) {
  CheckData(data);
  const Circle circle = CircleOf(data);
  const std::size_t nv = circle.nv, nc = circle.angles.size();
  PhotometricData result = data;
  result.candela.clear();
  if (kind == SymmetryKind::Rotational) {
    // Each plane weighted by its span round the circle.
    std::vector<double> spans(nc, kFullTurn);
    for (std::size_t k = 0; k < nc && nc > 1; ++k) {
      const double below = k == 0 ? circle.angles[nc - 1] - kFullTurn : circle.angles[k - 1];
      const double above = k + 1 == nc ? circle.angles[0] + kFullTurn : circle.angles[k + 1];
      spans[k] = (above - below) / 2;
    }
    result.horizontal = {0};
    for (std::size_t v = 0; v < nv; ++v) {
      double low = circle.Plane(0)[v], high = low;
      long double sum = 0;
      for (std::size_t k = 0; k < nc; ++k) {
        const double value = circle.Plane(k)[v];
        low = std::min(low, value);
        high = std::max(high, value);
        sum += static_cast<long double>(spans[k]) * value;
      }
      result.candela.push_back(low == high ? low : std::clamp(static_cast<double>(sum / kFullTurn), low, high));
    }
    return result;
  }
  const bool quadrant = kind == SymmetryKind::Quadrant;
  const double top = quadrant ? 90 : 180;
  // The grid: the circle's planes folded into 0..top, with both ends.
  const auto fold = [quadrant](double a) {
    if (!quadrant) return a <= 180 ? a : CleanAngle(kFullTurn - a);
    const double b = a < 180 ? a : CleanAngle(a - 180);
    return b <= 90 ? b : CleanAngle(180 - b);
  };
  std::vector<double> grid = {0, top};
  for (const double a : circle.angles) grid.push_back(fold(a));
  std::sort(grid.begin(), grid.end());
  std::vector<double> angles;
  for (const double a : grid)
    if (angles.empty() || !Same(a, angles.back())) angles.push_back(a);
  angles.back() = top;
  result.horizontal = angles;
  // Each plane the mean of the directions that the symmetry makes equal.
  std::vector<double> sample(4 * nv), values(4);
  for (const double c : angles) {
    std::vector<double> directions;
    const std::vector<double> all =
        quadrant ? std::vector<double>{c, 180 - c, 180 + c, kFullTurn - c} : std::vector<double>{c, kFullTurn - c};
    for (const double d : all) {
      const double on = OnCircle(d);
      if (std::none_of(directions.begin(), directions.end(), [&](double x) { return Same(x, on); }))
        directions.push_back(on);
    }
    for (std::size_t i = 0; i < directions.size(); ++i) SampleAt(circle, directions[i], sample.data() + i * nv);
    for (std::size_t v = 0; v < nv; ++v) {
      for (std::size_t i = 0; i < directions.size(); ++i) values[i] = sample[i * nv + v];
      result.candela.push_back(MeanOf(values.data(), directions.size()));
    }
  }
  return result;
}

PhotometricData Resample(const PhotometricData& data, double cStep, double gStep) {
  CheckData(data);
  CheckFinite(cStep, "C step");
  CheckFinite(gStep, "gamma step");
  const PlaneSet set = PlaneSetOf(data.horizontal);
  double from = 0, to = kFullTurn;
  switch (set) {
    case PlaneSet::Rotational: break;
    case PlaneSet::Quadrant: to = 90; break;
    case PlaneSet::HalfC0C180: to = 180; break;
    case PlaneSet::HalfC90C270: from = 90, to = 270; break;
    case PlaneSet::FullCircle: break;
  }
  const std::size_t cCount = StepsIn(to - from, cStep, kMaxSteps, "C step");
  const double g0 = data.vertical.front(), g1 = data.vertical.back();
  if (!(g1 > g0)) throw TransformArgumentError("the data have one vertical angle: there is no range to resample");
  const std::size_t gCount = StepsIn(g1 - g0, gStep, kMaxVerticalSteps, "gamma step");
  PhotometricData result = data;
  result.horizontal = set == PlaneSet::Rotational ? std::vector<double>{0} : Steps(from, to, cCount);
  result.vertical = Steps(g0, g1, gCount);
  const Circle circle = CircleOf(data);
  const std::size_t nv = data.vertical.size(), outV = result.vertical.size();
  std::vector<Between> along(outV);
  for (std::size_t v = 0; v < outV; ++v) OnLine(data.vertical, result.vertical[v], along[v]);
  std::vector<double> column(nv);
  result.candela.clear();
  for (const double c : result.horizontal) {
    SampleAt(circle, c, column.data());
    for (const Between& at : along) result.candela.push_back(Lerp(column[at.lo], column[at.hi], at.f));
  }
  return result;
}

PlaneSet RecognisedPlaneSet(const PhotometricData& data) {
  CheckData(data);
  const PlaneSet set = PlaneSetOf(data.horizontal);
  if (set == PlaneSet::Rotational) return set;
  // A closing 360 of its own values keeps the full circle.
  const std::size_t nv = data.vertical.size(), last = data.horizontal.size() - 1;
  if (HasClosingPlane(data) &&
      !std::equal(data.candela.begin(), data.candela.begin() + static_cast<std::ptrdiff_t>(nv),
                  data.candela.begin() + static_cast<std::ptrdiff_t>(last * nv))) {
    return set;
  }
  const PlaneSet found = SetOfCircle(CircleOf(data));
  return found == PlaneSet::FullCircle ? set : found;
}

PhotometricData Reduce(const PhotometricData& data) {
  const PlaneSet set = RecognisedPlaneSet(data);
  if (set == PlaneSetOf(data.horizontal)) return data;
  return CircleAsSet(data, CircleOf(data), set, HasClosingPlane(data));
}
