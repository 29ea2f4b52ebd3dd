#include "edit/PlaneFocus.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "formats/Resample.h"

namespace {

// The change from `from` to `to` at gamma angle g within the curves'
// range, linear between the whole degrees round it.
template <std::size_t N>
double ChangeAt(const std::array<double, N>& from, const std::array<double, N>& to, double g) {
  const double below = std::floor(g);
  const auto k = static_cast<std::size_t>(below);
  const double dk = to[k] - from[k];
  if (below == g || k + 1 >= N) return dk;
  const double dNext = to[k + 1] - from[k + 1];
  const double t = g - below;
  return dk + (dNext - dk) * t;
}

// The curve's value at g, linear between the whole degrees round it.
template <std::size_t N>
double CurveAt(const std::array<double, N>& curve, double g) {
  const double below = std::floor(g);
  const auto k = static_cast<std::size_t>(below);
  if (below == g || k + 1 >= N) return curve[k];
  return curve[k] + (curve[k + 1] - curve[k]) * (g - below);
}

// A value within this share above the chart's floor counts as the floor.
constexpr double kFloorTolerance = 1e-6;

double Held(double value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  if (!(value >= 0)) return 0;
  return value > kLargest ? kLargest : value;
}

}  // namespace

namespace {

// The planes of `data` summed into one mean, plane by plane as the table is
// laid out.
PlaneMean MeanOfPlanes(const PhotometricData& data) {
  const std::size_t n = data.vertical.size();
  PlaneMean mean(data.horizontal, n);
  for (std::size_t h = 0; h < data.horizontal.size(); ++h) {
    const double* plane = data.candela.data() + h * n;
    for (std::size_t v = 0; v < n; ++v) mean.Add(h, v, plane[v]);
  }
  return mean;
}

bool OnePlaneInFocus(const PhotometricData& data, PlaneFocus focus) {
  return focus.plane || data.horizontal.size() == 1;
}

// The focus values with the weights of PlaneMean in double precision:
// enough to tell whether the focus lies below the chart's floor, at a
// fraction of the cost of the extended-precision means.
std::vector<double> FocusLevels(const PhotometricData& data, PlaneFocus focus) {
  const std::size_t n = data.vertical.size();
  if (OnePlaneInFocus(data, focus)) {
    const double* plane = data.candela.data() + focus.plane.value_or(0) * n;
    return {plane, plane + n};
  }
  const PlaneMean weights(data.horizontal, 0);
  std::vector<double> levels(n, 0.0);
  for (std::size_t h = 0; h < data.horizontal.size(); ++h) {
    const auto w = static_cast<double>(weights.Weight(h));
    const double* plane = data.candela.data() + h * n;
    for (std::size_t v = 0; v < n; ++v) levels[v] += w * plane[v];
  }
  const auto total = static_cast<double>(weights.TotalWeight());
  for (double& level : levels) level /= total;
  return levels;
}

}  // namespace

double FocusValueAt(const PhotometricData& data, PlaneFocus focus, std::size_t v) {
  return FocusValues(data, focus)[v];
}

std::vector<double> FocusValues(const PhotometricData& data, PlaneFocus focus) {
  const std::size_t n = data.vertical.size();
  if (OnePlaneInFocus(data, focus)) {
    const double* plane = data.candela.data() + focus.plane.value_or(0) * n;
    return {plane, plane + n};
  }
  const PlaneMean mean = MeanOfPlanes(data);
  std::vector<double> values(n);
  for (std::size_t v = 0; v < n; ++v) values[v] = static_cast<double>(mean.Mean(v));
  return values;
}

Curve FocusCurveOf(const PhotometricData& data, PlaneFocus focus) {
  if (!OnePlaneInFocus(data, focus)) return MeanOfPlanes(data).MeanCurve(data.vertical);
  std::vector<double> logs = FocusValues(data, focus);
  for (double& value : logs) value = LogCandela(value);
  return ResampleToWholeDegrees(data.vertical, logs);
}

namespace {

// The change at every gamma angle of `data` within the curves' range
// (0..N-1 degrees), as WithFocusCurveChange says.
template <std::size_t N>
PhotometricData WithChange(const PhotometricData& data, PlaneFocus focus, const std::array<double, N>& from,
                           const std::array<double, N>& to) {
  constexpr double kTop = static_cast<double>(N - 1);
  PhotometricData out = data;
  const std::size_t planes = data.horizontal.size();
  const std::size_t n = data.vertical.size();
  const std::size_t first = focus.plane ? *focus.plane : 0;
  const std::size_t last = focus.plane ? *focus.plane + 1 : planes;
  const std::vector<double> before = FocusLevels(data, focus);
  // Each angle's change worked out once: a factor, or light added.
  enum class Change : unsigned char { None, Factor, Added };
  std::vector<Change> change(n, Change::None);
  std::vector<double> amount(n, 0.0);
  for (std::size_t v = 0; v < n; ++v) {
    const double g = data.vertical[v];
    if (!(g >= 0 && g <= kTop)) continue;
    const double d = ChangeAt(from, to, g);
    if (d == 0 || !std::isfinite(d)) continue;
    if (before[v] >= kMinCandela) {
      change[v] = Change::Factor;
      amount[v] = std::exp(d);
    } else {
      const double added = std::exp(CurveAt(to, g)) - std::exp(CurveAt(from, g));
      // A rise that stays within a millionth of the floor (the tail of a
      // smoothing far away) adds no light where there was none.
      if (!(added > kMinCandela * kFloorTolerance)) continue;
      change[v] = Change::Added;
      amount[v] = added;
    }
  }
  for (std::size_t h = first; h < last; ++h) {
    double* plane = out.candela.data() + h * n;
    for (std::size_t v = 0; v < n; ++v) {
      if (change[v] == Change::Factor) plane[v] = Held(plane[v] * amount[v]);
      else if (change[v] == Change::Added) plane[v] = Held(plane[v] + amount[v]);
    }
  }
  return out;
}

}  // namespace

PhotometricData WithFocusCurveChange(const PhotometricData& data, PlaneFocus focus, const Curve& from,
                                     const Curve& to) {
  return WithChange(data, focus, from, to);
}

WideCurve WideFocusCurveOf(const PhotometricData& data, PlaneFocus focus) {
  const Curve lower = FocusCurveOf(data, focus);
  WideCurve wide;
  std::fill(wide.begin(), wide.end(), LogCandela(0));
  std::copy(lower.begin(), lower.end(), wide.begin());
  const std::vector<double> values = FocusValues(data, focus);
  const std::vector<double>& angles = data.vertical;
  std::size_t v = 0;
  for (int k = kCurveSamples; k < kWideCurveSamples; ++k) {
    const double g = k;
    while (v + 1 < angles.size() && angles[v + 1] < g) ++v;
    if (g < angles.front() || g > angles.back()) continue;  // no light there
    if (v + 1 >= angles.size() || angles[v] == g) {
      wide[static_cast<std::size_t>(k)] = LogCandela(values[v]);
      continue;
    }
    const double t = (g - angles[v]) / (angles[v + 1] - angles[v]);
    wide[static_cast<std::size_t>(k)] =
        LogCandela(values[v] + (values[v + 1] - values[v]) * t);
  }
  return wide;
}

bool HasLightAboveHorizontal(const WideCurve& wide) {
  for (int k = kCurveSamples; k < kWideCurveSamples; ++k) {
    if (std::exp(wide[static_cast<std::size_t>(k)]) > kMinCandela * (1 + kFloorTolerance)) return true;
  }
  return false;
}

PhotometricData WithFocusWideChange(const PhotometricData& data, PlaneFocus focus, const WideCurve& from,
                                    const WideCurve& to) {
  if (data.vertical.back() >= kWideCurveSamples - 1 || !HasLightAboveHorizontal(to)) {
    return WithChange(data, focus, from, to);
  }
  // Light drawn above the data's last angle: the gamma range reaches 180,
  // in the data's last step, the new angles dark before the change.
  PhotometricData wider = data;
  const std::size_t n = data.vertical.size();
  const double step = n >= 2 ? data.vertical[n - 1] - data.vertical[n - 2] : 1.0;
  const double last = data.vertical.back();
  std::vector<double> added;
  for (int k = 1;; ++k) {
    const double g = last + k * step;
    if (g >= 180 - 1e-9) {
      added.push_back(180);
      break;
    }
    added.push_back(g);
  }
  wider.vertical.insert(wider.vertical.end(), added.begin(), added.end());
  const std::size_t m = wider.vertical.size();
  wider.candela.assign(data.horizontal.size() * m, 0.0);
  for (std::size_t h = 0; h < data.horizontal.size(); ++h)
    for (std::size_t v = 0; v < n; ++v) wider.candela[h * m + v] = data.At(h, v);
  return WithChange(wider, focus, from, to);
}

PhotometricData WholeOfWideCurve(const WideCurve& wide) {
  PhotometricData data;
  data.lumensPerLamp = -1;
  data.horizontal = {0};
  for (int k = 0; k < kWideCurveSamples; ++k) {
    data.vertical.push_back(k);
    const double value = std::exp(wide[static_cast<std::size_t>(k)]);
    // Above the horizontal the chart's floor is no light.
    const bool dark = k >= kCurveSamples && !(value > kMinCandela * (1 + kFloorTolerance));
    data.candela.push_back(dark ? 0.0 : value);
  }
  return data;
}

std::string FocusText(const PhotometricData& data, PlaneFocus focus) {
  if (!focus.plane) {
    const std::size_t planes = data.horizontal.size();
    return planes == 1 ? "the one plane" : "all " + std::to_string(planes) + " planes";
  }
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, data.horizontal[*focus.plane]).ptr;
  return "C " + std::string(text, end) + "\u00B0";
}

PlaneFocus SteppedFocus(const PhotometricData& data, PlaneFocus focus, int steps) {
  const auto planes = static_cast<long long>(data.horizontal.size());
  if (planes <= 1) return {};
  // Positions 0..planes-1 are the planes, `planes` is "all": a ring.
  const long long ring = planes + 1;
  const long long at = focus.plane ? static_cast<long long>(*focus.plane) : planes;
  const long long next = ((at + steps) % ring + ring) % ring;
  if (next == planes) return {};
  return {static_cast<std::size_t>(next)};
}
