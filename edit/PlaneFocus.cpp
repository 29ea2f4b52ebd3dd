#include "edit/PlaneFocus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "formats/Resample.h"

namespace {

// Gamma angles the 0..90 chart covers.
constexpr double kChartTop = kCurveSamples - 1;

// The change from `from` to `to` at gamma angle g in 0..90, linear between
// the whole degrees round it.
double ChangeAt(const Curve& from, const Curve& to, double g) {
  const double below = std::floor(g);
  const auto k = static_cast<std::size_t>(below);
  const double dk = to[k] - from[k];
  if (below == g || k + 1 >= kCurveSamples) return dk;
  const double dNext = to[k + 1] - from[k + 1];
  const double t = g - below;
  return dk + (dNext - dk) * t;
}

// The curve's value at g, linear between the whole degrees round it.
double CurveAt(const Curve& curve, double g) {
  const double below = std::floor(g);
  const auto k = static_cast<std::size_t>(below);
  if (below == g || k + 1 >= kCurveSamples) return curve[k];
  return curve[k] + (curve[k + 1] - curve[k]) * (g - below);
}

double Held(double value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  if (!(value >= 0)) return 0;
  return value > kLargest ? kLargest : value;
}

}  // namespace

namespace {

// The mean at gamma index v over every plane, weighted by `spans`.
double MeanAt(const PhotometricData& data, const std::vector<double>& spans, std::size_t v) {
  long double sum = 0, weights = 0;
  for (std::size_t h = 0; h < data.horizontal.size(); ++h) {
    sum += static_cast<long double>(spans[h]) * data.At(h, v);
    weights += spans[h];
  }
  return weights > 0 ? static_cast<double>(sum / weights) : 0.0;
}

}  // namespace

double FocusValueAt(const PhotometricData& data, PlaneFocus focus, std::size_t v) {
  if (focus.plane) return data.At(*focus.plane, v);
  if (data.horizontal.size() == 1) return data.At(0, v);
  return MeanAt(data, PlaneSpans(data.horizontal), v);
}

std::vector<double> FocusValues(const PhotometricData& data, PlaneFocus focus) {
  const std::size_t n = data.vertical.size();
  std::vector<double> values(n);
  if (focus.plane || data.horizontal.size() == 1) {
    const std::size_t h = focus.plane.value_or(0);
    for (std::size_t v = 0; v < n; ++v) values[v] = data.At(h, v);
    return values;
  }
  const std::vector<double> spans = PlaneSpans(data.horizontal);
  for (std::size_t v = 0; v < n; ++v) values[v] = MeanAt(data, spans, v);
  return values;
}

Curve FocusCurveOf(const PhotometricData& data, PlaneFocus focus) {
  std::vector<double> logs = FocusValues(data, focus);
  for (double& value : logs) value = LogCandela(value);
  return ResampleToWholeDegrees(data.vertical, logs);
}

PhotometricData WithFocusCurveChange(const PhotometricData& data, PlaneFocus focus, const Curve& from,
                                     const Curve& to) {
  PhotometricData out = data;
  const std::size_t planes = data.horizontal.size();
  const std::size_t n = data.vertical.size();
  const std::size_t first = focus.plane ? *focus.plane : 0;
  const std::size_t last = focus.plane ? *focus.plane + 1 : planes;
  const std::vector<double> before = FocusValues(data, focus);
  for (std::size_t v = 0; v < n; ++v) {
    const double g = data.vertical[v];
    if (!(g >= 0 && g <= kChartTop)) continue;
    const double d = ChangeAt(from, to, g);
    if (d == 0 || !std::isfinite(d)) continue;
    if (before[v] >= kMinCandela) {
      const double factor = std::exp(d);
      for (std::size_t h = first; h < last; ++h) {
        double& value = out.candela[h * n + v];
        value = Held(value * factor);
      }
    } else {
      const double added = std::exp(CurveAt(to, g)) - std::exp(CurveAt(from, g));
      if (!(added > 0)) continue;
      for (std::size_t h = first; h < last; ++h) {
        double& value = out.candela[h * n + v];
        value = Held(value + added);
      }
    }
  }
  return out;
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
