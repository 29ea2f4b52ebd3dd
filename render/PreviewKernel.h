#pragma once
// The vectorised inner step of the wall preview: for a batch of sub-positions
// on the wall, the share of a full grey value that each one contributes.
//
// This header is also included by translation units built for wider vector
// units than the baseline, so it declares plain data and functions only.

// The log-intensity read at an angle of u + t degrees (u = 0..90 whole,
// 0 <= t < 1) is lead[u] + slope[u] * t. Entry 90 holds -10 and 0, the
// value read at and above the source's height. Entries past 90 are padding.
//
// Where `flagged` is set, a sub-position read through entry u whose
// log-intensity lies in [flagLow[u], flagHigh[u]], or whose t lies below
// flagBelow[u] or above flagAbove[u], gets NaN instead of its share: its
// share is too uncertain there for the caller's error bound. An entry with
// low > high, below < 0 and above > 1 never flags.
inline constexpr int kPreviewAngleTableSize = 96;
struct PreviewAngleTable {
  alignas(64) double lead[kPreviewAngleTableSize];
  alignas(64) double slope[kPreviewAngleTableSize];
  alignas(64) double flagLow[kPreviewAngleTableSize];
  alignas(64) double flagHigh[kPreviewAngleTableSize];
  alignas(64) double flagBelow[kPreviewAngleTableSize];
  alignas(64) double flagAbove[kPreviewAngleTableSize];
  bool flagged = false;
};

// One batch of `count` sub-positions, each given by
//   y[k]: its height below the source, in units of length (10 pixels), or
//         `rowY` for every one where y is null;
//   h[k]: X^2 + d, the squared horizontal distance across plus the squared
//         distance of the source from the wall;
//   r[k]: 1 / sqrt(h[k]).
// `out[k]` becomes 1 - e^(-E/50), E = I / D^1.5 the illuminance term of the
// sub-position (D = y^2 + h), in [0, 1]; 255 times it, averaged over a
// pixel's sub-positions, is the pixel's grey value. Every input must be
// finite with h > 0, and the table's leads and slopes finite: then no
// output is NaN but a flagged one.
// Each result is within a few units in the last place of the exact value
// of the same formulas (1-ulp library functions); it is not bit-exact.
struct PreviewBatch {
  const double* y;
  const double* h;
  const double* r;
  int count;
  double rowY = 0;  // every sub-position's y where y is null
};

using PreviewKernelFunction = void (*)(const PreviewAngleTable& table, const PreviewBatch& batch,
                                       double* out);

// line[k] = the grey value of the fast sum 255 shares[k] for k < count, as
// PreviewLineOfShares (render/PreviewEvaluator.h) gives it, a vector of
// them at a time; where the sum lies within `tolerance` of a rounding
// boundary or is NaN, line[k] holds a value to be replaced. Returns how many
// are. The SSE2 build is PreviewLineOfShares itself.
using PreviewLineFunction = int (*)(const double* shares, int count, double tolerance, unsigned char* line);
int PreviewLineOfSharesAvx2(const double* shares, int count, double tolerance, unsigned char* line);
int PreviewLineOfSharesAvx512(const double* shares, int count, double tolerance, unsigned char* line);

// greys[k] = PreviewGreyOfFastSum(sums[k], tolerance) for k < count
// (render/PreviewEvaluator.h), a vector at a time. The SSE2 build is
// PreviewGreysOfFastSums itself.
using PreviewGreysFunction = void (*)(const double* sums, int count, double tolerance, int* greys);
void PreviewGreysOfFastSumsAvx2(const double* sums, int count, double tolerance, int* greys);
void PreviewGreysOfFastSumsAvx512(const double* sums, int count, double tolerance, int* greys);

// Writes `count` grey values as pixels of three equal bytes to `bgr`
// (3 * count bytes), as PutPreviewGreys (render/PreviewEvaluator.h) does,
// sixteen pixels at a time by byte shuffles; the AVX-512F kernel uses it too.
using PreviewPutFunction = void (*)(const unsigned char* greys, int count, unsigned char* bgr);
void PutPreviewGreysAvx2(const unsigned char* greys, int count, unsigned char* bgr);

// One build of the kernel per instruction set.
void EvaluatePreviewBatchSse2(const PreviewAngleTable& table, const PreviewBatch& batch, double* out);
void EvaluatePreviewBatchAvx2(const PreviewAngleTable& table, const PreviewBatch& batch, double* out);
void EvaluatePreviewBatchAvx512(const PreviewAngleTable& table, const PreviewBatch& batch, double* out);
