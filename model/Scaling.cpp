#include "model/Scaling.h"

#include <cmath>
#include <string>

#include "model/Photometry.h"

namespace {

// Adds ln(target / current) to every sample, in long double and rounded
// once per sample.
Curve Scaled(const Curve& curve, double current, double target, const char* figure, const char* unit) {
  // A subnormal target (1e-320) would scale every value to a subnormal or to
  // zero: the result must be a normal positive number, as the target is.
  if (!(std::isnormal(target) && target > 0)) {
    throw ScalingError(std::string("The ") + figure + " must be a positive number of " + unit);
  }
  if (std::isnan(current)) throw ScalingError("The curve has no figures (a sample is not finite or too large): it cannot be scaled");
  if (!(current > 0)) throw ScalingError("The curve emits no light: it cannot be scaled");
  if (!std::isfinite(current)) throw ScalingError(std::string("The curve's ") + figure + " is too large to scale");
  const long double shift = std::log(static_cast<long double>(target)) - std::log(static_cast<long double>(current));
  Curve scaled{};
  for (int k = 0; k < kCurveSamples; ++k) {
    scaled[k] = static_cast<double>(curve[k] + shift);
    // A sample that was a normal intensity stays one: a factor that takes
    // it below the smallest normal double (or beyond the largest) loses it.
    if (std::isnormal(std::exp(curve[k])) && !std::isnormal(std::exp(scaled[k]))) {
      throw ScalingError(std::string("The scaled intensities are out of a number's range: the curve cannot be "
                                     "scaled to that ") + figure);
    }
  }
  return scaled;
}

}  // namespace

Curve ScaledToFlux(const Curve& curve, double lumens) {
  return Scaled(curve, LuminousFlux(curve), lumens, "flux", "lumens");
}

Curve ScaledToPeak(const Curve& curve, double candela) {
  return Scaled(curve, ComputePhotometry(curve).peakCd, candela, "peak", "candela");
}
