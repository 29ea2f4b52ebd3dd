#pragma once
// What the curve readers' tests share: the text of a number, the check of
// a whole curve, and the error a parse raises.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "model/Curve.h"
#include "platform/InOutError.h"

// The natural logarithm of the floor of 0.001 cd that both readers apply.
inline const double kLnThousandth = std::log(0.001);

// Locale-free text of a double, the shortest that reads back the same.
inline std::string Text(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

inline void ExpectCurve(const Curve& actual, const Curve& expected, const std::string& what) {
  for (int i = 0; i < kCurveSamples; ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << what << ", degree " << i;
}

// The error that `parse(bytes)` raises, or nullopt when it succeeds.
template <typename Parse>
std::optional<EInOutError> ParseErrorOf(Parse parse, const std::string& bytes) {
  try {
    parse(bytes);
  } catch (const EInOutError& error) {
    return error;
  }
  return std::nullopt;
}
