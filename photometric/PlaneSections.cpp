#include "photometric/PlaneSections.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

std::vector<double> PlaneAt(const PhotometricData& data, double cDeg) {
  const std::size_t nv = data.vertical.size();
  const std::vector<CirclePlane> planes = FullCircle(data.horizontal);
  std::vector<double> values(nv, 0.0);
  if (planes.empty() || nv == 0) return values;
  double c = std::fmod(cDeg, 360.0);
  if (c < 0) c += 360;
  const auto copy = [&](std::size_t plane) {
    for (std::size_t v = 0; v < nv; ++v) values[v] = data.At(plane, v);
  };
  if (planes.size() == 1) {
    copy(planes.front().plane);
    return values;
  }
  // The planes on either side, round the circle.
  std::size_t above = 0;
  while (above < planes.size() && planes[above].angle < c) ++above;
  if (above < planes.size() && planes[above].angle == c) {
    copy(planes[above].plane);
    return values;
  }
  const CirclePlane& high = planes[above % planes.size()];
  const CirclePlane& low = planes[(above + planes.size() - 1) % planes.size()];
  double lowAngle = low.angle, highAngle = high.angle;
  if (above == 0) lowAngle -= 360;
  if (above == planes.size()) highAngle += 360;
  const double t = (c - lowAngle) / (highAngle - lowAngle);
  for (std::size_t v = 0; v < nv; ++v) values[v] = (1 - t) * data.At(low.plane, v) + t * data.At(high.plane, v);
  return values;
}

std::vector<PlaneSection> DatasheetSections(const PhotometricData& data) {
  PlaneSection c0{"C0\u2013C180", PlaneAt(data, 0), PlaneAt(data, 180)};
  PlaneSection c90{"C90\u2013C270", PlaneAt(data, 90), PlaneAt(data, 270)};
  double peak = 0, difference = 0;
  for (const double v : data.candela) peak = std::max(peak, std::fabs(v));
  const std::size_t nv = data.vertical.size();
  for (std::size_t h = 1; h < data.horizontal.size(); ++h)
    for (std::size_t v = 0; v < nv; ++v) difference = std::max(difference, std::fabs(data.At(h, v) - data.At(0, v)));
  if (difference <= 1e-12 * peak) {
    c0.label = "all C-planes";
    return {c0};
  }
  return {c0, c90};
}
