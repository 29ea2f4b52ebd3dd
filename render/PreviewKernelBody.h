#pragma once
// The body of the preview kernel, written once over the traits `Isa` of an
// instruction set (vector type, lanes, loads, gathers and the library's
// vector exp and arctan) and compiled in one translation unit per
// instruction set, each with its own target flags. Each such unit declares
// its traits in an anonymous namespace, so every instantiation stays inside
// it, and uses no other library code, so that nothing built for a wider
// vector unit can stand in for shared inline code elsewhere.

#include "render/PreviewKernel.h"

namespace preview_kernel {

inline constexpr double kDegreesPerRadian = 57.295779513082320876798154814105170;
// The exponent of a share's e^(-E/50) is held at or above this: e^-700 is
// still a normal double, and 1 minus it is 1 as it is for anything below,
// so the share stays the same to the last bit, while the library's exp of
// exponents past -708 makes subnormal numbers on its way, which the
// processor handles in slow microcode: that cost a lit wall a quarter of
// its time.
inline constexpr double kLeastExponent = -700.0;

// Sub-positions are taken a chunk at a time through stages, each a loop
// over the chunk's vectors: the angles, the log-intensities read there, the
// illuminances, the shares. A stage calls at most one of the library's
// functions per vector, and its vectors do not wait for each
// other, so the processor runs several at once; one vector taken through
// all the steps in turn waits on each function's result before the next.
// The arithmetic is the same as it would be one vector at a time.
inline constexpr int kChunkVectors = 16;

// The inputs of vector `k` of a batch; the last partial one is padded with
// a harmless sub-position (y 0, h 1, r 1).
template <class Isa>
struct LanesOf {
  using V = typename Isa::V;
  static V Get(const double* p, int k, int count, double pad) {
    if (k + Isa::kLanes <= count) return Isa::Load(p + k);
    double lanes[Isa::kLanes];
    for (int lane = 0; lane < Isa::kLanes; ++lane) lanes[lane] = k + lane < count ? p[k + lane] : pad;
    return Isa::Load(lanes);
  }
  static void Put(double* p, int k, int count, V v) {
    if (k + Isa::kLanes <= count) {
      Isa::Store(p + k, v);
      return;
    }
    double lanes[Isa::kLanes];
    Isa::Store(lanes, v);
    for (int lane = 0; k + lane < count; ++lane) p[k + lane] = lanes[lane];
  }
};

// out[k] = 1 - e^(-E/50) for each sub-position, NaN where `Flagging` and
// the table flags the log-intensity or the angle.
template <class Isa, bool Flagging>
void EvaluateBatchOf(const PreviewAngleTable& table, const PreviewBatch& batch, double* out) {
  using V = typename Isa::V;
  using Lanes = LanesOf<Isa>;
  constexpr int kLanes = Isa::kLanes;
  constexpr int kChunk = kChunkVectors * kLanes;
  alignas(64) double logIntensity[kChunk], distance2[kChunk], flag[kChunk], e[kChunk];
  for (int from = 0; from < batch.count; from += kChunk) {
    const int end = batch.count - from < kChunk ? batch.count : from + kChunk;
    for (int k = from; k < end; k += kLanes) {
      const V y = batch.y != nullptr ? Lanes::Get(batch.y, k, end, 0.0) : Isa::Splat(batch.rowY);
      const V h = Lanes::Get(batch.h, k, end, 1.0);
      const V r = Lanes::Get(batch.r, k, end, 1.0);
      Isa::Store(distance2 + (k - from), y * y + h);  // D
      // The angle from the downward vertical, in degrees; above the
      // source's height it is held at 90.
      const V gamma = Isa::Splat(90.0) - Isa::Atan(y * r) * Isa::Splat(kDegreesPerRadian);
      Isa::Store(logIntensity + (k - from), Isa::Min(Isa::Max(gamma, Isa::Splat(0.0)), Isa::Splat(90.0)));
    }
    for (int k = 0; k < end - from; k += kLanes) {
      const V gamma = Isa::Load(logIntensity + k);
      const auto whole = Isa::Truncate(gamma);
      const V fraction = gamma - Isa::ToDouble(whole);
      const V log = Isa::Gather(table.lead, whole) + Isa::Gather(table.slope, whole) * fraction;
      Isa::Store(logIntensity + k, log);
      if constexpr (Flagging) {
        const V within = Isa::NanWhereWithin(Isa::Splat(0.0), log, Isa::Gather(table.flagLow, whole),
                                             Isa::Gather(table.flagHigh, whole));
        Isa::Store(flag + k, Isa::NanWhereOutside(within, fraction, Isa::Gather(table.flagBelow, whole),
                                                  Isa::Gather(table.flagAbove, whole)));
      }
    }
    // I / D^1.5 as one exponential over D sqrt(D): an intensity too large to
    // represent gives E = infinity and a full contribution, never NaN.
    for (int k = 0; k < end - from; k += kLanes) {
      const V d = Isa::Load(distance2 + k);
      Isa::Store(e + k, Isa::Exp(Isa::Load(logIntensity + k)) / (d * Isa::Sqrt(d)));
    }
    for (int k = 0; k < end - from; k += kLanes) {
      V share = Isa::Splat(1.0) -
                Isa::Exp(Isa::Max(Isa::Load(e + k) * Isa::Splat(-1.0 / 50.0), Isa::Splat(kLeastExponent)));
      if constexpr (Flagging) share = share + Isa::Load(flag + k);
      Lanes::Put(out + from, k, end - from, share);
    }
  }
}

// The unflagged loop for tables that flag nothing, without its cost.
template <class Isa>
void EvaluateBatch(const PreviewAngleTable& table, const PreviewBatch& batch, double* out) {
  if (table.flagged) {
    EvaluateBatchOf<Isa, true>(table, batch, out);
  } else {
    EvaluateBatchOf<Isa, false>(table, batch, out);
  }
}

}  // namespace preview_kernel
