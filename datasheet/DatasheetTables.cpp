#include "datasheet/DatasheetTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>

#include "photometric/FileFigures.h"

namespace {

using Real = long double;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;
constexpr Real kPiL = std::numbers::pi_v<long double>;
constexpr double kFootM = 0.3048;

double Radians(double degrees) { return degrees * kPi / 180; }
Real RadiansL(Real degrees) { return degrees * kPiL / 180; }

double OnCircle(double angle) {
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360;
  return a >= 360 ? 0.0 : a;
}

// The integral of I sin(gamma) over [a, b] (degrees), I linear from ia to
// ib (the closed form of photometric/FileFigures.h).
Real Segment(Real a, Real b, Real ia, Real ib) {
  const Real h = RadiansL(b) - RadiansL(a);
  if (!(h > 0)) return 0;
  const Real ca = std::cos(RadiansL(a)), cb = std::cos(RadiansL(b));
  const Real sinDifference = std::sin(RadiansL(b)) - std::sin(RadiansL(a));
  return (ia * (h * ca - sinDifference) + ib * (sinDifference - h * cb)) / h;
}

// The flux between `from` and `to` degrees of a profile `sum` (at the
// file's vertical angles, each the span-weighted sum over the planes, the
// spans in radians), linear between the angles, 0 beyond them.
Real ZoneFlux(const std::vector<double>& vertical, const std::vector<Real>& sum, Real from, Real to) {
  Real flux = 0;
  for (std::size_t v = 1; v < vertical.size(); ++v) {
    const Real a = vertical[v - 1], b = vertical[v];
    const Real lo = std::max(a, from), hi = std::min(b, to);
    if (!(hi > lo)) continue;
    const Real tLo = (lo - a) / (b - a), tHi = (hi - a) / (b - a);
    const Real iLo = sum[v - 1] + (sum[v] - sum[v - 1]) * tLo;
    const Real iHi = sum[v - 1] + (sum[v] - sum[v - 1]) * tHi;
    flux += Segment(lo, hi, iLo, iHi);
  }
  return flux;
}

// The span-weighted sum over the planes at each vertical angle (spans in
// radians: a rotational file's single plane counts 2 pi).
std::vector<Real> PlaneSum(const PhotometricData& data) {
  const std::vector<double> spans = PlaneSpans(data.horizontal);
  const std::size_t nv = data.vertical.size();
  std::vector<Real> sum(nv, 0);
  for (std::size_t h = 0; h < data.horizontal.size(); ++h) {
    const Real weight = RadiansL(spans[h]);
    const double* values = data.candela.data() + h * nv;
    for (std::size_t v = 0; v < nv; ++v) sum[v] += weight * values[v];
  }
  return sum;
}

// The value of the profile at `gamma`, linear between the vertical angles.
Real ProfileAt(const std::vector<double>& vertical, const std::vector<Real>& profile, double gamma) {
  if (vertical.empty() || gamma < vertical.front() || gamma > vertical.back()) return 0;
  const auto upper = std::lower_bound(vertical.begin(), vertical.end(), gamma);
  const std::size_t k = static_cast<std::size_t>(upper - vertical.begin());
  if (*upper == gamma) return profile[k];
  const Real t = (gamma - vertical[k - 1]) / (vertical[k] - vertical[k - 1]);
  return profile[k - 1] + (profile[k] - profile[k - 1]) * t;
}

double ToDouble(Real value) {
  if (value > std::numeric_limits<double>::max()) return std::numeric_limits<double>::infinity();
  return static_cast<double>(value);
}

int Percent(Real numerator, Real denominator) {
  if (!(denominator > 0) || !std::isfinite(static_cast<double>(numerator / denominator))) return 0;
  return static_cast<int>(std::lround(static_cast<double>(100 * numerator / denominator)));
}

// --- The luminous opening ------------------------------------------------

// The year of an LM-63 edition line ("IESNA:LM-63-2002" 2002, "IESNA91"
// 1991, "IESNA:LM-63-1995" 1995), 1986 for none.
int EditionYear(const std::string& edition) {
  const std::size_t at = edition.find("LM-63-");
  if (at != std::string::npos && at + 10 <= edition.size()) {
    int year = 0;
    for (std::size_t i = at + 6; i < at + 10; ++i) {
      if (edition[i] < '0' || edition[i] > '9') return 1986;
      year = year * 10 + (edition[i] - '0');
    }
    return year;
  }
  if (edition.find("91") != std::string::npos) return 1991;
  return 1986;
}

// The projected area in m2 of the luminous opening seen from the direction
// d = (sin g cos C, sin g sin C, -cos g): x along C0, y along C90, z up.
double ProjectedArea(const PhotometricData& data, double cDeg, double gammaDeg) {
  const double dx = std::sin(Radians(gammaDeg)) * std::cos(Radians(cDeg));
  const double dy = std::sin(Radians(gammaDeg)) * std::sin(Radians(cDeg));
  const double dz = std::cos(Radians(gammaDeg));
  const double ax = std::fabs(dx), ay = std::fabs(dy), az = std::fabs(dz);
  const auto box = [&](double w, double l, double h) { return w * l * az + l * h * ay + w * h * ax; };
  if (data.eulumdat) {
    const auto& d = data.eulumdat->dimensionsMm;
    const double length = d[3] / 1000, width = d[4] / 1000;
    // The luminous side facing the viewer: C0 or C180, C90 or C270.
    const double hx = (dx >= 0 ? d[5] : d[7]) / 1000, hy = (dy >= 0 ? d[6] : d[8]) / 1000;
    if (width == 0) return kPi * length * length / 4 * az + length * (hx * ax + hy * ay);
    return length * width * az + width * hx * ax + length * hy * ay;
  }
  const double unit = data.opening.unitsType == 1 ? kFootM : 1.0;
  const double w = data.opening.width * unit, l = data.opening.length * unit, h = data.opening.height * unit;
  if (EditionYear(data.edition) < 2002) return box(std::fabs(w), std::fabs(l), std::fabs(h));
  const double W = std::fabs(w), L = std::fabs(l), H = std::fabs(h);
  if (w >= 0 && l >= 0 && h >= 0) return box(W, L, H);
  if (w < 0 && l < 0 && h < 0) {
    // A sphere or spheroid of semi-axes L/2 (x), W/2 (y), H/2 (z).
    const double a = L / 2, b = W / 2, c = H / 2;
    return kPi * std::sqrt(std::pow(b * c * dx, 2) + std::pow(a * c * dy, 2) + std::pow(a * b * dz, 2));
  }
  if (w < 0 && l < 0) {
    // A circle or ellipse, with luminous sides (a vertical cylinder) for a
    // positive height: the side's width is the extent across the view.
    const double across = std::hypot(W * dx, L * dy) / std::max(std::hypot(dx, dy), 1e-300);
    return kPi * W * L / 4 * az + H * across * std::hypot(dx, dy);
  }
  if (w < 0 && h < 0 && l > 0) {
    // A horizontal cylinder along C0-C180: diameter W across, H high.
    return L * std::hypot(W * dz, H * dy) + kPi * W * H / 4 * ax;
  }
  if (l < 0 && h < 0 && w > 0) {
    // A horizontal cylinder along C90-C270.
    return W * std::hypot(L * dz, H * dx) + kPi * L * H / 4 * ay;
  }
  if (l == 0 && w < 0 && h < 0) return kPi * W * H / 4 * ax;  // a vertical disc facing C0
  if (w == 0 && l < 0 && h < 0) return kPi * L * H / 4 * ay;  // a vertical disc facing C90
  return 0;
}

// --- Spacing criterion ---------------------------------------------------

// The smallest gamma in (0, 90] where sum over `planes` of I(gamma, C)
// cos^3 gamma falls to `target`, the intensity linear between the file's
// vertical angles; NaN when there is none.
double Crossing(const IntensitySampler& sampler, const PhotometricData& data, const std::vector<double>& planes,
                double target) {
  if (!(target > 0)) return kNaN;
  const auto excess = [&](double gamma) {
    const double c = std::cos(Radians(gamma));
    double sum = 0;
    for (const double plane : planes) sum += sampler.At(plane, gamma);
    return sum * c * c * c - target;
  };
  std::vector<double> angles;
  for (const double v : data.vertical)
    if (v > 0 && v < 90) angles.push_back(v);
  angles.push_back(90);
  double a = 0, fa = excess(0);
  if (!(fa > 0)) return kNaN;
  for (const double b : angles) {
    const double fb = excess(b);
    if (fb <= 0) {
      // Between two vertical angles the intensity is linear and cos^3 is
      // smooth: bisection to the double's precision.
      double lo = a, hi = b;
      for (int i = 0; i < 100 && hi - lo > 1e-12; ++i) {
        const double mid = (lo + hi) / 2;
        if (excess(mid) > 0) lo = mid;
        else hi = mid;
      }
      return (lo + hi) / 2;
    }
    a = b;
    fa = fb;
  }
  return kNaN;
}

// --- Zonal cavity --------------------------------------------------------

constexpr std::array<double, 9> kZonalA = {0.000, 0.041, 0.070, 0.100, 0.136, 0.190, 0.315, 0.640, 2.100};
constexpr std::array<double, 9> kZonalB = {0.00, 0.98, 1.05, 1.12, 1.16, 1.25, 1.25, 1.25, 0.80};

double FormFactor(double ratio) {
  return 0.026 + 0.503 * std::exp(-0.270 * ratio) + 0.470 * std::exp(-0.119 * ratio);
}

// The effective reflectance of a cavity of cavity ratio `ratio` (5 depth
// (l + w) / (l w)) with base reflectance `base` and wall reflectance
// `wall`: the flux that leaves its opening for a unit flux entering it
// diffusely, base and walls each of one exitance, the opening seeing the
// base with the form factor f of the ratio and the walls with 1 - f.
double CavityReflectance(double ratio, double base, double wall) {
  if (!(ratio > 0)) return base;
  const double f = FormFactor(ratio);
  const double k = ratio / 2.5;  // wall area over base area
  const double fwb = (1 - f) / k;           // wall to base (and wall to opening)
  const double fww = std::max(0.0, 1 - 2 * fwb);  // wall to wall
  // a = base's, b = walls' flux leaving them:
  //   a = base (f + b fwb),  b = wall ((1 - f) + a (1 - f) + b fww).
  // Substituting a: b (1 - wall fww - wall (1 - f) base fwb) = wall (1 - f)(1 + base f).
  const double denominator = 1 - wall * fww - wall * (1 - f) * base * fwb;
  const double b = denominator > 0 ? wall * (1 - f) * (1 + base * f) / denominator : 0;
  const double a = base * (f + b * fwb);
  return a * f + b * fwb;
}

}  // namespace

IntensitySampler::IntensitySampler(const PhotometricData& data) : data_(data), circle_(FullCircle(data.horizontal)) {}

// Linear in C between the planes on either side round the circle, linear
// in gamma between the vertical angles.
double IntensitySampler::At(double cDeg, double gammaDeg) const {
  if (data_.vertical.empty() || circle_.empty()) return 0;
  const double c = OnCircle(cDeg);
  if (circle_.size() == 1) return InPlane(circle_[0].plane, gammaDeg);
  const auto above = std::lower_bound(circle_.begin(), circle_.end(), c,
                                      [](const CirclePlane& p, double value) { return p.angle < value; });
  if (above != circle_.end() && above->angle == c) return InPlane(above->plane, gammaDeg);
  const CirclePlane& hi = above == circle_.end() ? circle_.front() : *above;
  const CirclePlane& lo = above == circle_.begin() ? circle_.back() : *(above - 1);
  const double loAngle = lo.angle;
  double hiAngle = hi.angle;
  if (hiAngle <= loAngle) hiAngle += 360;
  double at = c;
  if (at < loAngle) at += 360;
  const double t = (at - loAngle) / (hiAngle - loAngle);
  return (1 - t) * InPlane(lo.plane, gammaDeg) + t * InPlane(hi.plane, gammaDeg);
}

double IntensitySampler::InPlane(std::size_t plane, double gammaDeg) const {
  const std::vector<double>& v = data_.vertical;
  if (v.empty() || plane >= data_.horizontal.size()) return 0;
  const double g = std::clamp(gammaDeg, 0.0, 180.0);
  if (!(g >= v.front() && g <= v.back())) return 0;
  const auto upper = std::lower_bound(v.begin(), v.end(), g);
  const std::size_t k = static_cast<std::size_t>(upper - v.begin());
  if (*upper == g) return data_.At(plane, k);
  const double a = v[k - 1], b = v[k];
  const double t = (g - a) / (b - a);
  return (1 - t) * data_.At(plane, k - 1) + t * data_.At(plane, k);
}

double IntensityAt(const PhotometricData& data, double cDeg, double gammaDeg) {
  return IntensitySampler(data).At(cDeg, gammaDeg);
}

std::array<double, 18> CavityZoneFractions(const PhotometricData& data) {
  std::array<double, 18> zones{};
  if (data.vertical.empty() || data.horizontal.empty()) return zones;
  const std::vector<Real> sum = PlaneSum(data);  // 2 pi times the mean round the circle
  Real total = 0;
  std::array<Real, 18> flux{};
  for (int k = 0; k < 18; ++k) {
    const Real mean = ProfileAt(data.vertical, sum, 10.0 * k + 5);
    flux[k] = mean * (std::cos(RadiansL(10.0L * k)) - std::cos(RadiansL(10.0L * k + 10)));
    total += flux[k];
  }
  const Real denominator = data.Absolute() ? total : static_cast<Real>(data.LampFlux());
  if (!(denominator > 0)) return zones;
  for (int k = 0; k < 18; ++k) zones[k] = ToDouble(flux[k] / denominator);
  return zones;
}

double CoefficientOfUtilisation(const std::array<double, 18>& zones, double rcr, double ceiling, double wall,
                                double floor) {
  const auto inRange = [](double r) { return r >= 0 && r <= 0.999; };
  if (!inRange(ceiling) || !inRange(wall) || !inRange(floor) || !(rcr >= 0) || !std::isfinite(rcr)) return kNaN;
  double down = 0, up = 0;
  for (int k = 0; k < 9; ++k) down += zones[k];
  for (int k = 9; k < 18; ++k) up += zones[k];
  if (rcr == 0) return (down + ceiling * up) / (1 - ceiling * floor);
  double direct = 0;
  for (int k = 0; k < 9; ++k) direct += std::exp(-kZonalA[k] * std::pow(rcr, kZonalB[k])) * zones[k];
  const double dr = down > 0 ? direct / down : 0;
  const double f = FormFactor(rcr);
  const double c1 = (1 - wall) * (1 - f * f) * rcr / (2.5 * wall * (1 - f * f) + rcr * f * (1 - wall));
  const double c2 = (1 - ceiling) * (1 + f) / (1 + ceiling * f);
  const double c3 = (1 - floor) * (1 + f) / (1 + floor * f);
  const double c0 = c1 + c2 + c3;
  return 2.5 * wall * c1 * c3 * (1 - dr) * down / (rcr * (1 - wall) * (1 - floor) * c0) +
         ceiling * c2 * c3 * up / ((1 - ceiling) * (1 - floor) * c0) +
         (1 - floor * c3 * (c1 + c2) / ((1 - floor) * c0)) * dr * down / (1 - floor);
}

DatasheetTables ComputeDatasheetTables(const PhotometricData& data) {
  DatasheetTables t{};
  const std::vector<Real> sum = PlaneSum(data);
  const std::vector<double>& vertical = data.vertical;
  const Real down = ZoneFlux(vertical, sum, 0, 90), up = ZoneFlux(vertical, sum, 90, 180);
  const Real total = down + up;
  t.fluxLm = ToDouble(total);
  t.downwardFluxLm = ToDouble(down);
  t.upwardFluxLm = ToDouble(up);
  t.lampFluxLm = data.Absolute() ? kNaN : data.LampFlux();
  t.inputWatts = data.inputWatts;
  t.efficacyLmPerW = data.inputWatts > 0 ? t.fluxLm / data.inputWatts : kNaN;
  const Real lamps = data.Absolute() ? total : static_cast<Real>(data.LampFlux());
  const bool haveLamps = lamps > 0;
  t.lor = haveLamps ? ToDouble(total / lamps) : kNaN;
  t.dlor = haveLamps ? ToDouble(down / lamps) : kNaN;
  t.ulor = haveLamps ? ToDouble(up / lamps) : kNaN;

  const Real n1 = ZoneFlux(vertical, sum, 0, std::acos(0.75L) * 180 / kPiL);
  const Real n2 = ZoneFlux(vertical, sum, 0, 60);
  const Real n3 = ZoneFlux(vertical, sum, 0, std::acos(0.25L) * 180 / kPiL);
  t.cieFluxCode = {Percent(n1, down), Percent(n2, down), Percent(n3, down), Percent(down, total),
                   Percent(total, lamps)};

  Real cumulative = 0;
  for (int k = 0; k < 18; ++k) {
    ZonalLumensRow& row = t.zonalLumens[k];
    row.fromDeg = 10.0 * k;
    row.toDeg = row.fromDeg + 10;
    const Real zone = ZoneFlux(vertical, sum, row.fromDeg, row.toDeg);
    cumulative += zone;
    row.lm = ToDouble(zone);
    row.cumulativeLm = ToDouble(cumulative);
    row.cumulativeShareOfLuminaire = total > 0 ? ToDouble(cumulative / total) : kNaN;
    row.cumulativeShareOfLamps = haveLamps ? ToDouble(cumulative / lamps) : kNaN;
  }

  const IntensitySampler sampler(data);
  t.luminance.given = true;
  for (std::size_t i = 0; i < LuminanceTable::kGammaDeg.size(); ++i) {
    const double gamma = LuminanceTable::kGammaDeg[i];
    const double a0 = ProjectedArea(data, 0, gamma), a90 = ProjectedArea(data, 90, gamma);
    if (!(a0 > 0) || !(a90 > 0)) t.luminance.given = false;
    t.luminance.c0[i] = a0 > 0 ? sampler.At(0, gamma) / a0 : kNaN;
    t.luminance.c90[i] = a90 > 0 ? sampler.At(90, gamma) / a90 : kNaN;
  }
  if (!t.luminance.given) {
    t.luminance.c0.fill(kNaN);
    t.luminance.c90.fill(kNaN);
  }

  const std::array<double, 18> zones = CavityZoneFractions(data);
  for (std::size_t r = 0; r < CuTable::kRows; ++r) {
    for (std::size_t c = 0; c < CuTable::kColumns; ++c) {
      const double cu = CoefficientOfUtilisation(zones, static_cast<double>(r), CuTable::kCeilingPercent[c] / 100.0,
                                                 CuTable::kWallPercent[c] / 100.0, CuTable::kFloorPercent / 100.0);
      t.cu.values[r][c] = std::isfinite(cu) ? static_cast<int>(std::lround(100 * cu)) : 0;
    }
  }

  const double nadir = sampler.At(0, 0);
  const auto tangent = [](double gamma) { return std::isfinite(gamma) ? std::tan(Radians(gamma)) : kNaN; };
  t.spacing.c0 = 2 * tangent(Crossing(sampler, data, {0, 180}, nadir));
  t.spacing.c90 = 2 * tangent(Crossing(sampler, data, {90, 270}, nadir));
  t.spacing.diagonal = std::sqrt(2.0) * tangent(Crossing(sampler, data, {45, 135, 225, 315}, nadir));
  return t;
}

// --- The floor's illuminance --------------------------------------------

namespace {

// The point on grid edge `edge` (see Contours) where the illuminance is
// `level`, linear between the edge's two grid points.
FloorPoint EdgePoint(const std::vector<double>& lux, int n, double start, double step, int edge, double level) {
  const int cell = edge / 2, i = cell % n, j = cell / n;
  const bool horizontal = edge % 2 == 0;
  const int i2 = horizontal ? i + 1 : i, j2 = horizontal ? j : j + 1;
  const double v0 = lux[static_cast<std::size_t>(j) * n + i], v1 = lux[static_cast<std::size_t>(j2) * n + i2];
  const double t = v1 != v0 ? (level - v0) / (v1 - v0) : 0.5;
  return {start + step * (i + (i2 - i) * t), start + step * (j + (j2 - j) * t)};
}

// The isolux lines of a square grid at `level`: marching squares, the
// pieces joined through the edges they share.
std::vector<IsoluxLine> Contours(const std::vector<double>& lux, int n, double start, double step, double level) {
  // Edge ids: 2 (j n + i) the edge from (i, j) to (i + 1, j), + 1 the edge
  // from (i, j) to (i, j + 1).
  std::unordered_map<int, std::array<int, 2>> links;
  const auto half = [&links](int from, int to) {
    std::array<int, 2>& ends = links.try_emplace(from, std::array<int, 2>{-1, -1}).first->second;
    (ends[0] < 0 ? ends[0] : ends[1]) = to;
  };
  const auto link = [&half](int a, int b) {
    half(a, b);
    half(b, a);
  };
  const auto at = [&](int i, int j) { return lux[static_cast<std::size_t>(j) * n + i]; };
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      const double v00 = at(i, j), v10 = at(i + 1, j), v11 = at(i + 1, j + 1), v01 = at(i, j + 1);
      const int mask = (v00 >= level ? 1 : 0) | (v10 >= level ? 2 : 0) | (v11 >= level ? 4 : 0) | (v01 >= level ? 8 : 0);
      if (mask == 0 || mask == 15) continue;
      const int bottom = 2 * (j * n + i), top = 2 * ((j + 1) * n + i);
      const int left = 2 * (j * n + i) + 1, right = 2 * (j * n + i + 1) + 1;
      switch (mask) {
        case 1: case 14: link(left, bottom); break;
        case 2: case 13: link(bottom, right); break;
        case 3: case 12: link(left, right); break;
        case 4: case 11: link(right, top); break;
        case 6: case 9: link(bottom, top); break;
        case 7: case 8: link(left, top); break;
        case 5: case 10: {
          // A saddle: the cell's mean decides which corners join.
          const bool centreIn = (v00 + v10 + v11 + v01) / 4 >= level;
          if ((mask == 5) == centreIn) {
            link(left, top);
            link(bottom, right);
          } else {
            link(left, bottom);
            link(right, top);
          }
          break;
        }
        default: break;
      }
    }
  }
  std::vector<IsoluxLine> lines;
  std::unordered_map<int, bool> used;
  const auto walk = [&](int first) {
    IsoluxLine line{level, {}};
    int previous = -1, current = first;
    while (current >= 0 && !used[current]) {
      used[current] = true;
      line.points.push_back(EdgePoint(lux, n, start, step, current, level));
      const std::array<int, 2>& next = links[current];
      const int following = next[0] != previous && next[0] >= 0 && !used[next[0]] ? next[0]
                            : next[1] != previous && next[1] >= 0 && !used[next[1]] ? next[1]
                                                                                     : -1;
      if (following < 0) {
        // Closed when the walk is back next to where it began.
        if ((next[0] == first || next[1] == first) && line.points.size() > 2) line.points.push_back(line.points.front());
        break;
      }
      previous = current;
      current = following;
    }
    if (line.points.size() >= 2) lines.push_back(std::move(line));
  };
  // Open lines begin at an end (an edge with one neighbour), then the
  // closed ones anywhere.
  std::vector<int> ids;
  ids.reserve(links.size());
  for (const auto& entry : links) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  for (const int id : ids)
    if (links[id][1] < 0 && !used[id]) walk(id);
  for (const int id : ids)
    if (!used[id]) walk(id);
  return lines;
}

}  // namespace

FloorIlluminance ComputeFloorIlluminance(const PhotometricData& data, double heightM) {
  FloorIlluminance result{};
  result.heightM = heightM;
  result.halfSideM = 2.5 * heightM;
  constexpr int n = FloorIlluminance::kGridPoints;
  if (!(heightM > 0) || !std::isfinite(heightM)) {
    result.lux.assign(static_cast<std::size_t>(n) * n, kNaN);
    result.nadirLux = result.maxLux = kNaN;
    return result;
  }
  const IntensitySampler sampler(data);
  const double h2 = heightM * heightM, step = 2 * result.halfSideM / (n - 1);
  result.lux.resize(static_cast<std::size_t>(n) * n);
  result.maxLux = 0;
  for (int j = 0; j < n; ++j) {
    const double y = -result.halfSideM + step * j;
    for (int i = 0; i < n; ++i) {
      const double x = -result.halfSideM + step * i;
      const double r = std::hypot(x, y);
      const double gamma = std::atan2(r, heightM) * 180 / kPi;
      const double c = r > 0 ? std::atan2(y, x) * 180 / kPi : 0.0;
      const double cosine = heightM / std::sqrt(r * r + h2);
      const double e = sampler.At(c, gamma) * cosine * cosine * cosine / h2;
      result.lux[static_cast<std::size_t>(j) * n + i] = e;
      result.maxLux = std::max(result.maxLux, e);
    }
  }
  result.nadirLux = sampler.At(0, 0) / h2;
  if (!(result.maxLux > 0) || !std::isfinite(result.maxLux)) return result;
  // The 1-2-5 steps below the largest value, down to a hundredth of it.
  constexpr double kSteps[] = {1, 2, 5};
  double decade = std::pow(10.0, std::floor(std::log10(result.maxLux)));
  std::vector<double> levels;
  for (int d = 0; d < 4; ++d, decade /= 10) {
    for (int s = 2; s >= 0; --s) {
      const double level = kSteps[s] * decade;
      if (level < result.maxLux && level >= result.maxLux / 100) levels.push_back(level);
    }
  }
  for (const double level : levels) {
    std::vector<IsoluxLine> lines = Contours(result.lux, n, -result.halfSideM, step, level);
    for (IsoluxLine& line : lines) result.isolux.push_back(std::move(line));
  }
  return result;
}

RoomResult ComputeRoom(const PhotometricData& data, const Room& room) {
  RoomResult result{false, kNaN, kNaN, kNaN, kNaN, kNaN};
  const auto reflectance = [](double r) { return r >= 0 && r <= 0.999; };
  const bool finite = std::isfinite(room.lengthM) && std::isfinite(room.widthM) && std::isfinite(room.heightM) &&
                      std::isfinite(room.workPlaneM) && std::isfinite(room.maintenanceFactor);
  if (!finite || !(room.lengthM > 0) || !(room.widthM > 0) || !(room.workPlaneM >= 0) ||
      !(room.workPlaneM < room.heightM) || !reflectance(room.ceiling) || !reflectance(room.wall) ||
      !reflectance(room.floor) || room.count < 1 || !(room.maintenanceFactor >= 0) || !(room.maintenanceFactor <= 1)) {
    return result;
  }
  const double shape = 5 * (room.lengthM + room.widthM) / (room.lengthM * room.widthM);
  result.valid = true;
  result.rcr = shape * (room.heightM - room.workPlaneM);
  result.floorCavityReflectance = CavityReflectance(shape * room.workPlaneM, room.floor, room.wall);
  result.cu = CoefficientOfUtilisation(CavityZoneFractions(data), result.rcr, room.ceiling, room.wall,
                                       std::min(result.floorCavityReflectance, 0.999));
  result.fluxLm = data.Absolute() ? ComputeFileFigures(data).fluxLm : data.LampFlux();
  result.averageLux = room.count * result.fluxLm * result.cu * room.maintenanceFactor / (room.lengthM * room.widthM);
  return result;
}
