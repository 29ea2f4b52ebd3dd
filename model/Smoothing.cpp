#include "model/Smoothing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// The weights depend on p and on an offset or a distance alone, so one
// step computes each of them once and looks them up: smoothing[|j|] for the
// offset j, blend[d] for the distance d from the edited sample.
template <std::size_t N>
struct Weights {
  std::array<double, N> smoothing;
  std::array<double, N> blend;
};

// exp(x) rounded to a double. Below -750 the result lies far under half the
// smallest subnormal double and rounds to 0, so the exponential is skipped.
double ExpToDouble(long double x) { return x < -750.0L ? 0.0 : static_cast<double>(std::exp(x)); }

template <std::size_t N>
Weights<N> ComputeWeights(std::int32_t p) {
  const long double a = std::exp(static_cast<long double>(p) / 20.0L);
  const long double b = std::exp(static_cast<long double>(p) / 20.0L + 4.0L);
  Weights<N> weights;
  for (std::size_t d = 0; d < N; ++d) {
    const long double half = static_cast<long double>(d) / 2.0L;
    weights.smoothing[d] = ExpToDouble(-(half * half) / a);
    weights.blend[d] = ExpToDouble(-(static_cast<long double>(d) * d) / b);
  }
  return weights;
}

// The editing step over the N samples of `curve`, its edited sample c
// checked against 0..N-1 by the caller.
template <std::size_t N>
void SmoothSamples(std::array<double, N>& curve, int c, std::int32_t p) {
  constexpr int kSamples = static_cast<int>(N);
  constexpr int kLastSample = kSamples - 1;
  const Weights<N> weights = ComputeWeights<N>(p);

  // Smoothing pass over the unchanged curve. Offsets run in the outer loop,
  // in increasing order, so that each sample's sums are built in that order
  // while the samples' independent sums interleave.
  std::array<double, N> weightSum{};
  std::array<double, N> weightedSum{};
  for (int j = -kLastSample; j <= kLastSample; ++j) {
    const double w = weights.smoothing[static_cast<std::size_t>(j < 0 ? -j : j)];
    const int first = std::max(0, -j);
    const int last = std::min(kLastSample, kLastSample - j);
    for (int i = first; i <= last; ++i) {
      weightSum[i] = static_cast<double>(static_cast<long double>(weightSum[i]) + w);
      weightedSum[i] =
          static_cast<double>(weightedSum[i] + static_cast<long double>(w) * curve[i + j]);
    }
  }
  std::array<double, N> smoothed;
  for (int i = 0; i < kSamples; ++i) {
    smoothed[i] = static_cast<double>(static_cast<long double>(weightedSum[i]) / weightSum[i]);
  }

  // Blend pass.
  for (int i = 0; i < kSamples; ++i) {
    const long double sample = curve[i];
    const double factor = weights.blend[static_cast<std::size_t>(i < c ? c - i : i - c)];
    curve[i] = static_cast<double>(sample + factor * (smoothed[i] - sample));
  }
}

}  // namespace

void CheckReach(std::int32_t p) {
  if (p < kViewParamMin || p > kViewParamMax) throw std::out_of_range("editing reach outside -50..50");
}

void SmoothCurve(Curve& curve, int c, std::int32_t p) {
  if (c < 0 || c >= kCurveSamples) throw std::out_of_range("SmoothCurve: sample index outside 0..90");
  CheckReach(p);
  SmoothSamples(curve, c, p);
}

void SmoothWideCurve(WideCurve& curve, int c, std::int32_t p) {
  if (c < 0 || c >= kWideCurveSamples) throw std::out_of_range("SmoothWideCurve: sample index outside 0..180");
  CheckReach(p);
  SmoothSamples(curve, c, p);
}
