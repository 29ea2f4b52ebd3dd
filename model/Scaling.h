#pragma once
// Scaling a curve so that one of its figures takes a given value: every
// intensity multiplied by the same factor, the shape kept. In the curve's
// natural logarithms the factor is one number added to every sample.

#include <stdexcept>

#include "model/Curve.h"

// The refusal of a scaling: the curve or the number cannot be scaled to.
class ScalingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `curve` multiplied so that its luminous flux (LuminousFlux, the zonal
// rule of model/Photometry.h) is `lumens`. Throws ScalingError when
// `lumens` is not a normal positive number (0, a subnormal such as 1e-320,
// infinity and NaN are refused), when the curve emits nothing or has no flux
// to scale (a sample that is not finite, a flux beyond a double's range), and
// when a sample whose intensity is a normal number would be scaled out of
// that range (to a subnormal, 0 or infinity).
Curve ScaledToFlux(const Curve& curve, double lumens);

// `curve` multiplied so that its peak intensity is `candela`; refused as
// ScaledToFlux refuses.
Curve ScaledToPeak(const Curve& curve, double candela);
