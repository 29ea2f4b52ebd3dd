#pragma once
// The vectorised inner step of the wall preview of a whole light
// distribution: for a batch of sub-positions on the wall, the share of a
// full grey value that each one contributes. Built once per instruction set
// beside the curve's kernel (PreviewKernel*.cpp).
//
// This header is also included by translation units built for wider vector
// units than the baseline, so it declares plain data and functions only.

// The distribution as the kernel reads it. Gamma cells k = 0 .. lastCell
// run from cellStart[k] to the next vertical angle; cellEnd[k] is that angle,
// +infinity for the last cell, so that no search passes it. Where the
// vertical angles are `uniform`, gammaFirst + k / inverseStep, the cell of
// an angle g and the fraction t of the way across it come from
// (g - gammaFirst) * inverseStep; else its cell lies at or above
// bucketCell[b] of its bucket b = (g - gammaFirst) * bucketScale (held in
// 0..lastBucket) and is found by at most `steps` steps to the next cell. `values` holds the candela table
// (read as render/WholePreviewEvaluator.h says), plane by plane, the
// vertical angles of a plane one after the other; one padding value follows
// the last. `gain` is the brightness' factor on every value.
struct WholePreviewTable {
  const double* values;
  const double* bucketCell;  // the cell index, as a double
  const double* cellStart;
  const double* cellEnd;
  const double* cellInverseWidth;
  double gammaFirst;
  double gammaLast;
  double bucketScale;
  double lastBucket;
  bool uniform;
  double inverseStep;
  double lastCell;
  double gain;
  int steps;
  // A sub-position whose angle lies within `slack` of nearFirst or nearLast,
  // but not on it, gets NaN instead of its share: the light ends there, so a
  // tiny difference in the angle could take it to the other side. Either is
  // -infinity where the light does not end there (at 0 and 180 degrees, which
  // the angle reaches only as it stands).
  double nearFirst;
  double nearLast;
  double slack;
};

// One batch of `count` sub-positions, each given by
//   y[k]: its height below the source, in units of length (10 pixels), or
//         `rowY` for every one where y is null;
//   h[k]: X^2 + d, the squared horizontal distance across plus the squared
//         distance of the source from the wall;
//   r[k]: 1 / sqrt(h[k]);
//   w[k]: the weight of the second of the two planes the sub-position reads,
//         in [0, 1];
//   plane0[k], plane1[k]: the offsets in `values` of those two planes
//         (plane index times the number of vertical angles), as doubles;
//   or, where `profile` is not null, plane0[k] the offset in it of the
//         sub-position's column's value at the first vertical angle, both
//         planes already blended there, the value at each next angle
//         `profileStride` further on (w is not read); and where `mirrorOut`
//         is not null too, plane1[k] that of the column across the source
//         (-X, the same H), whose share goes to mirrorOut[k].
// `out[k]` becomes 1 - e^(-E/50), E = I / D^1.5 the illuminance term of the
// sub-position (D = y^2 + h, I the gain times the table read bilinearly at
// its C plane and its angle gamma from the downward vertical, 0 outside the
// vertical angles), in [0, 1], or NaN where flagged. Every input must be finite with
// h > 0, and the values finite and non-negative.
// Each result is within a few units in the last place of the exact value
// of the same formulas (1-ulp library functions); it is not bit-exact.
struct WholePreviewBatch {
  const double* y;
  double rowY;
  const double* h;
  const double* r;
  const double* w;
  const double* plane0;
  const double* plane1;
  const double* profile;
  int profileStride;
  int count;
  double* mirrorOut;
};

using WholePreviewKernelFunction = void (*)(const WholePreviewTable& table, const WholePreviewBatch& batch,
                                            double* out);

void EvaluateWholePreviewBatchSse2(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out);
void EvaluateWholePreviewBatchAvx2(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out);
void EvaluateWholePreviewBatchAvx512(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out);
