#pragma once
// The vector exp and arctan of the preview kernels (1.0-ULP), from SLEEF's
// build for the GNU vector function ABI (libsleefgnuabi). Its functions are
// the very code of libsleef's Sleef_expd4_u10avx2 and the rest (the same
// instructions, the same results), in a library with under a third of the
// symbols and some forty relocations where libsleef has over a thousand:
// loading libsleef alone made its 256 kB of symbol tables resident before
// the window's first frame.
//
// Declared under names of this program's own, each bound to the ABI's name
// of the function; only the widths that the including file's instruction set
// allows are declared.

#include <immintrin.h>

extern "C" {
__m128d VectorAtan2(__m128d) __asm__("_ZGVbN2v_atan");
__m128d VectorExp2(__m128d) __asm__("_ZGVbN2v_exp");
#if defined(__AVX2__)
__m256d VectorAtan4(__m256d) __asm__("_ZGVdN4v_atan");
__m256d VectorExp4(__m256d) __asm__("_ZGVdN4v_exp");
#endif
#if defined(__AVX512F__)
__m512d VectorAtan8(__m512d) __asm__("_ZGVeN8v_atan");
__m512d VectorExp8(__m512d) __asm__("_ZGVeN8v_exp");
#endif
}
