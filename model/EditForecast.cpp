#include "model/EditForecast.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/Smoothing.h"

namespace {

constexpr int kReachCount = kViewParamMax - kViewParamMin + 1;

template <std::size_t N>
using Row = std::array<double, N>;

// Sample c after n steps = row · curve + gain * value.
template <std::size_t N>
struct LinearForm {
  Row<N> row{};
  double gain = 0;
};

template <std::size_t N>
struct Forms {
  LinearForm<N> click;
  LinearForm<N> hold;
};

// The step as a matrix: x' = M (P x + value e_c), with P zeroing sample c
// and M = I - W + W K, W the blend factors (diagonal) and K the normalised
// smoothing weights. The transpose runs r <- (r M) P, collecting (r M)_c
// into the gain. N is the number of samples: the chart's 91 or the wide
// view's 181.
template <std::size_t N>
Forms<N> ComputeForms(int c, std::int32_t p) {
  constexpr int kSamples = static_cast<int>(N);
  constexpr int kLast = kSamples - 1;
  const long double a = std::exp(static_cast<long double>(p) / 20.0L);
  const long double b = std::exp(static_cast<long double>(p) / 20.0L + 4.0L);
  std::array<double, N> g{};
  Row<N> blend{};
  int band = 0;
  for (int d = 0; d < kSamples; ++d) {
    const long double half = d / 2.0L;
    g[d] = static_cast<double>(std::exp(-(half * half) / a));
    // Offsets whose weight lies below rounding against the centre's add nothing.
    if (g[d] > 1e-18) band = d;
  }
  for (int i = 0; i < kSamples; ++i) {
    const long double d = i < c ? c - i : i - c;
    blend[i] = static_cast<double>(std::exp(-(d * d) / b));
  }
  std::array<double, 2 * N - 1> mirrored{};
  for (int j = -kLast; j <= kLast; ++j) mirrored[static_cast<std::size_t>(j + kLast)] = g[static_cast<std::size_t>(j < 0 ? -j : j)];
  Row<N> norm{};
  for (int i = 0; i < kSamples; ++i) {
    double sum = 0;
    for (int k = 0; k <= kLast; ++k) sum += g[static_cast<std::size_t>(k < i ? i - k : k - i)];
    norm[i] = 1.0 / sum;
  }

  Forms<N> forms;
  Row<N> r{};
  r[c] = 1.0;
  double gain = 0;
  for (int step = 1; step <= kHoldTicks; ++step) {
    Row<N> q{};
    for (int i = 0; i < kSamples; ++i) {
      if (r[i] == 0.0) continue;
      const double t = r[i] * blend[i];
      q[i] += r[i] - t;
      const double u = t * norm[i];
      const int first = i - band < 0 ? 0 : i - band;
      const int last = i + band > kLast ? kLast : i + band;
      // The weights by offset k - i, laid out so that the loop runs over
      // contiguous memory.
      const double* weights = mirrored.data() + (kLast - i);
      for (int k = first; k <= last; ++k) q[k] += u * weights[k];
    }
    gain += q[c];
    q[c] = 0.0;
    r = q;
    if (step == kClickTicks) forms.click = {r, gain};
  }
  forms.hold = {r, gain};
  return forms;
}

// The forms of every sample and reach met so far, each worked out when a
// forecast first needs it (about 2 ms, twenty editing ticks, once for each
// sample and reach: the pointer moves from sample to sample, so each is
// worked out on the move that reaches it, on the interface's one thread);
// the chart's 91 samples and the wide view's 181 each keep their own.
template <std::size_t N>
const Forms<N>& FormsFor(int c, std::int32_t p) {
  static std::array<std::unique_ptr<const Forms<N>>, N * kReachCount> known;
  std::unique_ptr<const Forms<N>>& slot = known[static_cast<std::size_t>(c * kReachCount + (p - kViewParamMin))];
  if (!slot) slot = std::make_unique<const Forms<N>>(ComputeForms<N>(c, p));
  return *slot;
}

template <std::size_t N>
double Apply(const LinearForm<N>& form, const std::array<double, N>& curve, double value) {
  long double sum = static_cast<long double>(form.gain) * value;
  for (std::size_t i = 0; i < N; ++i) sum += static_cast<long double>(form.row[i]) * curve[i];
  return static_cast<double>(sum);
}

template <std::size_t N>
EditForecast ForecastSamples(const std::array<double, N>& curve, int c, double value, std::int32_t p) {
  const Forms<N>& forms = FormsFor<N>(c, p);
  return {Apply(forms.click, curve, value), Apply(forms.hold, curve, value)};
}

}  // namespace

EditForecast ForecastEdit(const Curve& curve, int c, double value, std::int32_t p) {
  if (c < 0 || c >= kCurveSamples) throw std::out_of_range("ForecastEdit: sample index outside 0..90");
  CheckReach(p);
  return ForecastSamples(curve, c, value, p);
}

EditForecast ForecastWideEdit(const WideCurve& curve, int c, double value, std::int32_t p) {
  if (c < 0 || c >= kWideCurveSamples) throw std::out_of_range("ForecastWideEdit: sample index outside 0..180");
  CheckReach(p);
  return ForecastSamples(curve, c, value, p);
}
