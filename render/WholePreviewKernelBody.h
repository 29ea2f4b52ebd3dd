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

// The intensities and illuminances of the chunk's sub-positions [from, end)
// from their angles; the second stage of EvaluateWholeBatch.
template <class Isa, bool Uniform, bool Profile>
void WholeIlluminances(const WholePreviewTable& table, const WholePreviewBatch& batch, int from, int end,
                       const double* angle, const double* perCandela, double* e, double* mirrorE, double* flag) {
  using V = typename Isa::V;
  using Lanes = LanesOf<Isa>;
  constexpr int kLanes = Isa::kLanes;
  for (int k = from; k < end; k += kLanes) {
    const V gamma = Isa::Load(angle + (k - from));
    V cell, t;
    if constexpr (Uniform) {
      const V position = (gamma - Isa::Splat(table.gammaFirst)) * Isa::Splat(table.inverseStep);
      cell = Isa::ToDouble(
          Isa::Truncate(Isa::Min(Isa::Max(position, Isa::Splat(0.0)), Isa::Splat(table.lastCell))));
      t = position - cell;
    } else {
      // The gamma cell: its bucket's first, then a step up for each cell
      // end at or below the angle.
      V bucket = (gamma - Isa::Splat(table.gammaFirst)) * Isa::Splat(table.bucketScale);
      bucket = Isa::Min(Isa::Max(bucket, Isa::Splat(0.0)), Isa::Splat(table.lastBucket));
      cell = Isa::Gather(table.bucketCell, Isa::Truncate(bucket));
      for (int s = 0; s < table.steps; ++s)
        cell = cell + Isa::OneWhereAtLeast(gamma, Isa::Gather(table.cellEnd, Isa::Truncate(cell)));
      const auto whole = Isa::Truncate(cell);
      t = (gamma - Isa::Gather(table.cellStart, whole)) * Isa::Gather(table.cellInverseWidth, whole);
    }
    t = Isa::Min(Isa::Max(t, Isa::Splat(0.0)), Isa::Splat(1.0));
    // The values at both ends of the cell, each a sum of non-negative
    // terms, so that the relative error stays within a few units in the
    // last place.
    V low, high;
    if constexpr (Profile) {
      const auto at =
          Isa::Truncate(Lanes::Get(batch.plane0, k, end, 0.0) + cell * Isa::Splat(batch.profileStride));
      low = Isa::Gather(batch.profile, at);
      high = Isa::Gather(batch.profile + batch.profileStride, at);
      if (batch.mirrorOut != nullptr) {
        const auto across =
            Isa::Truncate(Lanes::Get(batch.plane1, k, end, 0.0) + cell * Isa::Splat(batch.profileStride));
        V light = (Isa::Splat(1.0) - t) * Isa::Gather(batch.profile, across) +
                  t * Isa::Gather(batch.profile + batch.profileStride, across);
        light = Isa::ZeroOutside(light, gamma, Isa::Splat(table.gammaFirst), Isa::Splat(table.gammaLast));
        Isa::Store(mirrorE + (k - from), light * Isa::Load(perCandela + (k - from)));
      }
    } else {
      const V w = Lanes::Get(batch.w, k, end, 0.0);
      const auto at0 = Isa::Truncate(Lanes::Get(batch.plane0, k, end, 0.0) + cell);
      const auto at1 = Isa::Truncate(Lanes::Get(batch.plane1, k, end, 0.0) + cell);
      const V keep = Isa::Splat(1.0) - w;
      low = keep * Isa::Gather(table.values, at0) + w * Isa::Gather(table.values, at1);
      high = keep * Isa::Gather(table.values + 1, at0) + w * Isa::Gather(table.values + 1, at1);
    }
    V intensity = (Isa::Splat(1.0) - t) * low + t * high;
    intensity = Isa::ZeroOutside(intensity, gamma, Isa::Splat(table.gammaFirst), Isa::Splat(table.gammaLast));
    Isa::Store(e + (k - from), intensity * Isa::Load(perCandela + (k - from)));
    const V near = Isa::NanWhereNear(Isa::Splat(0.0), gamma, Isa::Splat(table.nearFirst), Isa::Splat(table.slack));
    Isa::Store(flag + (k - from), Isa::NanWhereNear(near, gamma, Isa::Splat(table.nearLast), Isa::Splat(table.slack)));
  }
}

// out[k] = 1 - e^(-E/50) for each sub-position, in the stages of the
// curve's kernel (PreviewKernelBody.h): the angles, the intensities and
// illuminances read there, the shares.
template <class Isa>
void EvaluateWholeBatch(const WholePreviewTable& table, const WholePreviewBatch& batch, double* out) {
  using V = typename Isa::V;
  using Lanes = LanesOf<Isa>;
  constexpr int kLanes = Isa::kLanes;
  constexpr int kChunk = kChunkVectors * kLanes;
  alignas(64) double angle[kChunk], perCandela[kChunk], flag[kChunk], e[kChunk], mirrorE[kChunk];
  const auto illuminances = table.uniform ? (batch.profile != nullptr ? WholeIlluminances<Isa, true, true>
                                                                      : WholeIlluminances<Isa, true, false>)
                                          : (batch.profile != nullptr ? WholeIlluminances<Isa, false, true>
                                                                      : WholeIlluminances<Isa, false, false>);
  for (int from = 0; from < batch.count; from += kChunk) {
    const int end = batch.count - from < kChunk ? batch.count : from + kChunk;
    for (int k = from; k < end; k += kLanes) {
      const V y = batch.y != nullptr ? Lanes::Get(batch.y, k, end, 0.0) : Isa::Splat(batch.rowY);
      const V h = Lanes::Get(batch.h, k, end, 1.0);
      const V r = Lanes::Get(batch.r, k, end, 1.0);
      // The illuminance per candela, gain / D^1.5, for both sides.
      const V d = y * y + h;
      Isa::Store(perCandela + (k - from), Isa::Splat(table.gain) / (d * Isa::Sqrt(d)));
      const V gamma = Isa::Splat(90.0) - Isa::Atan(y * r) * Isa::Splat(kDegreesPerRadian);
      Isa::Store(angle + (k - from), Isa::Min(Isa::Max(gamma, Isa::Splat(0.0)), Isa::Splat(180.0)));
    }
    illuminances(table, batch, from, end, angle, perCandela, e, mirrorE, flag);
    for (int k = 0; k < end - from; k += kLanes) {
      const V share = Isa::Splat(1.0) -
                      Isa::Exp(Isa::Max(Isa::Load(e + k) * Isa::Splat(-1.0 / 50.0), Isa::Splat(kLeastExponent)));
      Lanes::Put(out + from, k, end - from, share + Isa::Load(flag + k));
    }
    if (batch.mirrorOut == nullptr) continue;
    for (int k = 0; k < end - from; k += kLanes) {
      const V share = Isa::Splat(1.0) - Isa::Exp(Isa::Max(Isa::Load(mirrorE + k) * Isa::Splat(-1.0 / 50.0),
                                                          Isa::Splat(kLeastExponent)));
      Lanes::Put(batch.mirrorOut + from, k, end - from, share + Isa::Load(flag + k));
    }
  }
}

}  // namespace preview_kernel
