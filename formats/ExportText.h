#pragma once
// Pieces that the exported file formats share: the shortest text of a real
// that reads back as the same double, and the candela values of a curve,
// refused where they are not finite numbers.

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "model/Curve.h"
#include "platform/InOutError.h"

inline constexpr const char* kNotFiniteMessage =
    "Cannot export the curve: some of its intensities are not finite numbers";

// `value` finite. "0" for both zeros; otherwise plain or exponent notation,
// whichever std::to_chars finds shorter ("12.5", "0.001", "1e-05",
// "3931334297144.042"), always with "." as the decimal point.
inline std::string ShortestRealText(double value) {
  if (value == 0) return "0";
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

using CandelaValues = std::array<double, kCurveSamples>;

// The intensities e^curve[k] in candela, computed in long double and rounded
// to a double once. A sample that is not finite, or whose intensity does not
// fit in a double, cannot be written as a number that readers take: throws
// EInOutError(106) with kNotFiniteMessage. Intensities below the smallest
// double become 0.
inline CandelaValues CandelaOf(const Curve& curve) {
  CandelaValues candela{};
  for (std::size_t k = 0; k < curve.size(); ++k) {
    const long double value = std::exp(static_cast<long double>(curve[k]));
    if (!std::isfinite(curve[k]) || !(value <= std::numeric_limits<double>::max())) {
      throw EInOutError(kErrorInvalidNumericInput, kNotFiniteMessage);
    }
    candela[k] = static_cast<double>(value);
  }
  return candela;
}
