// The preview kernels (the curve's and the whole distribution's) for
// AVX-512F: eight lanes. Built with -mavx512f
// (CMakeLists.txt); called only where the processor has it.

#include "render/VectorMath.h"

#include "render/WholePreviewKernelBody.h"

namespace {

// The masked forms (all lanes, zero as the source) stand for the plain ones,
// whose GCC 12 header versions trip -Wmaybe-uninitialized.
struct Avx512 {
  using V = __m512d;
  using Index = __m256i;
  static constexpr int kLanes = 8;
  static constexpr __mmask8 kAll = 0xFF;
  static V Splat(double v) { return _mm512_set1_pd(v); }
  static V Load(const double* p) { return _mm512_loadu_pd(p); }
  static void Store(double* p, V v) { _mm512_storeu_pd(p, v); }
  static V Min(V a, V b) { return _mm512_mask_min_pd(_mm512_setzero_pd(), kAll, a, b); }
  static V Max(V a, V b) { return _mm512_mask_max_pd(_mm512_setzero_pd(), kAll, a, b); }
  static V Sqrt(V v) { return _mm512_mask_sqrt_pd(_mm512_setzero_pd(), kAll, v); }
  static Index Truncate(V v) { return _mm512_mask_cvttpd_epi32(_mm256_setzero_si256(), kAll, v); }
  static V ToDouble(Index whole) { return _mm512_mask_cvtepi32_pd(_mm512_setzero_pd(), kAll, whole); }
  static V Gather(const double* table, Index whole) {
    return _mm512_mask_i32gather_pd(_mm512_setzero_pd(), kAll, whole, table, 8);
  }
  static V Atan(V v) { return VectorAtan8(v); }
  static V Exp(V v) { return VectorExp8(v); }
  // `v`, but NaN in the lanes where low <= x <= high.
  static V NanWhereWithin(V v, V x, V low, V high) {
    const __mmask8 within = _mm512_mask_cmp_pd_mask(kAll, x, low, _CMP_GE_OQ) &
                            _mm512_mask_cmp_pd_mask(kAll, x, high, _CMP_LE_OQ);
    return _mm512_mask_mov_pd(v, within, _mm512_set1_pd(__builtin_nan("")));
  }
  // `v`, but NaN in the lanes where x < low or x > high.
  static V NanWhereOutside(V v, V x, V low, V high) {
    const __mmask8 outside = _mm512_mask_cmp_pd_mask(kAll, x, low, _CMP_LT_OQ) |
                             _mm512_mask_cmp_pd_mask(kAll, x, high, _CMP_GT_OQ);
    return _mm512_mask_mov_pd(v, outside, _mm512_set1_pd(__builtin_nan("")));
  }
  static V OneWhereAtLeast(V x, V bound) {
    return _mm512_maskz_mov_pd(_mm512_mask_cmp_pd_mask(kAll, x, bound, _CMP_GE_OQ), _mm512_set1_pd(1.0));
  }
  static V ZeroOutside(V v, V x, V low, V high) {
    const __mmask8 within = _mm512_mask_cmp_pd_mask(kAll, x, low, _CMP_GE_OQ) &
                            _mm512_mask_cmp_pd_mask(kAll, x, high, _CMP_LE_OQ);
    return _mm512_maskz_mov_pd(within, v);
  }
  static V NanWhereNear(V v, V x, V at, V slack) {
    const V distance = _mm512_abs_pd(_mm512_sub_pd(x, at));
    const __mmask8 near = _mm512_mask_cmp_pd_mask(kAll, distance, slack, _CMP_LT_OQ) &
                          _mm512_mask_cmp_pd_mask(kAll, distance, _mm512_setzero_pd(), _CMP_GT_OQ);
    return _mm512_mask_mov_pd(v, near, _mm512_set1_pd(__builtin_nan("")));
  }
};

}  // namespace

void EvaluatePreviewBatchAvx512(const PreviewAngleTable& table, const PreviewBatch& batch, double* out) {
  preview_kernel::EvaluateBatch<Avx512>(table, batch, out);
}

void EvaluateWholePreviewBatchAvx512(const WholePreviewTable& table, const WholePreviewBatch& batch,
                                     double* out) {
  preview_kernel::EvaluateWholeBatch<Avx512>(table, batch, out);
}
