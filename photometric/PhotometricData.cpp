#include "photometric/PhotometricData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullTurn = 360;

// A C angle brought into [0, 360).
double OnCircle(double angle) {
  double a = std::fmod(angle, kFullTurn);
  if (a < 0) a += kFullTurn;
  return a == kFullTurn ? 0.0 : a;
}

}  // namespace

std::string PhotometricData::Keyword(const std::string& name) const {
  for (const Lm63Keyword& keyword : keywords)
    if (keyword.name == name) return keyword.value;
  return {};
}

PlaneSet PlaneSetOf(const std::vector<double>& horizontal) {
  const double first = horizontal.front(), last = horizontal.back();
  if (horizontal.size() == 1) return PlaneSet::Rotational;
  if (first == 90 && last == 270) return PlaneSet::HalfC90C270;
  if (last == 90) return PlaneSet::Quadrant;
  if (last == 180) return PlaneSet::HalfC0C180;
  return PlaneSet::FullCircle;
}

std::vector<double> PlaneSpans(const std::vector<double>& horizontal) {
  const std::size_t n = horizontal.size();
  const PlaneSet set = PlaneSetOf(horizontal);
  if (set == PlaneSet::Rotational) return {kFullTurn};
  const bool wraps = set == PlaneSet::FullCircle && horizontal.back() < kFullTurn;
  std::vector<double> spans(n);
  for (std::size_t h = 0; h < n; ++h) {
    double below = h == 0 ? horizontal[0] : horizontal[h - 1];
    double above = h + 1 == n ? horizontal[h] : horizontal[h + 1];
    if (wraps && h == 0) below = horizontal[n - 1] - kFullTurn;
    if (wraps && h + 1 == n) above = horizontal[0] + kFullTurn;
    spans[h] = (above - below) / 2;
  }
  const double covered = horizontal.back() - horizontal.front();
  if (!wraps && covered > 0 && covered < kFullTurn) {
    const double times = kFullTurn / covered;
    for (double& span : spans) span *= times;
  }
  return spans;
}

std::vector<CirclePlane> FullCircle(const std::vector<double>& horizontal) {
  std::vector<CirclePlane> planes;
  const auto add = [&planes](double angle, std::size_t plane) {
    const double a = OnCircle(angle);
    for (const CirclePlane& p : planes)
      if (p.angle == a) return;
    planes.push_back({a, plane});
  };
  const PlaneSet set = PlaneSetOf(horizontal);
  for (std::size_t h = 0; h < horizontal.size(); ++h) add(horizontal[h], h);
  for (std::size_t h = 0; h < horizontal.size(); ++h) {
    const double a = horizontal[h];
    switch (set) {
      case PlaneSet::Quadrant:
        add(180 - a, h);
        add(180 + a, h);
        add(kFullTurn - a, h);
        break;
      case PlaneSet::HalfC0C180: add(kFullTurn - a, h); break;
      case PlaneSet::HalfC90C270: add(180 - a, h); break;
      case PlaneSet::Rotational:
      case PlaneSet::FullCircle: break;
    }
  }
  std::sort(planes.begin(), planes.end(), [](const CirclePlane& a, const CirclePlane& b) { return a.angle < b.angle; });
  return planes;
}
