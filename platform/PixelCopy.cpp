#include "platform/PixelCopy.h"

#include <immintrin.h>

#include <cstring>

namespace {

// Four pixels at a time from three little-endian words, then one at a time.
void CopyBgrToXrgbPlain(const std::uint8_t* from, std::uint32_t* to, int count) {
  int k = 0;
  for (; k + 4 <= count; k += 4, from += 12) {
    std::uint32_t w[3];
    std::memcpy(w, from, 12);
    to[k] = 0xFF000000u | (w[0] & 0xFFFFFFu);
    to[k + 1] = 0xFF000000u | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
    to[k + 2] = 0xFF000000u | (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
    to[k + 3] = 0xFF000000u | (w[2] >> 8);
  }
  for (; k < count; ++k, from += 3)
    to[k] = 0xFF000000u | from[0] | (static_cast<std::uint32_t>(from[1]) << 8) |
            (static_cast<std::uint32_t>(from[2]) << 16);
}

// Eight pixels at a time, each group of four spread from 16 loaded bytes by
// one byte shuffle (its last four bytes belong to the next group): a load
// stays inside the pixels while six more follow the group's first. The
// rest as above.
__attribute__((target("avx2"))) void CopyBgrToXrgbAvx2(const std::uint8_t* from, std::uint32_t* to, int count) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int k = 0;
  for (; k + 10 <= count; k += 8) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * k));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * k + 12));
    const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k), _mm256_or_si256(_mm256_shuffle_epi8(both, spread), opaque));
  }
  CopyBgrToXrgbPlain(from + 3 * k, to + k, count - k);
}

using CopyFunction = void (*)(const std::uint8_t*, std::uint32_t*, int);

CopyFunction BestCopy() {
  return __builtin_cpu_supports("avx2") ? CopyBgrToXrgbAvx2 : CopyBgrToXrgbPlain;
}

}  // namespace

void CopyBgrToXrgb(const std::uint8_t* from, std::uint32_t* to, int count) {
  static const CopyFunction copy = BestCopy();
  copy(from, to, count);
}
