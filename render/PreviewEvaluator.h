#pragma once
// The grey values of the wall preview, one image row at a time.
//
// Image pixel (x, y) has the offsets i = y - 50 and j = x - 200 from the
// pixel opposite the light source. Its grey value is the whole number
// nearest to its sum (a half going to the even neighbour), the sum held at
// 255: the mean over its (2c + 1)^2 sub-positions of 255 (1 - e^(-E/50)),
// E = I / D^1.5, evaluated step by step in extended precision with every
// stored quantity rounded to a double. That evaluation defines the image;
// PreciseSum gives it for one pixel.
//
// A row is computed faster, with the same result:
// - pixels that bounds on the intensity and the distance prove darker than
//   half a grey step are 0, and those proved brighter than 254.5 are 255,
//   without evaluation: first with the bounds of the whole curve, then with
//   those of the entries that the angles of the pixel can read;
// - columns 200 - j and 200 + j (j = 1..199) share one evaluation;
// - sub-positions go through a vector kernel in double precision, whose sum
//   lies within Tolerance() of the precise sum; a pixel whose fast sum lies
//   that close to a rounding boundary (k + 1/2) is evaluated precisely.
// Entries of the curve with magnitudes or steps beyond 1e6 (after
// infinities and NaN are read as below) would make that tolerance coarse,
// so they are left out of it: a sub-position that reads such an entry
// counts in the fast sum only where its share is 0 or 1 to within 1e-20
// whatever the rounding, and a pixel with any other such sub-position is
// evaluated precisely. A curve with a step between neighbouring entries
// too large for a double takes the precise evaluation for every pixel that
// the bounds do not settle.
//
// Curve entries are read as they stand, except that +-infinity is read as
// the largest finite double of its sign and NaN as +infinity (as the chart
// draws it): the limit of ever larger values, so that such a curve gives
// full brightness or darkness instead of undefined values.

#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "model/Curve.h"
#include "model/WindowLayout.h"
#include "render/PreviewKernel.h"
#include "render/WholePreviewKernel.h"

inline constexpr int kPreviewSourceColumn = 200;
inline constexpr int kPreviewSourceRow = 50;

// c of the pixel at offsets (i, j): the whole number nearest to
// 25 / sqrt(i^2 + j^2 + 9), a half going to the even neighbour; at most
// kPreviewMaxReach, which it is at i = j = 0.
int PreviewSubSampleReach(int i, int j);
inline constexpr int kPreviewMaxReach = 8;
// 25 / sqrt(9) = 8.33 rounds to 8: it lies below 8.5, as 25^2 < 8.5^2 * 9.
static_assert(25 * 25 * 4 < (2 * kPreviewMaxReach + 1) * (2 * kPreviewMaxReach + 1) * 9 &&
                  25 * 25 * 4 > (2 * kPreviewMaxReach - 1) * (2 * kPreviewMaxReach - 1) * 9,
              "the largest sub-sample reach, at the pixel opposite the source, is kPreviewMaxReach");
// Sub-positions across one pixel: n = 2c + 1 of them, at most this many.
inline constexpr int kPreviewMaxSubSamplesAcross = 2 * kPreviewMaxReach + 1;

// The grey value of a fast sum (held in 0..255, rounded), or -1 where the
// sum lies within `tolerance` of a rounding boundary k + 1/2 or is NaN.
// Without branches, so that a row of pixels goes through at the
// processor's pace whatever its sums.
inline int PreviewGreyOfFastSum(double sum, double tolerance) {
  const __m128d s = _mm_set_sd(sum);
  const __m128d held = _mm_max_sd(_mm_min_sd(s, _mm_set_sd(255.0)), _mm_setzero_pd());  // NaN to 255
  const int whole = _mm_cvttsd_si32(held);
  const double fraction = _mm_cvtsd_f64(held) - whole;
  const __m128d off = _mm_set_sd(fraction - 0.5);
  const __m128d distance = _mm_andnot_pd(_mm_set_sd(-0.0), off);
  const int near = _mm_movemask_pd(_mm_or_pd(_mm_cmple_sd(distance, _mm_set_sd(tolerance)), _mm_cmpunord_sd(s, s))) & 1;
  return (whole + (fraction > 0.5)) | -near;
}

// greys[k] = PreviewGreyOfFastSum(sums[k], tolerance) for k < count, two
// at a time.
void PreviewGreysOfFastSums(const double* sums, int count, double tolerance, int* greys);

// line[k] = the grey value of the fast sum 255 shares[k] for k < count
// (PreviewGreyOfFastSum), two at a time; where that is -1, line[k] holds
// a value to be replaced. Returns how many are.
int PreviewLineOfShares(const double* shares, int count, double tolerance, std::uint8_t* line);

// Writes `count` grey values as pixels of three equal bytes to `bgr`: each
// one's word of four bytes, its fourth overwritten by the next pixel, the
// last pixel byte by byte so that nothing past it is touched.
inline void PutPreviewGreys(const std::uint8_t* greys, int count, std::uint8_t* bgr) {
  for (int x = 0; x + 1 < count; ++x) {
    const std::uint32_t word = greys[x] * 0x010101u;
    std::memcpy(bgr + 3 * x, &word, 4);
  }
  if (count > 0) bgr[3 * count - 3] = bgr[3 * count - 2] = bgr[3 * count - 1] = greys[count - 1];
}

struct PreviewKernel {
  const char* name;
  bool (*supported)();  // whether this processor can run it
  PreviewKernelFunction evaluate;
  WholePreviewKernelFunction evaluateWhole;  // the same build for a whole distribution
  PreviewLineFunction lineOfShares;          // PreviewLineOfShares, built for the same
  PreviewPutFunction putGreys;               // PutPreviewGreys, for the same
  PreviewGreysFunction greysOfSums;          // PreviewGreysOfFastSums, for the same
};
// Every build of the kernel, widest vector unit first; the last (SSE2) runs
// on every x86-64 processor.
std::span<const PreviewKernel> PreviewKernels();
// The first kernel of PreviewKernels() that this processor runs.
const PreviewKernel& BestPreviewKernel();

class PreviewEvaluator {
 public:
  // `brightness` and `awayFromWall` lie in -50..50; values outside are taken
  // at the nearer bound.
  PreviewEvaluator(const Curve& curve, std::int32_t brightness, std::int32_t awayFromWall,
                   const PreviewKernel& kernel = BestPreviewKernel());

  // Writes the grey values of image row y (0..499) to `bgr`: 400 pixels of
  // three equal bytes.
  void RenderRow(int y, std::uint8_t* bgr);

  // The sum of pixel (x, y), before it is held at 255 and rounded.
  double PreciseSum(int x, int y) const;

  // The kernel's sums of image row y, 400 of them, with NaN for the pixels
  // that the bounds settle as 0 or 255 and +infinity for those that the
  // kernel leaves to the precise evaluation. Only when UsesKernel().
  void FastSums(int y, double* sums);
  // The most by which a fast sum may differ from the precise sum.
  double Tolerance() const { return tolerance_; }
  // False when every pixel takes the precise evaluation.
  bool UsesKernel() const { return usesKernel_; }
  // How many pixels RenderRow has evaluated precisely so far.
  int PreciseEvaluations() const { return preciseEvaluations_; }

 private:
  static constexpr int kHalfWidth = 201;  // |j| = 0..200

  // The columns |j| of a row by what they need: [0, litTo) are proved to be
  // 255, [darkFrom, 201) proved to be 0; between them [litTo, singleFrom)
  // have several sub-positions, [singleFrom, darkFrom) one.
  struct RowBounds {
    int litTo = 0;
    int singleFrom = 0;
    int darkFrom = 0;
  };

  double PreciseSumAt(int i, int j) const;
  RowBounds BoundsOf(int i) const;
  // settled_[|j|] for |j| in [litTo, darkFrom) of row i: 0 or 255 where the
  // entries that the pixel's angles can read prove it, else kUnsettled
  // (open); the same as runs_.
  static constexpr int kUnsettled = -1;
  void SettleRow(int i, const RowBounds& bounds);
  // Columns [from, to) take `grey` (or stay open, kUnsettled), after those
  // before them.
  void Settle(int from, int to, int grey);
  // The kernel's sums of row i for the open |j|, into half_; NaN where the
  // kernel flags a sub-position.
  void KernelHalfRow(int i, const RowBounds& bounds);
  // The grey value of a fast sum, or kPrecise where the sum lies within the
  // tolerance of a rounding boundary k + 1/2 or is NaN.
  static constexpr int kPrecise = -1;
  int GreyOfFastSum(double sum) const;

  PreviewKernelFunction kernel_;
  PreviewPutFunction putGreys_;
  PreviewGreysFunction greysOfSums_;
  double d_;                                   // squared distance of the source from the wall
  std::array<double, kCurveSamples> values_;   // curve entry + B/2, as read
  // Squared distances from which a sub-position reading entry k (alone or
  // interpolated) is proved dark, and up to which it is proved lit: level 0.
  // Level l holds the largest and the smallest of them over entries
  // k .. k + 2^l - 1, for any run of entries in two look-ups.
  static constexpr int kRangeLevels = 7;  // 2^6 <= 91 < 2^7
  static_assert((1 << (kRangeLevels - 1)) <= kCurveSamples && kCurveSamples < (1 << kRangeLevels));
  std::array<std::array<double, kCurveSamples>, kRangeLevels> darkRange_;
  std::array<std::array<double, kCurveSamples>, kRangeLevels> litRange_;
  // Columns taken together when the entries that their angles read are
  // found.
  static constexpr int kSettleBlock = 8;
  // tan^2 of u degrees, u = 0..89: an angle is at least u degrees where
  // X^2 + d >= Y^2 tan^2 u (Y > 0).
  std::array<double, kCurveSamples - 1> tan2_;
  PreviewAngleTable table_;
  bool usesKernel_;
  int preciseEvaluations_ = 0;
  double tolerance_;
  // Squared distances from which a pixel is proved 0 (rows at or below the
  // source's height, rows above it) and up to which one below it is 255.
  double darkDistance2Below_;
  double darkDistance2Above_;
  double litDistance2_;
  std::array<double, kHalfWidth> columnH_;     // X^2 + d at the centre of column |j|
  std::array<double, kHalfWidth> columnR_;     // 1 / sqrt of it
  // X^2 + d at the edges of column |j| nearer to and farther from the source.
  std::array<double, kHalfWidth> nearH_, farH_;
  std::array<double, kHalfWidth> half_;        // the sums of |j| = 0..200 in the current row
  std::array<int, kHalfWidth> reach_;          // their c
  std::array<int, kHalfWidth> settled_;        // their grey value if settled, else kUnsettled
  std::array<int, kHalfWidth> greys_;          // their grey values, or kPrecise
  // The columns [litTo, darkFrom) of the row in increasing runs of one
  // grey value or open.
  struct Run {
    int from, to, grey;
  };
  std::array<Run, kHalfWidth> runs_;
  int runCount_ = 0;
  std::vector<double> subY_, subH_, subR_, subOut_;
};
