#include "render/PreviewEvaluator.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// i^2 + j^2 from which c is 0: 25 / sqrt(2500) = 1/2 goes to the even 0.
constexpr int kSingleSampleFrom = 2491;
// Table entries with larger magnitudes or steps are left out of the
// kernel's tolerance; the kernel flags what they make uncertain.
constexpr double kKernelLimit = 1e6;
// How far the kernel's angle may lie from the precise one, in degrees, with
// a wide margin (its error is some 1e-13): near a whole degree the precise
// evaluation may read the neighbouring entry.
constexpr double kAngleSlack = 1e-10;
// Sub-positions lie within these squared distances of the source (beyond d):
// |X| <= 20.05 and |Y| <= 45 units.
constexpr double kFarthestSpread2 = 2500.0;
static_assert(kCurveSamples <= kPreviewAngleTableSize, "the angle table holds every entry");
// A pixel proved to stay this far below 1/2 is 0, one proved to stay this
// far above 254.5 is 255.
constexpr long double kSettleMargin = 1e-6L;

long double ReadableEntry(double value) {
  if (std::isnan(value)) return DBL_MAX;
  return std::clamp(value, -DBL_MAX, DBL_MAX);
}

bool HasAvx512() { return __builtin_cpu_supports("avx512f"); }
bool HasAvx2Fma() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
bool HasSse2() { return true; }

void PutPreviewGreysSse2(const unsigned char* greys, int count, unsigned char* bgr) {
  PutPreviewGreys(greys, count, bgr);
}

constexpr PreviewKernel kKernels[] = {
    {"AVX-512F", HasAvx512, EvaluatePreviewBatchAvx512, EvaluateWholePreviewBatchAvx512, PreviewLineOfSharesAvx512,
     PutPreviewGreysAvx2, PreviewGreysOfFastSumsAvx512},
    {"AVX2+FMA", HasAvx2Fma, EvaluatePreviewBatchAvx2, EvaluateWholePreviewBatchAvx2, PreviewLineOfSharesAvx2,
     PutPreviewGreysAvx2, PreviewGreysOfFastSumsAvx2},
    {"SSE2", HasSse2, EvaluatePreviewBatchSse2, EvaluateWholePreviewBatchSse2, PreviewLineOfShares,
     PutPreviewGreysSse2, PreviewGreysOfFastSums},
};

// The smallest squared distance D over the sub-positions of the pixel at
// offsets (i, j): each lies less than half a pixel from the centre.
double NearestDistance2(int i, int j, double d) {
  const double dy = std::max(std::abs(i) - 0.5, 0.0) / 10;
  const double dx = std::max(std::abs(j) - 0.5, 0.0) / 10;
  return dy * dy + dx * dx + d;
}

// The largest squared distance D over the sub-positions of that pixel.
double FarthestDistance2(int i, int j, double d) {
  const double dy = (std::abs(i) + 0.5) / 10;
  const double dx = (std::abs(j) + 0.5) / 10;
  return dy * dy + dx * dx + d;
}

double HeldToDouble(long double value) {
  return value > DBL_MAX ? std::numeric_limits<double>::infinity() : static_cast<double>(value);
}

// The D of a sub-position with E = e^logIntensity / D^1.5 = eBound.
long double DistanceForIlluminance(long double logIntensity, long double eBound) {
  return std::exp((logIntensity - std::log(eBound)) * 2 / 3);
}

// D beyond which a sub-position with log-intensity at most `maxLog` has
// 255 (1 - e^(-E/50)) below 1/2 - kSettleMargin: infinite where no D is.
double DarkDistance2(long double maxLog) {
  const long double eCut = -50 * std::log1p(-(0.5L - kSettleMargin) / 255);
  return HeldToDouble(DistanceForIlluminance(maxLog, eCut) * (1 + kSettleMargin));
}

// D up to which a sub-position with log-intensity at least `minLog` has
// 255 (1 - e^(-E/50)) above 254.5 + kSettleMargin: 0 where no D is.
double LitDistance2(long double minLog) {
  const long double eCut = 50 * std::log(255 / (0.5L - kSettleMargin));
  return HeldToDouble(DistanceForIlluminance(minLog, eCut) * (1 - kSettleMargin));
}

// The first of 0..last whose `test` holds, or last + 1: `test` must hold
// from some point on.
template <class Test>
int FirstWhere(int last, Test test) {
  int lo = 0, hi = last + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (test(mid)) hi = mid; else lo = mid + 1;
  }
  return lo;
}

}  // namespace

// In double precision: the only sums whose quotient lies near a half are
// 100 and 2500, where it is exactly 2.5 and 0.5 in any precision.
int PreviewSubSampleReach(int i, int j) {
  const long long m = static_cast<long long>(i) * i + static_cast<long long>(j) * j + 9;
  if (m >= kSingleSampleFrom + 9) return 0;
  return static_cast<int>(std::nearbyint(25.0 / std::sqrt(static_cast<double>(m))));
}

void PreviewGreysOfFastSums(const double* sums, int count, double tolerance, int* greys) {
  const __m128d top = _mm_set1_pd(255.0), half = _mm_set1_pd(0.5), sign = _mm_set1_pd(-0.0);
  const __m128d limit = _mm_set1_pd(tolerance);
  int k = 0;
  for (; k + 2 <= count; k += 2) {
    const __m128d s = _mm_loadu_pd(sums + k);
    const __m128d held = _mm_max_pd(_mm_min_pd(s, top), _mm_setzero_pd());  // NaN to 255
    const __m128i whole = _mm_cvttpd_epi32(held);
    const __m128d fraction = _mm_sub_pd(held, _mm_cvtepi32_pd(whole));
    const __m128d near = _mm_or_pd(_mm_cmple_pd(_mm_andnot_pd(sign, _mm_sub_pd(fraction, half)), limit),
                                   _mm_cmpunord_pd(s, s));
    const __m128d up = _mm_cmpgt_pd(fraction, half);
    // The 64-bit masks' low words as two 32-bit lanes; a mask is -1.
    const __m128i nearLanes = _mm_shuffle_epi32(_mm_castpd_si128(near), 0x08);
    const __m128i upLanes = _mm_shuffle_epi32(_mm_castpd_si128(up), 0x08);
    const __m128i grey = _mm_or_si128(_mm_sub_epi32(whole, upLanes), nearLanes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(greys + k), grey);
  }
  for (; k < count; ++k) greys[k] = PreviewGreyOfFastSum(sums[k], tolerance);
}

int PreviewLineOfShares(const double* shares, int count, double tolerance, std::uint8_t* line) {
  const __m128d scale = _mm_set1_pd(255.0), top = _mm_set1_pd(255.0), half = _mm_set1_pd(0.5);
  const __m128d sign = _mm_set1_pd(-0.0), limit = _mm_set1_pd(tolerance);
  int precise = 0, k = 0;
  for (; k + 2 <= count; k += 2) {
    const __m128d s = _mm_mul_pd(_mm_loadu_pd(shares + k), scale);
    const __m128d held = _mm_max_pd(_mm_min_pd(s, top), _mm_setzero_pd());  // NaN to 255
    const __m128i whole = _mm_cvttpd_epi32(held);
    const __m128d fraction = _mm_sub_pd(held, _mm_cvtepi32_pd(whole));
    const __m128d near = _mm_or_pd(_mm_cmple_pd(_mm_andnot_pd(sign, _mm_sub_pd(fraction, half)), limit),
                                   _mm_cmpunord_pd(s, s));
    const __m128i upLanes = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpgt_pd(fraction, half)), 0x08);
    const __m128i nearLanes = _mm_shuffle_epi32(_mm_castpd_si128(near), 0x08);
    const __m128i grey = _mm_or_si128(_mm_sub_epi32(whole, upLanes), nearLanes);
    const int pair = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(grey, grey), _mm_setzero_si128()));
    line[k] = static_cast<std::uint8_t>(pair);
    line[k + 1] = static_cast<std::uint8_t>(pair >> 8);
    const int flagged = _mm_movemask_pd(near);  // no popcnt in the baseline instruction set
    precise += (flagged & 1) + (flagged >> 1);
  }
  for (; k < count; ++k) {
    const int grey = PreviewGreyOfFastSum(shares[k] * 255, tolerance);
    line[k] = static_cast<std::uint8_t>(grey);
    precise += grey < 0;
  }
  return precise;
}

std::span<const PreviewKernel> PreviewKernels() { return kKernels; }

const PreviewKernel& BestPreviewKernel() {
  for (const PreviewKernel& kernel : kKernels)
    if (kernel.supported()) return kernel;
  return kKernels[std::size(kKernels) - 1];
}

PreviewEvaluator::PreviewEvaluator(const Curve& curve, std::int32_t brightness, std::int32_t awayFromWall,
                                   const PreviewKernel& kernel)
    : kernel_(kernel.evaluate), putGreys_(kernel.putGreys), greysOfSums_(kernel.greysOfSums) {
  const std::int32_t b = std::clamp(brightness, kViewParamMin, kViewParamMax);
  const std::int32_t w = std::clamp(awayFromWall, kViewParamMin, kViewParamMax);
  d_ = static_cast<double>(std::exp(static_cast<long double>(w) / 5) / 10);
  for (int k = 0; k < kCurveSamples; ++k)
    values_[k] = static_cast<double>(ReadableEntry(curve[k]) + static_cast<long double>(b) / 2);

  // Reading the table at 90 degrees gives -10; padding repeats it.
  std::fill(std::begin(table_.lead), std::end(table_.lead), -10.0);
  std::fill(std::begin(table_.slope), std::end(table_.slope), 0.0);
  std::fill(std::begin(table_.flagLow), std::end(table_.flagLow), std::numeric_limits<double>::infinity());
  std::fill(std::begin(table_.flagHigh), std::end(table_.flagHigh), -std::numeric_limits<double>::infinity());
  std::fill(std::begin(table_.flagBelow), std::end(table_.flagBelow), -1.0);
  std::fill(std::begin(table_.flagAbove), std::end(table_.flagAbove), 2.0);
  double maxLog = -10.0;
  for (int k = 0; k < kCurveSamples; ++k) maxLog = std::max(maxLog, values_[k]);
  const double minLog = *std::min_element(values_.begin(), values_.end());
  bool finiteSteps = true;
  for (int k = 0; k + 1 < kCurveSamples; ++k) {
    table_.lead[k] = values_[k];
    table_.slope[k] = values_[k + 1] - values_[k];
    finiteSteps = finiteSteps && std::isfinite(table_.slope[k]);
  }
  usesKernel_ = finiteSteps;

  // The log-intensities, whatever the distance, for which a share is 0 or 1
  // to within 1e-20: E / 50 at most 1e-20 at the nearest sub-position (D = d)
  // or at least 60 at the farthest.
  const double darkLog = std::log(50.0) + std::log(1e-20) + 1.5 * std::log(d_);
  const double litLog = std::log(50.0 * 60.0) + 1.5 * std::log(kFarthestSpread2 + d_);
  // Entries of ordinary size set the tolerance; each extreme one flags the
  // log-intensities read through it that lie between those two, widened by
  // its own error bound, and the neighbouring entries flag the angles that
  // lie so close to it that the precise evaluation may read it instead.
  double leadMax = 10.0, slopeMax = 0.0;
  for (int k = 0; k + 1 < kCurveSamples; ++k) {
    const double lead = std::abs(table_.lead[k]);
    const double slope = std::abs(table_.slope[k]);
    if (lead <= kKernelLimit && slope <= kKernelLimit && std::abs(values_[k + 1]) <= kKernelLimit) {
      leadMax = std::max(leadMax, lead);
      slopeMax = std::max(slopeMax, slope);
      continue;
    }
    const double error = 1e-11 * slope + 5e-14 * (lead + std::abs(values_[k + 1]) + slope) + 1e-4;
    table_.flagLow[k] = darkLog - error;
    table_.flagHigh[k] = litLog + error;
    if (k > 0) table_.flagAbove[k - 1] = 1 - kAngleSlack;
    // Entry 90 is read only at exactly 90 degrees, on either way.
    if (k + 2 < kCurveSamples) table_.flagBelow[k + 1] = kAngleSlack;
    table_.flagged = true;
  }
  // Error bound of a fast sum against the precise one, with a safety factor
  // of about 100 over the worst case: the angle may differ by 1e-13 degrees
  // (weighted by the steepest step), the log-intensity by a few units in the
  // last place of its magnitude, the rest by some 20 units in the last
  // place, and the running sum of up to 289 terms by one unit each. The
  // sub-positions that read extreme entries unflagged add at most 1e-20
  // each.
  tolerance_ = 2e-9 + 255 * (1e-11 * slopeMax + 5e-14 * (leadMax + slopeMax) + 2e-13);

  darkDistance2Below_ = DarkDistance2(static_cast<long double>(maxLog) + 1e-9L * (1 + std::abs(maxLog)));
  darkDistance2Above_ = DarkDistance2(-10.0L + 1e-9L);
  litDistance2_ = LitDistance2(static_cast<long double>(minLog) - 1e-9L * (1 + std::abs(minLog)));
  for (int k = 0; k < kCurveSamples; ++k) {
    const long double v = values_[k];
    darkRange_[0][k] = DarkDistance2(v + 1e-9L * (1 + std::abs(v)));
    litRange_[0][k] = LitDistance2(v - 1e-9L * (1 + std::abs(v)));
  }
  for (int level = 1; level < kRangeLevels; ++level) {
    const int half = 1 << (level - 1);
    for (int k = 0; k + 2 * half <= kCurveSamples; ++k) {
      darkRange_[level][k] = std::max(darkRange_[level - 1][k], darkRange_[level - 1][k + half]);
      litRange_[level][k] = std::min(litRange_[level - 1][k], litRange_[level - 1][k + half]);
    }
  }
  for (int u = 0; u + 1 < kCurveSamples; ++u) {
    const long double t = std::tan(static_cast<long double>(u) * kPi / 180);
    tan2_[u] = static_cast<double>(t * t);
  }

  for (int a = 0; a < kHalfWidth; ++a) {
    const double x = a / 10.0;
    columnH_[a] = x * x + d_;
    columnR_[a] = 1.0 / std::sqrt(columnH_[a]);
    const double xNear = std::max(a - 0.5, 0.0) / 10, xFar = (a + 0.5) / 10;
    nearH_[a] = xNear * xNear + d_;
    farH_[a] = xFar * xFar + d_;
  }
}

double PreviewEvaluator::PreciseSum(int x, int y) const {
  return PreciseSumAt(y - kPreviewSourceRow, x - kPreviewSourceColumn);
}

// Step by step: each line's arithmetic in extended precision, its result
// stored as a double.
double PreviewEvaluator::PreciseSumAt(int i, int j) const {
  const int c = PreviewSubSampleReach(i, j);
  const int n = 2 * c + 1;
  double sum = 0.0;
  for (int e = -c; e <= c; ++e) {
    for (int f = -c; f <= c; ++f) {
      const double x = (static_cast<long double>(f) / n + j) / 10;
      const double y = (static_cast<long double>(e) / n + i) / 10;
      const double h = static_cast<long double>(x) * x + d_;
      const double distance2 = static_cast<long double>(y) * y + h;
      double gamma = 90 - std::atan(static_cast<long double>(y) / std::sqrt(static_cast<long double>(h))) / kPi * 180;
      if (!(gamma >= 0)) gamma = 0;
      if (gamma > 90) gamma = 90;
      const int u = static_cast<int>(gamma);
      const double a = u == 90 ? -10.0 : values_[u];
      const double b = u + 1 > 90 ? -10.0 : values_[u + 1];
      const double intensity = std::exp(static_cast<long double>(a) +
                                        (static_cast<long double>(b) - a) * (static_cast<long double>(gamma) - u));
      const double illuminance =
          static_cast<long double>(intensity) / std::exp(1.5L * std::log(static_cast<long double>(distance2)));
      sum = static_cast<long double>(sum) +
            (1 - std::exp(-static_cast<long double>(illuminance) / 50)) / (n * n) * 255;
    }
  }
  return sum;
}

PreviewEvaluator::RowBounds PreviewEvaluator::BoundsOf(int i) const {
  RowBounds bounds;
  // Below the source every sub-position reads the curve; the bounds on D
  // grow with |j|.
  const double darkCut = i < 0 ? darkDistance2Above_ : darkDistance2Below_;
  bounds.darkFrom = FirstWhere(kHalfWidth - 1, [&](int a) { return NearestDistance2(i, a, d_) >= darkCut; });
  bounds.litTo = i < 1 ? 0 : FirstWhere(kHalfWidth - 1, [&](int a) {
    return !(FarthestDistance2(i, a, d_) <= litDistance2_);
  });
  bounds.litTo = std::min(bounds.litTo, bounds.darkFrom);
  const int rest = kSingleSampleFrom - i * i;
  bounds.singleFrom = rest <= 0 ? 0 : FirstWhere(kHalfWidth - 1, [&](int a) { return a * a >= rest; });
  bounds.singleFrom = std::clamp(bounds.singleFrom, bounds.litTo, bounds.darkFrom);
  return bounds;
}

inline void PreviewEvaluator::Settle(int from, int to, int grey) {
  std::fill(settled_.begin() + from, settled_.begin() + to, grey);
  if (runCount_ > 0 && runs_[runCount_ - 1].to == from && runs_[runCount_ - 1].grey == grey) {
    runs_[runCount_ - 1].to = to;
  } else {
    runs_[runCount_++] = {from, to, grey};
  }
}

void PreviewEvaluator::SettleRow(int i, const RowBounds& bounds) {
  runCount_ = 0;
  if (i < 1) {
    Settle(bounds.litTo, bounds.darkFrom, kUnsettled);
    return;
  }
  // Below the source the angle of a sub-position grows with |X| and falls
  // with Y. Over a block of columns it lies between the angle at the column
  // edge nearer the source with the row edge farther away and the angle at
  // the block's opposite corner; the degrees found for the two walk up along
  // the row. A degree more on either side covers the rounding of the test.
  // The bounds of the entries those degrees read then hold for each pixel
  // of the block. The squared distances D nearest to and farthest from the
  // source over a pixel's sub-positions grow with |j|.
  const double yNear = (i - 0.5) / 10, yFar = (i + 0.5) / 10;
  const double yNear2 = yNear * yNear, yFar2 = yFar * yFar;
  constexpr int kLastDegree = kCurveSamples - 2;  // 89: entries 89 and 90 interpolate up to 90
  int low = 0, high = 0;
  for (int from = bounds.litTo; from < bounds.darkFrom; from += kSettleBlock) {
    const int to = std::min(from + kSettleBlock, bounds.darkFrom);
    const double hNear = nearH_[from], hFar = farH_[to - 1];
    while (low < kLastDegree && hNear >= yFar2 * tan2_[low + 1]) ++low;
    while (high < kLastDegree && hFar >= yNear2 * tan2_[high + 1]) ++high;
    const int first = std::max(low - 1, 0), last = std::min(high + 2, kCurveSamples - 1);
    const int level = std::bit_width(static_cast<unsigned>(last - first + 1)) - 1;
    const int second = last - (1 << level) + 1;
    const double dark = std::max(darkRange_[level][first], darkRange_[level][second]);
    const double lit = std::min(litRange_[level][first], litRange_[level][second]);
    if (yNear2 + nearH_[from] >= dark) {
      Settle(from, to, 0);
    } else if (yFar2 + farH_[to - 1] <= lit) {
      Settle(from, to, 255);
    } else if (yNear2 + nearH_[to - 1] < dark && yFar2 + farH_[from] > lit) {
      Settle(from, to, kUnsettled);
    } else {
      for (int a = from; a < to; ++a)
        Settle(a, a + 1, yNear2 + nearH_[a] >= dark ? 0 : yFar2 + farH_[a] <= lit ? 255 : kUnsettled);
    }
  }
}

void PreviewEvaluator::KernelHalfRow(int i, const RowBounds& bounds) {
  // Open pixels with one sub-position, at the centre of the pixel: each run
  // read straight from the columns' tables with the row's height.
  for (int k = 0; k < runCount_; ++k) {
    const Run& run = runs_[k];
    const int from = std::max(run.from, bounds.singleFrom);
    if (run.grey != kUnsettled || from >= run.to) continue;
    kernel_(table_, {nullptr, columnH_.data() + from, columnR_.data() + from, run.to - from, i / 10.0},
            half_.data() + from);
    for (int a = from; a < run.to; ++a) half_[a] *= 255;
  }

  // Open pixels with several: all their sub-positions in one batch.
  const auto forEachOpenMulti = [&](auto&& visit) {
    for (int k = 0; k < runCount_; ++k) {
      const Run& run = runs_[k];
      if (run.grey != kUnsettled) continue;
      for (int a = run.from, to = std::min(run.to, bounds.singleFrom); a < to; ++a) visit(a);
    }
  };
  std::size_t total = 0;
  forEachOpenMulti([&](int a) {
    const int n = 2 * (reach_[a] = PreviewSubSampleReach(i, a)) + 1;
    total += static_cast<std::size_t>(n * n);
  });
  if (total == 0) return;
  if (subY_.size() < total) {
    subY_.resize(total);
    subH_.resize(total);
    subR_.resize(total);
    subOut_.resize(total);
  }
  std::size_t k = 0;
  forEachOpenMulti([&](int a) {
    const int c = reach_[a];
    const int n = 2 * c + 1;
    const double cells = 10.0 * n;
    double h[kPreviewMaxSubSamplesAcross], r[kPreviewMaxSubSamplesAcross];
    for (int f = -c; f <= c; ++f) {
      const double x = (f + a * n) / cells;
      h[f + c] = x * x + d_;
      r[f + c] = 1.0 / std::sqrt(h[f + c]);
    }
    for (int e = -c; e <= c; ++e, k += static_cast<std::size_t>(n)) {
      std::fill_n(subY_.begin() + static_cast<std::ptrdiff_t>(k), n, (e + i * n) / cells);
      std::copy_n(h, n, subH_.begin() + static_cast<std::ptrdiff_t>(k));
      std::copy_n(r, n, subR_.begin() + static_cast<std::ptrdiff_t>(k));
    }
  });
  kernel_(table_, {subY_.data(), subH_.data(), subR_.data(), static_cast<int>(total)}, subOut_.data());
  const double* out = subOut_.data();
  forEachOpenMulti([&](int a) {
    const int n = 2 * reach_[a] + 1;
    double sum = 0.0;
    for (int q = 0; q < n * n; ++q) sum += out[q];
    out += n * n;
    half_[a] = sum * (255.0 / (n * n));
  });
}

inline int PreviewEvaluator::GreyOfFastSum(double sum) const { return PreviewGreyOfFastSum(sum, tolerance_); }

namespace {

// The grey value of a sum: held at 255 (a NaN, which no finite input
// produces, counts as full), then rounded, a half going to the even value.
std::uint8_t GreyOf(double sum) {
  if (!(sum <= 255.0)) sum = 255.0;
  if (!(sum >= 0.0)) sum = 0.0;
  return static_cast<std::uint8_t>(std::nearbyint(sum));
}

}  // namespace

void PreviewEvaluator::FastSums(int y, double* sums) {
  if (!usesKernel_) throw std::logic_error("this curve takes the precise evaluation only");
  const int i = y - kPreviewSourceRow;
  const RowBounds bounds = BoundsOf(i);
  SettleRow(i, bounds);
  KernelHalfRow(i, bounds);
  for (int x = 0; x < kPreviewWidth; ++x) {
    const int a = std::abs(x - kPreviewSourceColumn);
    if (a < bounds.litTo || a >= bounds.darkFrom || settled_[a] != kUnsettled) {
      sums[x] = std::nan("");
    } else {
      sums[x] = std::isnan(half_[a]) ? std::numeric_limits<double>::infinity() : half_[a];
    }
  }
}

void PreviewEvaluator::RenderRow(int y, std::uint8_t* bgr) {
  const int i = y - kPreviewSourceRow;
  const RowBounds bounds = BoundsOf(i);
  SettleRow(i, bounds);
  // Columns 200 + a (a = 0..199) and 200 - a (a = 1..200): runs of settled
  // pixels at once, the open ones from the grey values of their fast sums,
  // written to both sides; kPrecise where each side takes its own precise
  // evaluation (with several sub-positions each side sums in its own order;
  // with one, columns 200 - a and 200 + a are the same computation).
  // Into a line of grey values first, then spread to the row's pixels at
  // once.
  if (usesKernel_) KernelHalfRow(i, bounds);
  std::array<std::uint8_t, kPreviewWidth> line;
  std::uint8_t* const greyLine = line.data();
  const auto fill = [greyLine](int from, int to, int grey) {
    const int right = std::min(to, kPreviewWidth - kPreviewSourceColumn);
    if (from < right)
      std::memset(greyLine + (kPreviewSourceColumn + from), grey, static_cast<std::size_t>(right - from));
    const int left = std::max(from, 1);
    if (left < to) std::memset(greyLine + (kPreviewSourceColumn - to + 1), grey, static_cast<std::size_t>(to - left));
  };
  const auto put = [greyLine](int j, int grey) { greyLine[kPreviewSourceColumn + j] = static_cast<std::uint8_t>(grey); };
  fill(0, bounds.litTo, 255);
  fill(bounds.darkFrom, kHalfWidth, 0);
  int* greys = greys_.data();
  for (int k = 0; k < runCount_; ++k) {
    const Run& run = runs_[k];
    if (run.grey != kUnsettled) {
      fill(run.from, run.to, run.grey);
      continue;
    }
    if (usesKernel_) {
      greysOfSums_(half_.data() + run.from, run.to - run.from, tolerance_, greys + run.from);
    } else {
      for (int a = run.from; a < run.to; ++a) {
        greys[a] = a >= bounds.singleFrom ? GreyOf(PreciseSumAt(i, a)) : kPrecise;
        preciseEvaluations_ += a >= bounds.singleFrom;
      }
    }
    for (int a = run.from; a < run.to; ++a) {
      const int grey = greys[a];
      const bool right = a < kPreviewWidth - kPreviewSourceColumn, left = a > 0;
      if (grey != kPrecise) {
        if (right) put(a, grey);
        if (left) put(-a, grey);
        continue;
      }
      if (right) put(a, GreyOf(PreciseSumAt(i, a)));
      if (left) put(-a, GreyOf(PreciseSumAt(i, -a)));
      preciseEvaluations_ += right + left;
    }
  }
  putGreys_(greyLine, kPreviewWidth, bgr);
}
