// The polar diagram's radial scales: linear and logarithmic, zoomed, and
// the radius of an intensity on them.

#include <gtest/gtest.h>

#include <cmath>

#include "model/PolarScale.h"

namespace {

TEST(PolarScale, FitsThePeakAsTheChoiceSays) {
  struct Case {
    PolarScaleChoice choice;
    double peak;
    bool logarithmic;
    double fullCd;
    double centreCd;
  };
  for (const Case& x : {
           // 2000 cd: rings of 500 up to 2000; zoomed twice, the rings for 1000 cd (200 .. 1000).
           Case{{false, 0}, 2000, false, 2000, 0},
           Case{{false, 1}, 2000, false, 1000, 0},
           // Zoomed 16 times, 125 cd: the 1-2-5 step that reaches it within 6 rings is 50.
           Case{{false, 4}, 2000, false, 150, 0},
           // Logarithmic: the decade above the peak, 5 decades below it, one fewer a zoom step.
           Case{{true, 0}, 2000, true, 1e4, 0.1},
           Case{{true, 4}, 2000, true, 1e4, 1e3},
           Case{{true, 0}, 1000, true, 1e3, 1e-2},
       }) {
    const PolarScale scale = FitPolarScale(x.choice, x.peak);
    EXPECT_EQ(scale.logarithmic, x.logarithmic);
    EXPECT_DOUBLE_EQ(scale.fullCd, x.fullCd) << x.peak;
    if (x.logarithmic) {
      EXPECT_DOUBLE_EQ(scale.centreCd, x.centreCd) << x.peak;
    }
  }
}

TEST(PolarScale, RadiiAndCandelaOnEachScale) {
  const PolarScale linear{false, 1000, 0};
  EXPECT_DOUBLE_EQ(linear.RadiusOf(500), 0.5);
  EXPECT_DOUBLE_EQ(linear.RadiusOf(4000), 1.0) << "cut at the outer ring";
  EXPECT_DOUBLE_EQ(linear.CandelaAt(0.25), 250);
  EXPECT_DOUBLE_EQ(linear.CandelaAt(3), 1000);
  const PolarScale log{true, 1e4, 0.1};  // five decades
  EXPECT_NEAR(log.RadiusOf(100), 0.6, 1e-12);
  EXPECT_DOUBLE_EQ(log.RadiusOf(0.01), 0.0);
  EXPECT_NEAR(log.CandelaAt(0.5), std::pow(10.0, 1.5), 1e-9);

  // The diagram on the log scale: a ring a decade at 0.2, 0.4, ... of the radius.
  Curve flat;
  flat.fill(std::log(100.0));
  const PolarDiagram diagram = PolarDiagramOnScale(flat, ComputePhotometry(flat), log);
  ASSERT_EQ(diagram.ringsCd.size(), 5u);
  EXPECT_DOUBLE_EQ(diagram.ringsCd.front(), 1.0);
  EXPECT_NEAR(diagram.ringRadii.front(), 0.2, 1e-12);
  EXPECT_NEAR(diagram.ringRadii.back(), 1.0, 1e-12);
  // Straight down, 100 cd at three fifths of the radius.
  EXPECT_NEAR(diagram.curve[90].y, 0.6, 1e-12);
  EXPECT_NEAR(diagram.curve[90].x, 0.0, 1e-12);
}

}  // namespace
