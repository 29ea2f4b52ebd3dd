#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <stdexcept>

#include "model/Smoothing.h"

namespace {

// The smoothing step written out term by term, each weight, sum and
// factor evaluated where it is used: the implementation must give the same
// bits. N is the number of samples: 91, or 181 for the wide view.
template <std::size_t N>
void ReferenceSmooth(std::array<double, N>& curve, int c, int p) {
  constexpr int last = static_cast<int>(N) - 1;
  std::array<double, N> smoothed{};
  for (int i = 0; i <= last; ++i) {
    double weightSum = 0.0, weightedSum = 0.0;
    for (int j = -last; j <= last; ++j) {
      const int k = i + j;
      if (k < 0 || k > last) continue;
      const long double half = j / 2.0L;
      const double w = static_cast<double>(std::exp(-(half * half) / std::exp(p / 20.0L)));
      weightSum = static_cast<double>(static_cast<long double>(weightSum) + w);
      weightedSum = static_cast<double>(static_cast<long double>(weightedSum) +
                                        static_cast<long double>(w) * curve[k]);
    }
    smoothed[i] = static_cast<double>(static_cast<long double>(weightedSum) / weightSum);
  }
  for (int i = 0; i <= last; ++i) {
    const long double d = i - c;
    const double b = static_cast<double>(std::exp(-(d * d) / std::exp(p / 20.0L + 4.0L)));
    curve[i] = static_cast<double>(curve[i] + static_cast<long double>(b) *
                                                  (static_cast<long double>(smoothed[i]) - curve[i]));
  }
}

TEST(Smoothing, SmoothingGivesTheBitsOfTheTermByTermComputation) {
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> value(-6.9, 29.0);
  const int reaches[] = {-50, -37, -25, -1, 0, 1, 13, 25, 49, 50};
  const int samples[] = {0, 1, 17, 45, 89, 90};
  for (const int p : reaches) {
    for (const int c : samples) {
      Curve curve;
      for (double& v : curve) v = value(random);
      Curve expected = curve;
      ReferenceSmooth(expected, c, p);
      SmoothCurve(curve, c, p);
      for (int i = 0; i <= 90; ++i) {
        ASSERT_EQ(curve[i], expected[i]) << "p " << p << " c " << c << " sample " << i;
      }
    }
  }
}

TEST(Smoothing, RejectsASampleOrReachOutsideItsRange) {
  Curve curve{};
  EXPECT_THROW(SmoothCurve(curve, -1, 0), std::out_of_range);
  EXPECT_THROW(SmoothCurve(curve, 91, 0), std::out_of_range);
  EXPECT_THROW(SmoothCurve(curve, 45, -51), std::out_of_range);
  EXPECT_THROW(SmoothCurve(curve, 45, 51), std::out_of_range);
  EXPECT_EQ(curve, Curve{});
}

TEST(WideSmoothing, WideSmoothingGivesTheBitsOfTheTermByTermComputation) {
  std::mt19937 random(2029);
  std::uniform_real_distribution<double> value(-6.9, 29.0);
  for (const int p : {-50, -13, 0, 1, 37, 50}) {
    for (const int c : {0, 1, 89, 90, 91, 150, 179, 180}) {
      WideCurve curve;
      for (double& v : curve) v = value(random);
      WideCurve expected = curve;
      ReferenceSmooth(expected, c, p);
      SmoothWideCurve(curve, c, p);
      for (int i = 0; i <= 180; ++i) {
        ASSERT_EQ(curve[i], expected[i]) << "p " << p << " c " << c << " sample " << i;
      }
    }
  }
}

// One tick of 10 on the flat curve at reach 0 (A = 1, B = e^4), worked by
// hand: the edited sample becomes 10 / S, S the sum of the weights
// e^(-(j/2)^2) over the offsets that exist around it, and sample c +- d
// becomes e^(-d^2/e^4) e^(-(d/2)^2) 10 / S_(c+-d). With every offset -90..90
// there, S = sqrt(4 pi) to double precision; at the end 180 only the
// offsets -180..0 exist, S = (sqrt(4 pi) + 1) / 2.
TEST(WideSmoothing, OneTickOnTheFlatCurveInTheMiddleAndAtTheEnd) {
  const long double sqrt4pi = std::sqrt(4.0L * std::acos(-1.0L));
  const auto weight = [](int d) { return std::exp(-(d / 2.0L) * (d / 2.0L)); };
  const auto blend = [](int d) { return std::exp(-static_cast<long double>(d) * d / std::exp(4.0L)); };

  WideCurve middle{};
  middle[90] = 10.0;
  SmoothWideCurve(middle, 90, 0);
  EXPECT_NEAR(middle[90], 10.0L / sqrt4pi, 1e-12);
  EXPECT_NEAR(middle[90], 2.820948, 1e-6);
  for (int d = 1; d <= 90; ++d) {
    // Both sides hold the same terms, summed in mirrored order.
    EXPECT_DOUBLE_EQ(middle[90 - d], middle[90 + d]) << "offset " << d;
    EXPECT_NEAR(middle[90 + d], blend(d) * weight(d) * 10.0L / sqrt4pi, 1e-12) << "offset " << d;
  }

  WideCurve end{};
  end[180] = 10.0;
  SmoothWideCurve(end, 180, 0);
  const long double half = (sqrt4pi + 1.0L) / 2.0L;
  EXPECT_NEAR(end[180], 10.0L / half, 1e-12);
  EXPECT_NEAR(end[180], 4.400529, 1e-6);
  // Sample 179 also sees the offset +1, sample 178 the offsets +1 and +2.
  EXPECT_NEAR(end[179], blend(1) * weight(1) * 10.0L / (half + weight(1)), 1e-12);
  EXPECT_NEAR(end[178], blend(2) * weight(2) * 10.0L / (half + weight(1) + weight(2)), 1e-12);
  // The same tick at the lower end of the 0..90 curve gives the same values.
  Curve lower{};
  lower[0] = 10.0;
  SmoothCurve(lower, 0, 0);
  for (int d = 0; d <= 3; ++d) EXPECT_DOUBLE_EQ(end[180 - d], lower[d]) << "offset " << d;
}

TEST(WideSmoothing, RejectsASampleOrReachOutsideItsRange) {
  WideCurve curve{};
  EXPECT_THROW(SmoothWideCurve(curve, -1, 0), std::out_of_range);
  EXPECT_THROW(SmoothWideCurve(curve, 181, 0), std::out_of_range);
  EXPECT_THROW(SmoothWideCurve(curve, 90, -51), std::out_of_range);
  EXPECT_THROW(SmoothWideCurve(curve, 90, 51), std::out_of_range);
  EXPECT_EQ(curve, WideCurve{});
}

}  // namespace
