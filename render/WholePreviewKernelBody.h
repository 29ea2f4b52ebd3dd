#pragma once
// The body of the whole distribution's preview kernel, written once over the
// traits `Isa` of an instruction set, as PreviewKernelBody.h is: included by
// each PreviewKernel*.cpp after its traits. Besides the traits the curve's
// kernel uses, it needs
//   OneWhereAtLeast(x, bound): 1.0 in the lanes where x >= bound, else 0.0;
//   ZeroOutside(v, x, low, high): v where low <= x <= high, else 0.0;
//   NanWhereNear(v, x, at, slack): NaN where 0 < |x - at| < slack, else v.

#include "render/PreviewKernelBody.h"
#include "render/WholePreviewKernel.h"

namespace preview_kernel {

template <class Isa>
inline typename Isa::V WholeContribution(const WholePreviewTable& table, typename Isa::V y, typename Isa::V h,
                                         typename Isa::V r, typename Isa::V w, typename Isa::V plane0,
                                         typename Isa::V plane1) {
  using V = typename Isa::V;
  const V distance2 = y * y + h;
  V gamma = Isa::Splat(90.0) - Isa::Atan(y * r) * Isa::Splat(kDegreesPerRadian);
  gamma = Isa::Min(Isa::Max(gamma, Isa::Splat(0.0)), Isa::Splat(180.0));
  // The gamma cell: its bucket's first, then a step up for each cell end at
  // or below the angle.
  V bucket = (gamma - Isa::Splat(table.gammaFirst)) * Isa::Splat(table.bucketScale);
  bucket = Isa::Min(Isa::Max(bucket, Isa::Splat(0.0)), Isa::Splat(table.lastBucket));
  V cell = Isa::Gather(table.bucketCell, Isa::Truncate(bucket));
  for (int s = 0; s < table.steps; ++s)
    cell = cell + Isa::OneWhereAtLeast(gamma, Isa::Gather(table.cellEnd, Isa::Truncate(cell)));
  const auto whole = Isa::Truncate(cell);
  V t = (gamma - Isa::Gather(table.cellStart, whole)) * Isa::Gather(table.cellInverseWidth, whole);
  t = Isa::Min(Isa::Max(t, Isa::Splat(0.0)), Isa::Splat(1.0));
  // Both planes at both ends of the cell, each a sum of non-negative terms,
  // so that its relative error stays within a few units in the last place.
  const auto at0 = Isa::Truncate(plane0 + cell), at1 = Isa::Truncate(plane1 + cell);
  const V keep = Isa::Splat(1.0) - w;
  const V low = keep * Isa::Gather(table.values, at0) + w * Isa::Gather(table.values, at1);
  const V high = keep * Isa::Gather(table.values + 1, at0) + w * Isa::Gather(table.values + 1, at1);
  V intensity = (Isa::Splat(1.0) - t) * low + t * high;
  intensity = Isa::ZeroOutside(intensity, gamma, Isa::Splat(table.gammaFirst), Isa::Splat(table.gammaLast));
  const V e = intensity * Isa::Splat(table.gain) / (distance2 * Isa::Sqrt(distance2));
  V share = Isa::Splat(1.0) - Isa::Exp(e * Isa::Splat(-1.0 / 50.0));
  share = Isa::NanWhereNear(share, gamma, Isa::Splat(table.nearFirst), Isa::Splat(table.slack));
  return Isa::NanWhereNear(share, gamma, Isa::Splat(table.nearLast), Isa::Splat(table.slack));
}

template <class Isa>
void EvaluateWholeBatch(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out) {
  constexpr int kLanes = Isa::kLanes;
  int k = 0;
  for (; k + kLanes <= batch.count; k += kLanes) {
    Isa::Store(out + k, WholeContribution<Isa>(table, Isa::Load(batch.y + k), Isa::Load(batch.h + k),
                                               Isa::Load(batch.r + k), Isa::Load(batch.w + k),
                                               Isa::Load(batch.plane0 + k), Isa::Load(batch.plane1 + k)));
  }
  if (k == batch.count) return;
  // The last partial vector, padded with a harmless sub-position.
  double y[kLanes], h[kLanes], r[kLanes], w[kLanes], p0[kLanes], p1[kLanes], result[kLanes];
  for (int lane = 0; lane < kLanes; ++lane) {
    const bool used = k + lane < batch.count;
    y[lane] = used ? batch.y[k + lane] : 0.0;
    h[lane] = used ? batch.h[k + lane] : 1.0;
    r[lane] = used ? batch.r[k + lane] : 1.0;
    w[lane] = used ? batch.w[k + lane] : 0.0;
    p0[lane] = used ? batch.plane0[k + lane] : 0.0;
    p1[lane] = used ? batch.plane1[k + lane] : 0.0;
  }
  Isa::Store(result, WholeContribution<Isa>(table, Isa::Load(y), Isa::Load(h), Isa::Load(r), Isa::Load(w),
                                            Isa::Load(p0), Isa::Load(p1)));
  for (int lane = 0; k + lane < batch.count; ++lane) out[k + lane] = result[lane];
}

}  // namespace preview_kernel
