// The figures of a file's own data: small files whose answers are known in
// closed form, and agreement with an independent numerical integration.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "formats/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "formats/Lm63Photometry.h"
#include "formats/SmallFiles.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One small file with its expected figures: total flux, the flux below and above gamma 90, and
// beam and field angles. The eulumdat flag picks which reader parses the file.
struct Known {
  const char* what;
  std::string file;
  bool eulumdat;
  double flux, down, up;
  double beam, field;  // NaN: none
};

// Keeps the first 49 lines of the sample and appends twelve values, three each of 100, 200, 300
// and 400. Each plane is constant, so the flux depends only on how the planes are joined round the
// circle.
std::string WrappedEulumdat() {
  std::vector<std::string> lines = EulumdatLines();
  lines[2] = "0";  // no symmetry: all four planes stored, C270 wraps to C0
  lines.resize(49);
  for (const char* value : {"100", "200", "300", "400"})
    for (int v = 0; v < 3; ++v) lines.push_back(value);
  return Joined(lines);
}

// The tolerance is relative, 1e-12. The added 1e-300 lets an expected zero pass only for an actual
// value within 1e-300 of zero. An expected NaN demands a NaN, meaning the figure is absent.
void ExpectRelative(double actual, double expected, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
  } else {
    EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected) + 1e-300) << what;
  }
}

TEST(FileFigures, SmallFilesGiveTheirClosedFormAnswers) {
  const double none = std::nan("");
  const auto constant = [](double value) { return [value](std::size_t, std::size_t) { return value; }; };
  const std::vector<Known> files = {
      {"flat sphere", Lm63File({0}, Steps(0, 10, 180), constant(100)), false, 400 * kPi, 200 * kPi, 200 * kPi, none, none},
      {"linear fall to 90", Lm63File({0}, {0, 90}, [](std::size_t, std::size_t v) { return v == 0 ? 100.0 : 0.0; }),
       false, 200 * kPi - 400, 200 * kPi - 400, 0, 90, 162},
      {"uplight 90..180", Lm63File({0}, {90, 135, 180}, constant(50)), false, 100 * kPi, 0, 100 * kPi, none, none},
      {"quadrant", Lm63File({0, 90}, {0, 90}, [](std::size_t h, std::size_t) { return h == 0 ? 100.0 : 300.0; }),
       false, 400 * kPi, 400 * kPi, 0, none, none},
      {"half C90..C270", Lm63File({90, 270}, {0, 90}, [](std::size_t h, std::size_t) { return h == 0 ? 100.0 : 300.0; }),
       false, 400 * kPi, 400 * kPi, 0, none, none},
      {"full circle with its closing 360",
       Lm63File({0, 90, 180, 270, 360}, {0, 90},
                [](std::size_t h, std::size_t) { return h == 4 ? 100.0 : 100.0 * static_cast<double>(h + 1); }),
       false, 500 * kPi, 500 * kPi, 0, none, none},
      {"wrapped EULUMDAT circle", WrappedEulumdat(), true, 500 * kPi, 500 * kPi, 0, none, none},
      {"multiplier 3, ballast factor 0.5", Lm63File({0}, {0, 90}, constant(100), "1 1000 3", "0.5 1 20"), false,
       300 * kPi, 300 * kPi, 0, none, none},
      {"cut across 90", Lm63File({0}, {0, 80, 100, 180}, constant(10)), false, 40 * kPi, 20 * kPi, 20 * kPi, none, none},
  };
  // Planes are joined linearly in C. So 100 and 300 average 200, giving 400π on a hemisphere, and
  // 100..400 closed back to 100 averages 250, giving 500π. Multiplier 3 and ballast factor 0.5
  // make 100 cd into 150 cd. The 80..100 segment must be split at 90, 20π each side.
  for (const Known& known : files) {
    const PhotometricData data = known.eulumdat ? ReadEulumdatPhotometry(known.file) : ReadLm63Photometry(known.file);
    const FileFigures f = ComputeFileFigures(data);
    ExpectRelative(f.fluxLm, known.flux, std::string(known.what) + " flux");
    ExpectRelative(f.downwardFluxLm, known.down, std::string(known.what) + " downward");
    ExpectRelative(f.upwardFluxLm, known.up, std::string(known.what) + " upward");
    ExpectRelative(f.beamAngleDeg, known.beam, std::string(known.what) + " beam");
    ExpectRelative(f.fieldAngleDeg, known.field, std::string(known.what) + " field");
  }
}

// The lamp flux is 2 lamps × 750 lm. The plane spread is 500 − 100 at gamma 45, the only angle
// where the planes differ.
TEST(FileFigures, PeakLampFluxAndSymmetry) {
  const PhotometricData quadrant = ReadLm63Photometry(
      Lm63File({0, 45, 90}, {0, 45, 90}, [](std::size_t h, std::size_t v) { return h == 1 && v == 1 ? 500.0 : 100.0; },
               "2 750 1"));
  const FileFigures f = ComputeFileFigures(quadrant);
  EXPECT_EQ(f.peakCd, 500);
  EXPECT_EQ(f.peakCDeg, 45);
  EXPECT_EQ(f.peakGammaDeg, 45);
  EXPECT_EQ(f.lampFluxLm, 1500);
  EXPECT_DOUBLE_EQ(f.lor, f.fluxLm / 1500);
  EXPECT_EQ(f.planes, 3);
  EXPECT_FALSE(f.symmetric);
  EXPECT_EQ(f.planeSpreadCd, 400);

  // Lumens of −1 mark absolute photometry: there is no lamp flux, so lamp flux and light output
  // ratio are NaN. All planes are equal, so the file counts as symmetric.
  const FileFigures absolute =
      ComputeFileFigures(ReadLm63Photometry(Lm63File({0, 90}, {0, 90}, [](std::size_t, std::size_t) { return 2.0; }, "1 -1 1")));
  EXPECT_TRUE(std::isnan(absolute.lampFluxLm));
  EXPECT_TRUE(std::isnan(absolute.lor));
  EXPECT_TRUE(absolute.symmetric);
}

// The integral of the piecewise linear distribution of one plane by
// composite Simpson's rule, fine enough to be exact to double precision.
double SimpsonFlux(const std::vector<double>& angles, const std::vector<double>& values) {
  // An even count, as Simpson's rule needs. Each stored segment is integrated on its own, so every
  // kink of the linear distribution falls on a segment end.
  constexpr int kSteps = 2000;
  long double sum = 0;
  for (std::size_t k = 1; k < angles.size(); ++k) {
    const long double a = angles[k - 1] * kPi / 180, b = angles[k] * kPi / 180, h = (b - a) / kSteps;
    const auto f = [&](long double g) { return (values[k - 1] + (values[k] - values[k - 1]) * (g - a) / (b - a)) * std::sin(g); };
    long double s = f(a) + f(b);
    for (int i = 1; i < kSteps; ++i) s += (i % 2 == 1 ? 4 : 2) * f(a + i * h);
    sum += s * h / 3;
  }
  return static_cast<double>(2 * kPi * sum);
}

TEST(FileFigures, AgreeWithAnIndependentIntegration) {
  // The fixed seed gives the same 20 distributions on every run.
  std::mt19937 random(16);
  std::uniform_real_distribution<double> candela(0, 5000);
  std::uniform_real_distribution<double> step(0.2, 12);
  for (int n = 0; n < 20; ++n) {
    std::vector<double> angles = {0};
    while (angles.back() < 168) angles.push_back(angles.back() + step(random));
    // The loop stops at the first angle of at least 168. That angle is below 180 because steps are
    // under 12, so the 180 appended here still increases.
    angles.push_back(180);
    std::vector<double> values;
    for (std::size_t k = 0; k < angles.size(); ++k) {
      // Case 0 is smooth, 1000·cos(g/2), falling to zero at 180; the others are random values up
      // to 5000 cd.
      values.push_back(n == 0 ? 1000 * std::cos(angles[k] * kPi / 360) : candela(random));
    }
    const PhotometricData data = ReadLm63Photometry(Lm63File({0}, angles, [&](std::size_t, std::size_t v) { return values[v]; }));
    // Integrates the angles and values as read back, so any rounding in writing the file is not
    // counted against the figures.
    const double expected = SimpsonFlux(data.vertical, data.candela);
    EXPECT_NEAR(ComputeFileFigures(data).fluxLm, expected, 1e-9 * expected) << n;
  }
}

}  // namespace
