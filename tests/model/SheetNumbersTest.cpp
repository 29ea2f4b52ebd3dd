// The numbers a datasheet prints and the decades of the report's log chart.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/LogDecades.h"
#include "model/SheetNumbers.h"

namespace {

TEST(SheetNumbers, ThreeDigitsGroupedWithoutAnExponentBelowAMillion) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1327.4, "1 330"},        {577.2, "577"},         {0.4704, "0.47"},      {0.00653, "0.00653"},
      {6.28, "6.28"},           {62.8, "62.8"},         {100, "100"},          {12345, "12 300"},
      {999999, "1E+6"},         {123456, "123 000"},    {999.6, "1 000"},      {1000, "1 000"},
      {1.5e7, "1.5E+7"},        {2.46e13, "2.46E+13"},  {0, "0"},              {-1327.4, "-1 330"},
      {0.0099996, "0.01"},      {0.0001, "0.0001"},     {2.5e-5, "2.5E-5"},    {5.0, "5"},
      {std::nan(""), "n/a"},    {std::numeric_limits<double>::infinity(), "n/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(SheetNumber(c.value), c.text) << c.value;
  EXPECT_EQ(SheetQuantity(1327.4, "lm"), "1 330 lm");
  EXPECT_EQ(SheetQuantity(0.4704, "%"), "0.47 %");
}

TEST(LogDecades, FromTheDecadeBelowTheSmallestValueThatMattersToTheFirstAboveThePeak) {
  const struct {
    std::vector<double> values;
    int low;
    int high;
  } cases[] = {
      {{577, 200, 3}, 0, 3},            // 3 cd matters (above 0.577): 1 .. 1000
      {{577, 200, 0.1}, 2, 3},          // 0.1 is below 1e-3 of the peak: 100 .. 1000
      {{1000, 1}, -1, 4},               // on a decade's line: the next one beyond
      {{1000}, 2, 4},                   // one value: a decade either side
      {{2.2e12, 5e11}, 11, 13},         // a bright peak gets no empty decades below
      {{0.004, 0.003}, -3, -2},         // small values
      {{0, 0}, 0, 1},                   // no light
      {{std::nan(""), 50}, 1, 2},       // a value that is not finite does not count
  };
  for (const auto& c : cases) {
    const DecadeRange range = FittedDecades(c.values);
    EXPECT_EQ(range.low, c.low) << c.values.front();
    EXPECT_EQ(range.high, c.high) << c.values.front();
  }
}

}  // namespace
