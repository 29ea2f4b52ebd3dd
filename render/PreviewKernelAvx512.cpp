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

// The grey values of eight sums 255 shares[k] (the lanes of `valid`, the
// others read as 0), as 32-bit lanes without the rounding up; `up` gets
// the lanes to round up, `near` those whose sums lie within `limit` of a
// boundary or are NaN.
__m256i WholeGreysOf(const double* shares, __mmask8 valid, __m512d limit, __mmask8& up, __mmask8& near) {
  constexpr __mmask8 kAll = 0xFF;
  const __m512d top = _mm512_set1_pd(255.0), half = _mm512_set1_pd(0.5);
  const __m512d s = _mm512_mask_mul_pd(_mm512_setzero_pd(), kAll, _mm512_maskz_loadu_pd(valid, shares), top);
  // NaN to 255
  const __m512d held = _mm512_mask_max_pd(_mm512_setzero_pd(), kAll, _mm512_mask_min_pd(_mm512_setzero_pd(), kAll, s, top),
                                          _mm512_setzero_pd());
  const __m256i whole = _mm512_mask_cvttpd_epi32(_mm256_setzero_si256(), kAll, held);
  const __m512d fraction =
      _mm512_mask_sub_pd(_mm512_setzero_pd(), kAll, held, _mm512_mask_cvtepi32_pd(_mm512_setzero_pd(), kAll, whole));
  const __m512d off = _mm512_abs_pd(_mm512_mask_sub_pd(_mm512_setzero_pd(), kAll, fraction, half));
  near = (_mm512_mask_cmp_pd_mask(kAll, off, limit, _CMP_LE_OQ) | _mm512_mask_cmp_pd_mask(kAll, s, s, _CMP_UNORD_Q)) &
         valid;
  up = _mm512_mask_cmp_pd_mask(kAll, fraction, half, _CMP_GT_OQ);
  return whole;
}

}  // namespace

void PreviewGreysOfFastSumsAvx512(const double* sums, int count, double tolerance, int* greys) {
  constexpr __mmask8 kAll = 0xFF;
  const __m512d top = _mm512_set1_pd(255.0), half = _mm512_set1_pd(0.5), limit = _mm512_set1_pd(tolerance);
  const __m512d none = _mm512_setzero_pd();
  for (int k = 0; k < count; k += 8) {
    const int left = count - k;
    const __mmask8 valid = static_cast<__mmask8>(left >= 8 ? 0xFFu : (1u << left) - 1);
    const __m512d s = _mm512_maskz_loadu_pd(valid, sums + k);
    const __m512d held = _mm512_mask_max_pd(none, kAll, _mm512_mask_min_pd(none, kAll, s, top), none);  // NaN to 255
    const __m512d whole = _mm512_mask_cvtepi32_pd(none, kAll, _mm512_mask_cvttpd_epi32(_mm256_setzero_si256(), kAll, held));
    const __m512d fraction = _mm512_mask_sub_pd(none, kAll, held, whole);
    const __m512d off = _mm512_abs_pd(_mm512_mask_sub_pd(none, kAll, fraction, half));
    const __mmask8 near =
        _mm512_mask_cmp_pd_mask(kAll, off, limit, _CMP_LE_OQ) | _mm512_mask_cmp_pd_mask(kAll, s, s, _CMP_UNORD_Q);
    const __mmask8 up = _mm512_mask_cmp_pd_mask(kAll, fraction, half, _CMP_GT_OQ);
    __m512d grey = _mm512_mask_add_pd(whole, up, whole, _mm512_set1_pd(1.0));
    grey = _mm512_mask_mov_pd(grey, near, _mm512_set1_pd(-1.0));
    const __m256i words = _mm512_mask_cvttpd_epi32(_mm256_setzero_si256(), kAll, grey);
    if (left >= 8) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(greys + k), words);
    } else {
      alignas(32) int rest[8];
      _mm256_store_si256(reinterpret_cast<__m256i*>(rest), words);
      for (int q = 0; q < left; ++q) greys[k + q] = rest[q];
    }
  }
}

int PreviewLineOfSharesAvx512(const double* shares, int count, double tolerance, unsigned char* line) {
  const __m512d limit = _mm512_set1_pd(tolerance);
  int precise = 0;
  for (int k = 0; k < count; k += 16) {
    const int left = count - k;
    const unsigned lanes = left >= 16 ? 0xFFFFu : (1u << left) - 1;
    __mmask8 up0 = 0, up1 = 0, near0 = 0, near1 = 0;
    const __m256i first = WholeGreysOf(shares + k, static_cast<__mmask8>(lanes), limit, up0, near0);
    const __m256i second = WholeGreysOf(left > 8 ? shares + k + 8 : shares + k, static_cast<__mmask8>(lanes >> 8), limit, up1, near1);
    const __mmask16 up = static_cast<__mmask16>(up0 | up1 << 8), near = static_cast<__mmask16>(near0 | near1 << 8);
    const __m512i none = _mm512_setzero_si512();
    __m512i greys =
        _mm512_mask_inserti64x4(none, 0xFF, _mm512_mask_inserti64x4(none, 0xFF, none, first, 0), second, 1);
    greys = _mm512_mask_add_epi32(greys, up, greys, _mm512_set1_epi32(1));
    greys = _mm512_mask_mov_epi32(greys, near, _mm512_set1_epi32(-1));
    const __m128i bytes = _mm512_mask_cvtepi32_epi8(_mm_setzero_si128(), 0xFFFF, greys);
    if (left >= 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(line + k), bytes);
    } else {
      alignas(16) unsigned char rest[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(rest), bytes);
      for (int q = 0; q < left; ++q) line[k + q] = rest[q];
    }
    precise += __builtin_popcount(static_cast<unsigned>(near));
  }
  return precise;
}

void EvaluatePreviewBatchAvx512(const PreviewAngleTable& table, const PreviewBatch& batch, double* out) {
  preview_kernel::EvaluateBatch<Avx512>(table, batch, out);
}

void EvaluateWholePreviewBatchAvx512(const WholePreviewTable& table, const WholePreviewBatch& batch,
                                     double* out) {
  preview_kernel::EvaluateWholeBatch<Avx512>(table, batch, out);
}
