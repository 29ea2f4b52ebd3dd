#include "model/EditForecast.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/Smoothing.h"

namespace {

constexpr int kLast = kCurveSamples - 1;
constexpr int kReachCount = kViewParamMax - kViewParamMin + 1;

using Row = std::array<double, kCurveSamples>;

// Sample c after n steps = row · curve + gain * value.
struct LinearForm {
  Row row{};
  double gain = 0;
};

struct Forms {
  LinearForm click;
  LinearForm hold;
};

// The step as a matrix: x' = M (P x + value e_c), with P zeroing sample c
// and M = I - W + W K, W the blend factors (diagonal) and K the normalised
// smoothing weights. The transpose runs r <- (r M) P, collecting (r M)_c
// into the gain.
Forms ComputeForms(int c, std::int32_t p) {
  const long double a = std::exp(static_cast<long double>(p) / 20.0L);
  const long double b = std::exp(static_cast<long double>(p) / 20.0L + 4.0L);
  std::array<double, kCurveSamples> g{};
  Row blend{};
  int band = 0;
  for (int d = 0; d < kCurveSamples; ++d) {
    const long double half = d / 2.0L;
    g[d] = static_cast<double>(std::exp(-(half * half) / a));
    // Offsets whose weight lies below rounding against the centre's add nothing.
    if (g[d] > 1e-18) band = d;
  }
  for (int i = 0; i < kCurveSamples; ++i) {
    const long double d = i < c ? c - i : i - c;
    blend[i] = static_cast<double>(std::exp(-(d * d) / b));
  }
  std::array<double, 2 * kCurveSamples - 1> mirrored{};
  for (int j = -kLast; j <= kLast; ++j) mirrored[static_cast<std::size_t>(j + kLast)] = g[static_cast<std::size_t>(j < 0 ? -j : j)];
  Row norm{};
  for (int i = 0; i < kCurveSamples; ++i) {
    double sum = 0;
    for (int k = 0; k <= kLast; ++k) sum += g[static_cast<std::size_t>(k < i ? i - k : k - i)];
    norm[i] = 1.0 / sum;
  }

  Forms forms;
  Row r{};
  r[c] = 1.0;
  double gain = 0;
  for (int step = 1; step <= kHoldTicks; ++step) {
    Row q{};
    for (int i = 0; i < kCurveSamples; ++i) {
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
// worked out on the move that reaches it, on the interface's one thread).
const Forms& FormsFor(int c, std::int32_t p) {
  static std::array<std::unique_ptr<const Forms>, static_cast<std::size_t>(kCurveSamples * kReachCount)> known;
  std::unique_ptr<const Forms>& slot = known[static_cast<std::size_t>(c * kReachCount + (p - kViewParamMin))];
  if (!slot) slot = std::make_unique<const Forms>(ComputeForms(c, p));
  return *slot;
}

double Apply(const LinearForm& form, const Curve& curve, double value) {
  long double sum = static_cast<long double>(form.gain) * value;
  for (int i = 0; i < kCurveSamples; ++i) sum += static_cast<long double>(form.row[i]) * curve[i];
  return static_cast<double>(sum);
}

}  // namespace

EditForecast ForecastEdit(const Curve& curve, int c, double value, std::int32_t p) {
  if (c < 0 || c > kLast) throw std::out_of_range("ForecastEdit: sample index outside 0..90");
  CheckReach(p);
  const Forms& forms = FormsFor(c, p);
  return {Apply(forms.click, curve, value), Apply(forms.hold, curve, value)};
}
