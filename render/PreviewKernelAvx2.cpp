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

// The grey values of four sums, as 32-bit lanes, -1 in those whose sums
// lie within `limit` of a boundary or are NaN; `near` gets those lanes.
__m128i GreysOfSums(__m256d s, __m256d limit, int& near) {
  const __m256d top = _mm256_set1_pd(255.0), half = _mm256_set1_pd(0.5);
  const __m256d held = _mm256_max_pd(_mm256_min_pd(s, top), _mm256_setzero_pd());  // NaN to 255
  const __m128i whole = _mm256_cvttpd_epi32(held);
  const __m256d fraction = _mm256_sub_pd(held, _mm256_cvtepi32_pd(whole));
  const __m256d off = _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(fraction, half));
  const __m256d nearLanes = _mm256_or_pd(_mm256_cmp_pd(off, limit, _CMP_LE_OQ), _mm256_cmp_pd(s, s, _CMP_UNORD_Q));
  near = _mm256_movemask_pd(nearLanes);
  // The low halves of the 64-bit lanes' masks, side by side.
  const __m256i pick = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  const __m128i up =
      _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(_mm256_cmp_pd(fraction, half, _CMP_GT_OQ)), pick));
  const __m128i nearWords = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(nearLanes), pick));
  return _mm_or_si128(_mm_sub_epi32(whole, up), nearWords);
}

// The same of the sums 255 shares[k].
__m128i GreysOf(__m256d shares, __m256d limit, int& near) {
  return GreysOfSums(_mm256_mul_pd(shares, _mm256_set1_pd(255.0)), limit, near);
}

// Eight greys from eight shares, as bytes in the low half.
__m128i EightGreys(const double* shares, __m256d limit, int& near) {
  int low = 0, high = 0;
  const __m128i first = GreysOf(_mm256_loadu_pd(shares), limit, low);
  const __m128i second = GreysOf(_mm256_loadu_pd(shares + 4), limit, high);
  near = low | high << 4;
  const __m128i words = _mm_packs_epi32(first, second);
  return _mm_packus_epi16(words, words);
}

}  // namespace

int PreviewLineOfSharesAvx2(const double* shares, int count, double tolerance, unsigned char* line) {
  const __m256d limit = _mm256_set1_pd(tolerance);
  int precise = 0, k = 0;
  for (; k + 8 <= count; k += 8) {
    int near = 0;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(line + k), EightGreys(shares + k, limit, near));
    precise += __builtin_popcount(static_cast<unsigned>(near));
  }
  if (k < count) {
    // The rest through a vector padded with zeros, of which only the
    // pixels' own lanes are kept.
    alignas(32) double rest[8] = {};
    alignas(16) unsigned char greys[16];
    for (int q = 0; k + q < count; ++q) rest[q] = shares[k + q];
    int near = 0;
    _mm_store_si128(reinterpret_cast<__m128i*>(greys), EightGreys(rest, limit, near));
    for (int q = 0; k + q < count; ++q) line[k + q] = greys[q];
    precise += __builtin_popcount(static_cast<unsigned>(near) & ((1u << (count - k)) - 1));
  }
  return precise;
}

void PreviewGreysOfFastSumsAvx2(const double* sums, int count, double tolerance, int* greys) {
  const __m256d limit = _mm256_set1_pd(tolerance);
  int k = 0, near = 0;
  for (; k + 4 <= count; k += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(greys + k), GreysOfSums(_mm256_loadu_pd(sums + k), limit, near));
  if (k < count) {
    alignas(32) double rest[4] = {};
    alignas(16) int restGreys[4];
    for (int q = 0; k + q < count; ++q) rest[q] = sums[k + q];
    _mm_store_si128(reinterpret_cast<__m128i*>(restGreys), GreysOfSums(_mm256_load_pd(rest), limit, near));
    for (int q = 0; k + q < count; ++q) greys[k + q] = restGreys[q];
  }
}

void PutPreviewGreysAvx2(const unsigned char* greys, int count, unsigned char* bgr) {
  // Byte b of the 48 written takes grey b / 3.
  const __m128i first = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
  const __m128i second = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
  const __m128i third = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
  int k = 0;
  for (; k + 16 <= count; k += 16) {
    const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(greys + k));
    __m128i* out = reinterpret_cast<__m128i*>(bgr + 3 * k);
    _mm_storeu_si128(out, _mm_shuffle_epi8(g, first));
    _mm_storeu_si128(out + 1, _mm_shuffle_epi8(g, second));
    _mm_storeu_si128(out + 2, _mm_shuffle_epi8(g, third));
  }
  for (; k < count; ++k) bgr[3 * k] = bgr[3 * k + 1] = bgr[3 * k + 2] = greys[k];
}

void EvaluatePreviewBatchAvx2(const PreviewAngleTable& table, const PreviewBatch& batch, double* out) {
  preview_kernel::EvaluateBatch<Avx2>(table, batch, out);
}

void EvaluateWholePreviewBatchAvx2(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out) {
  preview_kernel::EvaluateWholeBatch<Avx2>(table, batch, out);
}
