// The preview kernels (the curve's and the whole distribution's) for SSE2,
// which every x86-64 processor has: two lanes.

#include "render/VectorMath.h"

#include "render/WholePreviewKernelBody.h"

namespace {

struct Sse2 {
  using V = __m128d;
  using Index = __m128i;
  static constexpr int kLanes = 2;
  static V Splat(double v) { return _mm_set1_pd(v); }
  static V Load(const double* p) { return _mm_loadu_pd(p); }
  static void Store(double* p, V v) { _mm_storeu_pd(p, v); }
  static V Min(V a, V b) { return _mm_min_pd(a, b); }
  static V Max(V a, V b) { return _mm_max_pd(a, b); }
  static V Sqrt(V v) { return _mm_sqrt_pd(v); }
  static Index Truncate(V v) { return _mm_cvttpd_epi32(v); }
  static V ToDouble(Index whole) { return _mm_cvtepi32_pd(whole); }
  static V Gather(const double* table, Index whole) {
    const int low = _mm_cvtsi128_si32(whole);
    const int high = _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1));
    return _mm_set_pd(table[high], table[low]);
  }
  static V Atan(V v) { return VectorAtan2(v); }
  static V Exp(V v) { return VectorExp2(v); }
  // `v`, but NaN (all bits set) in the lanes where low <= x <= high.
  static V NanWhereWithin(V v, V x, V low, V high) {
    return _mm_or_pd(v, _mm_and_pd(_mm_cmpge_pd(x, low), _mm_cmple_pd(x, high)));
  }
  // `v`, but NaN (all bits set) in the lanes where x < low or x > high.
  static V NanWhereOutside(V v, V x, V low, V high) {
    return _mm_or_pd(v, _mm_or_pd(_mm_cmplt_pd(x, low), _mm_cmpgt_pd(x, high)));
  }
  static V OneWhereAtLeast(V x, V bound) { return _mm_and_pd(_mm_cmpge_pd(x, bound), _mm_set1_pd(1.0)); }
  static V ZeroOutside(V v, V x, V low, V high) {
    return _mm_and_pd(v, _mm_and_pd(_mm_cmpge_pd(x, low), _mm_cmple_pd(x, high)));
  }
  static V NanWhereNear(V v, V x, V at, V slack) {
    const V distance = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(x, at));
    return _mm_or_pd(v, _mm_and_pd(_mm_cmplt_pd(distance, slack), _mm_cmpgt_pd(distance, _mm_setzero_pd())));
  }
};

}  // namespace

void EvaluatePreviewBatchSse2(const PreviewAngleTable& table, const PreviewBatch& batch, double* out) {
  preview_kernel::EvaluateBatch<Sse2>(table, batch, out);
}

void EvaluateWholePreviewBatchSse2(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out) {
  preview_kernel::EvaluateWholeBatch<Sse2>(table, batch, out);
}
