// The preview kernels (the curve's and the whole distribution's) for
// AVX2 with FMA: four lanes. Built with -mavx2 -mfma
// (CMakeLists.txt); called only where the processor has both.

#include "render/VectorMath.h"

#include "render/WholePreviewKernelBody.h"

namespace {

struct Avx2 {
  using V = __m256d;
  using Index = __m128i;
  static constexpr int kLanes = 4;
  static V Splat(double v) { return _mm256_set1_pd(v); }
  static V Load(const double* p) { return _mm256_loadu_pd(p); }
  static void Store(double* p, V v) { _mm256_storeu_pd(p, v); }
  static V Min(V a, V b) { return _mm256_min_pd(a, b); }
  static V Max(V a, V b) { return _mm256_max_pd(a, b); }
  static V Sqrt(V v) { return _mm256_sqrt_pd(v); }
  static Index Truncate(V v) { return _mm256_cvttpd_epi32(v); }
  static V ToDouble(Index whole) { return _mm256_cvtepi32_pd(whole); }
  static V Gather(const double* table, Index whole) {
    const V all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    return _mm256_mask_i32gather_pd(_mm256_setzero_pd(), table, whole, all, 8);
  }
  static V Atan(V v) { return VectorAtan4(v); }
  static V Exp(V v) { return VectorExp4(v); }
  // `v`, but NaN (all bits set) in the lanes where low <= x <= high.
  static V NanWhereWithin(V v, V x, V low, V high) {
    return _mm256_or_pd(v, _mm256_and_pd(_mm256_cmp_pd(x, low, _CMP_GE_OQ), _mm256_cmp_pd(x, high, _CMP_LE_OQ)));
  }
  // `v`, but NaN (all bits set) in the lanes where x < low or x > high.
  static V NanWhereOutside(V v, V x, V low, V high) {
    return _mm256_or_pd(v, _mm256_or_pd(_mm256_cmp_pd(x, low, _CMP_LT_OQ), _mm256_cmp_pd(x, high, _CMP_GT_OQ)));
  }
  static V OneWhereAtLeast(V x, V bound) {
    return _mm256_and_pd(_mm256_cmp_pd(x, bound, _CMP_GE_OQ), _mm256_set1_pd(1.0));
  }
  static V ZeroOutside(V v, V x, V low, V high) {
    return _mm256_and_pd(v, _mm256_and_pd(_mm256_cmp_pd(x, low, _CMP_GE_OQ), _mm256_cmp_pd(x, high, _CMP_LE_OQ)));
  }
  static V NanWhereNear(V v, V x, V at, V slack) {
    const V distance = _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(x, at));
    return _mm256_or_pd(v, _mm256_and_pd(_mm256_cmp_pd(distance, slack, _CMP_LT_OQ),
                                         _mm256_cmp_pd(distance, _mm256_setzero_pd(), _CMP_GT_OQ)));
  }
};

}  // namespace

void EvaluatePreviewBatchAvx2(const PreviewAngleTable& table, const PreviewBatch& batch, double* out) {
  preview_kernel::EvaluateBatch<Avx2>(table, batch, out);
}

void EvaluateWholePreviewBatchAvx2(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out) {
  preview_kernel::EvaluateWholeBatch<Avx2>(table, batch, out);
}
