#pragma once
// The vectorised inner step of the wall preview: for a batch of sub-positions
// on the wall, the share of a full grey value that each one contributes.
//
// This header is also included by translation units built for wider vector
// units than the baseline, so it declares plain data and functions only.

// The log-intensity read at an angle of u + t degrees (u = 0..90 whole,
// 0 <= t < 1) is lead[u] + slope[u] * t. Entry 90 holds -10 and 0, the
// value read at and above the source's height. Entries past 90 are padding.
struct PreviewAngleTable {
  alignas(64) double lead[96];
  alignas(64) double slope[96];
};

// One batch of `count` sub-positions, each given by
//   y[k]: its height below the source, in units of length (10 pixels);
//   h[k]: X^2 + d, the squared horizontal distance across plus the squared
//         distance of the source from the wall;
//   r[k]: 1 / sqrt(h[k]).
// `out[k]` becomes 1 - e^(-E/50), E = I / D^1.5 the illuminance term of the
// sub-position (D = y^2 + h), in [0, 1]; 255 times it, averaged over a
// pixel's sub-positions, is the pixel's grey value. Every input must be
// finite with h > 0, and the table finite: then no output is NaN.
// Each result is within a few units in the last place of the exact value
// of the same formulas (1-ulp library functions); it is not bit-exact.
struct PreviewBatch {
  const double* y;
  const double* h;
  const double* r;
  int count;
};

using PreviewKernelFunction = void (*)(const PreviewAngleTable& table, const PreviewBatch& batch,
                                       double* out);

// One build of the kernel per instruction set.
void EvaluatePreviewBatchSse2(const PreviewAngleTable& table, const PreviewBatch& batch, double* out);
void EvaluatePreviewBatchAvx2(const PreviewAngleTable& table, const PreviewBatch& batch, double* out);
void EvaluatePreviewBatchAvx512(const PreviewAngleTable& table, const PreviewBatch& batch, double* out);
