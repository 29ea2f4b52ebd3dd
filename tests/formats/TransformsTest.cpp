// The transforms of the whole distribution: small grids whose answers are
// worked by hand or by an independent calculation (the dot product of two
// directions for a tilt), the exact moves bit for bit, and the results read
// back by the strict readers.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "formats/EulumdatPhotometry.h"
#include "formats/FileReading.h"
#include "formats/Lm63Photometry.h"
#include "formats/SmallFiles.h"
#include "photometric/FileFigures.h"
#include "photometric/PlaneSections.h"
#include "photometric/Transforms.h"

namespace {

const std::string kData = PROJECT1_TEST_DATA;
constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Values = std::function<double(double c, double gamma)>;

// Data on the angles given, value(C, gamma) at each point, with metadata
// that the transforms must carry over.
PhotometricData Made(const std::vector<double>& horizontal, const std::vector<double>& vertical, const Values& value) {
  PhotometricData data;
  data.edition = "IESNA:LM-63-2002";
  data.keywords = {{"TEST", "T-1"}, {"MANUFAC", "Maker"}, {"LUMINAIRE", "Lum"}};
  data.lampCount = 2;
  data.lumensPerLamp = 1500;
  data.inputWatts = 31;
  data.opening = {2, 0.5, 0.25, 0.1};
  data.tilt.line = "NONE";
  data.horizontal = horizontal;
  data.vertical = vertical;
  for (const double c : horizontal)
    for (const double gamma : vertical) data.candela.push_back(value(c, gamma));
  return data;
}

// Every value different, C360 the same direction as C0.
double Distinct(double c, double gamma) { return 1000 + 10 * std::fmod(c, 360) + gamma; }

const std::vector<double> kGammas = {0, 30, 60, 90};

PhotometricData Full15() { return Made(Steps(0, 15, 360), kGammas, Distinct); }

// The planes of `data` round the circle as a full circle 0..360, C360 a copy
// of C0: what a symmetric set stands for, found independently of the
// transforms (FullCircle).
PhotometricData Expanded(const PhotometricData& data) {
  PhotometricData full = data;
  full.horizontal.clear();
  full.candela.clear();
  std::vector<CirclePlane> planes = FullCircle(data.horizontal);
  planes.push_back({360, planes.front().plane});
  for (const CirclePlane& plane : planes) {
    full.horizontal.push_back(plane.angle);
    for (std::size_t v = 0; v < data.vertical.size(); ++v) full.candela.push_back(data.At(plane.plane, v));
  }
  return full;
}

void ExpectSameGridAndValues(const PhotometricData& actual, const PhotometricData& expected, const std::string& what) {
  EXPECT_EQ(actual.horizontal, expected.horizontal) << what;
  EXPECT_EQ(actual.vertical, expected.vertical) << what;
  EXPECT_EQ(actual.candela, expected.candela) << what;
}

// The value of `data` at plane angle `c` and vertical angle `gamma`, both
// on its grid.
double ValueAt(const PhotometricData& data, double c, double gamma) {
  for (std::size_t h = 0; h < data.horizontal.size(); ++h)
    for (std::size_t v = 0; v < data.vertical.size(); ++v)
      if (data.horizontal[h] == c && data.vertical[v] == gamma) return data.At(h, v);
  ADD_FAILURE() << "no point C" << c << " gamma " << gamma;
  return kNaN;
}

struct Named {
  const char* what;
  PhotometricData data;
};

// One grid of each standard set, every value different where the set allows.
std::vector<Named> EachSet() {
  return {
      {"rotational", Made({0}, kGammas, Distinct)},
      {"quadrant", Made(Steps(0, 15, 90), kGammas, Distinct)},
      {"half C0-C180", Made(Steps(0, 15, 180), kGammas, Distinct)},
      {"half C90-C270", Made(Steps(90, 15, 270), kGammas, Distinct)},
      {"full circle 0..360", Full15()},
      {"full circle round to 345", Made(Steps(0, 15, 345), kGammas, Distinct)},
      {"irregular full circle", Made({0, 10, 30, 100, 180, 200, 290, 360}, kGammas, Distinct)},
  };
}

TEST(Transforms, ARotationByGridStepsMovesValuesExactlyAndItsInverseGivesThemBack) {
  const PhotometricData full = Full15();
  for (const double deg : {15.0, 30.0, -45.0, 375.0, 90.0}) {
    const PhotometricData turned = Rotate(full, deg);
    ASSERT_EQ(turned.horizontal, full.horizontal) << deg;
    for (const double c : full.horizontal) {
      const double from = std::fmod(std::fmod(c - deg, 360) + 360, 360);
      for (const double gamma : kGammas) EXPECT_EQ(ValueAt(turned, c, gamma), Distinct(from, gamma)) << deg << " C" << c;
    }
  }
  // Each set, turned by steps of its grid and back: the original (the
  // symmetric sets as the full circle they stand for, unless the turn keeps
  // their symmetry).
  for (const Named& set : EachSet()) {
    if (std::string(set.what) == "irregular full circle") continue;
    for (const double deg : {15.0, 45.0, 90.0, 180.0}) {
      const PhotometricData back = Rotate(Rotate(set.data, deg), -deg);
      const PlaneSet set0 = PlaneSetOf(set.data.horizontal);
      if (PlaneSetOf(back.horizontal) == set0) {
        ExpectSameGridAndValues(back, set.data, std::string(set.what) + " by " + std::to_string(deg));
      } else {
        ExpectSameGridAndValues(back, Expanded(set.data), std::string(set.what) + " by " + std::to_string(deg));
      }
    }
  }
}

TEST(Transforms, ARotationKeepsTheSymmetryItKeepsAndExpandsTheRest) {
  const PhotometricData quadrant = Made(Steps(0, 15, 90), kGammas, Distinct);
  const PhotometricData halfC0 = Made(Steps(0, 15, 180), kGammas, Distinct);
  const PhotometricData halfC90 = Made(Steps(90, 15, 270), kGammas, Distinct);
  struct Case {
    const char* what;
    PhotometricData data;
    double deg;
    std::vector<double> planes;
    // The plane of the data whose values each plane of the result has.
    std::function<double(double)> source;
  };
  const std::vector<Case> cases = {
      {"quadrant by 90", quadrant, 90, Steps(0, 15, 90), [](double c) { return 90 - c; }},
      {"quadrant by 180", quadrant, 180, Steps(0, 15, 90), [](double c) { return c; }},
      {"half C0-C180 by 90", halfC0, 90, Steps(90, 15, 270), [](double c) { return c - 90; }},
      {"half C0-C180 by 180", halfC0, 180, Steps(0, 15, 180), [](double c) { return 180 - c; }},
      {"half C0-C180 by 270", halfC0, 270, Steps(90, 15, 270), [](double c) { return 270 - c; }},
      {"half C90-C270 by 90", halfC90, 90, Steps(0, 15, 180), [](double c) { return 270 - c; }},
      {"half C90-C270 by -90", halfC90, -90, Steps(0, 15, 180), [](double c) { return c + 90; }},
      {"quadrant by 15", quadrant, 15, Steps(0, 15, 360), [](double c) {
         // C - 15 folded into the quadrant.
         const double a = std::fmod(c - 15 + 360, 360), b = a < 180 ? a : a - 180;
         return b <= 90 ? b : 180 - b;
       }},
  };
  for (const Case& k : cases) {
    const PhotometricData turned = Rotate(k.data, k.deg);
    ASSERT_EQ(turned.horizontal, k.planes) << k.what;
    for (const double c : k.planes)
      for (const double gamma : kGammas) EXPECT_EQ(ValueAt(turned, c, gamma), Distinct(k.source(c), gamma)) << k.what << " C" << c;
  }
  const PhotometricData rotational = Made({0}, kGammas, Distinct);
  ExpectSameGridAndValues(Rotate(rotational, 33.3), rotational, "rotational");
}

TEST(Transforms, ARotationBetweenPlanesInterpolatesRoundTheCircle) {
  // Planes C0, C90, C180, C270 of 0, 100, 200 and 300 cd (and C360 = C0):
  // turned by 45 each plane has the mean of the two planes 45 behind and
  // ahead of C - 45; by 30, a third of the way.
  const PhotometricData data = Made({0, 90, 180, 270, 360}, {0, 90}, [](double c, double) {
    return c == 360 ? 0.0 : 100 * c / 90;
  });
  const PhotometricData by45 = Rotate(data, 45);
  const PhotometricData by30 = Rotate(data, 30);
  const std::vector<double> expected45 = {150, 50, 150, 250, 150}, expected30 = {100, 200 / 3.0, 500 / 3.0, 800 / 3.0, 100};
  for (std::size_t h = 0; h < 5; ++h) {
    EXPECT_DOUBLE_EQ(by45.At(h, 0), expected45[h]) << h;
    EXPECT_DOUBLE_EQ(by30.At(h, 1), expected30[h]) << h;
  }
}

TEST(Transforms, AMirrorMovesPlanesAndTwiceGivesTheOriginal) {
  for (const Named& set : EachSet()) {
    for (const MirrorAxis axis : {MirrorAxis::C0C180, MirrorAxis::C90C270}) {
      const std::string what = std::string(set.what) + (axis == MirrorAxis::C0C180 ? " in C0-C180" : " in C90-C270");
      const PhotometricData once = Mirror(set.data, axis);
      ExpectSameGridAndValues(Mirror(once, axis), set.data, what);
      // Each plane of the result holds the values of the data at its mirror
      // image (found by the datasheet's own reading of the planes), and a
      // symmetric set stays the set it was.
      EXPECT_EQ(PlaneSetOf(once.horizontal), PlaneSetOf(set.data.horizontal)) << what;
      for (const CirclePlane& plane : FullCircle(once.horizontal)) {
        const double image = axis == MirrorAxis::C0C180 ? 360 - plane.angle : 180 - plane.angle;
        EXPECT_EQ(PlaneAt(once, plane.angle), PlaneAt(set.data, image)) << what << " C" << plane.angle;
      }
    }
  }
  // A closing C360 of its own values changes places with C0.
  PhotometricData own = Full15();
  own.candela.back() = 7;
  const PhotometricData mirrored = Mirror(own, MirrorAxis::C0C180);
  EXPECT_EQ(mirrored.At(0, 3), 7);
  ExpectSameGridAndValues(Mirror(mirrored, MirrorAxis::C0C180), own, "own C360");
}

TEST(Transforms, TiltZeroIsTheDataAndAUniformSphereStaysUniform) {
  for (const Named& set : EachSet()) {
    ExpectSameGridAndValues(Tilt(set.data, 0), set.data, set.what);
    ExpectSameGridAndValues(Tilt(set.data, 360), set.data, set.what);
  }
  const PhotometricData sphere = Made({0}, Steps(0, 5, 180), [](double, double) { return 250.0; });
  const double flux = ComputeFileFigures(sphere).fluxLm;
  for (const double deg : {10.0, 45.0, 90.0, -135.0, 180.0}) {
    const PhotometricData tilted = Tilt(sphere, deg);
    EXPECT_EQ(tilted.horizontal, Steps(0, 5, 360)) << deg;
    EXPECT_EQ(tilted.vertical, Steps(0, 5, 180)) << deg;
    for (const double value : tilted.candela) ASSERT_EQ(value, 250) << deg;
    EXPECT_NEAR(ComputeFileFigures(tilted).fluxLm, flux, 1e-12 * flux) << deg;
  }
}

TEST(Transforms, ATiltTakesEachDirectionFromTheOneItCameFrom) {
  // A rotational distribution linear in gamma: the value of a direction d of
  // the result is the value at the angle between d and where the nadir went
  // (C0, gamma t), by the dot product, which bilinear interpolation meets
  // exactly.
  const PhotometricData linear = Made({0}, Steps(0, 1, 180), [](double, double gamma) { return 100 + gamma; });
  for (const double t : {20.0, -35.0, 90.0}) {
    const PhotometricData tilted = Tilt(linear, t);
    const double tr = t * kPi / 180;
    for (std::size_t h = 0; h < tilted.horizontal.size(); h += 7) {
      for (std::size_t v = 0; v < tilted.vertical.size(); v += 5) {
        const double c = tilted.horizontal[h] * kPi / 180, g = tilted.vertical[v] * kPi / 180;
        const double cosine = std::sin(g) * std::cos(c) * std::sin(tr) + std::cos(g) * std::cos(tr);
        const double expected = 100 + std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / kPi;
        EXPECT_NEAR(tilted.At(h, v), expected, 1e-9) << t << " C" << tilted.horizontal[h] << " gamma " << tilted.vertical[v];
      }
    }
  }
  // A downlight's peak goes to C0 for a positive tilt, C180 for a negative.
  const PhotometricData spot = Made({0}, Steps(0, 1, 90), [](double, double gamma) { return 1000 * std::exp(-gamma / 5); });
  for (const double t : {30.0, -30.0}) {
    const FileFigures f = ComputeFileFigures(Tilt(spot, t));
    EXPECT_EQ(f.peakCd, 1000) << t;  // the nadir's own value, moved
    EXPECT_EQ(f.peakCDeg, t > 0 ? 0 : 180) << t;
    EXPECT_EQ(f.peakGammaDeg, 30) << t;
  }
}

TEST(Transforms, ATiltKeepsTheFluxWithinTheStatedTolerance) {
  // A narrow downlight (beam 20 degrees) at 1 degree in gamma: 0.1 %; a
  // measured high-bay luminaire at 0.5 degree, a EULUMDAT downlight and a
  // file of five planes at 5 degrees: 1 %.
  const PhotometricData narrow = Made(Steps(0, 15, 360), Steps(0, 1, 90), [](double c, double gamma) {
    return 5000 * std::exp(-(gamma / 12) * (gamma / 12)) * (1 + 0.2 * std::cos(c * kPi / 180));
  });
  ASSERT_NEAR(ComputeFileFigures(narrow).beamAngleDeg, 20, 0.1);
  struct File {
    const char* what;
    PhotometricData data;
    double tolerance;
  };
  const std::vector<File> files = {
      {"narrow downlight", narrow, 1e-3},
      {"measured high-bay", ReadFileNamed(kData + "/measured-highbay.ies").WholeOrThrow(), 1e-2},
      {"EULUMDAT downlight", ReadFileNamed(kData + "/eulumdat-downlight.ldt").WholeOrThrow(), 1e-2},
      {"five planes", ReadFileNamed(kData + "/lm63-2002-planes.ies").WholeOrThrow(), 1e-2},
  };
  for (const File& file : files) {
    const double flux = ComputeFileFigures(file.data).fluxLm;
    for (const double deg : {5.0, 30.0, 60.0, 90.0, -120.0}) {
      const PhotometricData tilted = Tilt(file.data, deg);
      EXPECT_NEAR(ComputeFileFigures(tilted).fluxLm, flux, file.tolerance * flux) << file.what << " by " << deg;
      EXPECT_EQ(PlaneSetOf(tilted.horizontal), PlaneSet::FullCircle) << file.what;
      EXPECT_EQ(tilted.vertical.back(), 180) << file.what;
    }
  }
  // A regular full circle at 5 degrees or finer keeps its own C angles.
  const PhotometricData tilted = Tilt(Made(Steps(0, 5, 355), Steps(0, 2.5, 90), Distinct), 10);
  EXPECT_EQ(tilted.horizontal, Steps(0, 5, 355));
  EXPECT_EQ(tilted.vertical, Steps(0, 2.5, 180));
}

TEST(Transforms, SymmetrisingTakesTheMeanOfTheDirectionsMadeEqual) {
  // Planes of 10, 20, 30 and 40 cd at C0, C90, C180, C270.
  const PhotometricData four = Made({0, 90, 180, 270, 360}, {0, 90}, [](double c, double) {
    return c == 360 ? 10.0 : 10 + c / 9;
  });
  struct Case {
    SymmetryKind kind;
    std::vector<double> planes;
    std::vector<double> values;  // one a plane
  };
  for (const Case& k : {Case{SymmetryKind::Rotational, {0}, {25}},
                        Case{SymmetryKind::Bilateral, {0, 90, 180}, {10, 30, 30}},
                        Case{SymmetryKind::Quadrant, {0, 90}, {20, 30}}}) {
    const PhotometricData result = Symmetrise(four, k.kind);
    ASSERT_EQ(result.horizontal, k.planes);
    for (std::size_t h = 0; h < k.planes.size(); ++h) {
      EXPECT_EQ(result.At(h, 0), k.values[h]) << h;
      EXPECT_EQ(result.At(h, 1), k.values[h]) << h;
    }
  }
  // Data that have the symmetry come back with the same values, bit for
  // bit; a full circle folds onto its own planes.
  const PhotometricData quadrant = Made(Steps(0, 15, 90), kGammas, Distinct);
  const PhotometricData halfC0 = Made(Steps(0, 7.5, 180), kGammas, Distinct);
  const PhotometricData rotational = Made({0}, kGammas, Distinct);
  ExpectSameGridAndValues(Symmetrise(rotational, SymmetryKind::Rotational), rotational, "rotational");
  ExpectSameGridAndValues(Symmetrise(halfC0, SymmetryKind::Bilateral), halfC0, "half");
  ExpectSameGridAndValues(Symmetrise(quadrant, SymmetryKind::Quadrant), quadrant, "quadrant");
  ExpectSameGridAndValues(Symmetrise(Expanded(quadrant), SymmetryKind::Quadrant), quadrant, "quadrant, expanded");
  ExpectSameGridAndValues(Symmetrise(Expanded(halfC0), SymmetryKind::Bilateral), halfC0, "half, expanded");
  ExpectSameGridAndValues(Symmetrise(quadrant, SymmetryKind::Bilateral), Made(Steps(0, 15, 180), kGammas,
                                                                              [](double c, double gamma) {
                                                                                return Distinct(c <= 90 ? c : 180 - c, gamma);
                                                                              }),
                          "quadrant as a half");
  // The rotational mean keeps the flux of the whole sphere.
  const PhotometricData planes = ReadFileNamed(kData + "/lm63-2002-planes.ies").WholeOrThrow();
  const double flux = ComputeFileFigures(planes).fluxLm;
  EXPECT_NEAR(ComputeFileFigures(Symmetrise(planes, SymmetryKind::Rotational)).fluxLm, flux, 1e-12 * flux);
}

TEST(Transforms, ResamplingIsBilinearOnTheSetsOwnRange) {
  // Linear in C and gamma over a quadrant: the grid's points meet the
  // plane's values.
  const auto plane = [](double c, double gamma) { return 1 + c + 2 * gamma; };
  const PhotometricData coarse = Made({0, 90}, {0, 90}, plane);
  const PhotometricData fine = Resample(coarse, 22.5, 15);
  ASSERT_EQ(fine.horizontal, Steps(0, 22.5, 90));
  ASSERT_EQ(fine.vertical, Steps(0, 15, 90));
  for (const double c : fine.horizontal)
    for (const double gamma : fine.vertical) EXPECT_DOUBLE_EQ(ValueAt(fine, c, gamma), plane(c, gamma)) << c << " " << gamma;
  // The same grid, or a coarser one on its points: values copied.
  const PhotometricData full = Full15();
  ExpectSameGridAndValues(Resample(full, 15, 30), full, "same grid");
  const PhotometricData coarser = Resample(full, 45, 90);
  for (const double c : Steps(0, 45, 360)) EXPECT_EQ(ValueAt(coarser, c, 90), Distinct(c, 90)) << c;
  // Each set keeps its range; a full circle gets its closing 360.
  struct Range {
    std::vector<double> horizontal;
    std::vector<double> expected;
  };
  for (const Range& r : {Range{{0}, {0}}, Range{Steps(90, 15, 270), Steps(90, 30, 270)},
                         Range{Steps(0, 15, 345), Steps(0, 30, 360)}, Range{Steps(0, 15, 180), Steps(0, 30, 180)}}) {
    EXPECT_EQ(Resample(Made(r.horizontal, kGammas, Distinct), 30, 45).horizontal, r.expected);
  }
}

TEST(Transforms, TheRecognisedSetIsTheSmallestTheValuesHave) {
  // Full circles whose values have each symmetry exactly: each plane takes
  // the value of the smallest angle among its mirror images.
  const auto c0 = [](double c) { return std::min(c, 360 - c); };
  const auto c90 = [](double c) { return std::min(c, std::fmod(540 - c, 360)); };
  struct Case {
    const char* what;
    std::function<double(double)> key;
    PlaneSet set;
    std::vector<double> planes;
  };
  const std::vector<Case> cases = {
      {"all equal", [](double) { return 0.0; }, PlaneSet::Rotational, {0}},
      {"both mirrors", [&](double c) { return std::min(c0(c), c0(std::fmod(180 + c, 360))); }, PlaneSet::Quadrant,
       Steps(0, 15, 90)},
      {"C0-C180", c0, PlaneSet::HalfC0C180, Steps(0, 15, 180)},
      {"C90-C270", c90, PlaneSet::HalfC90C270, Steps(90, 15, 270)},
      {"none", [](double c) { return c; }, PlaneSet::FullCircle, Steps(0, 15, 360)},
  };
  for (const Case& k : cases) {
    const PhotometricData data =
        Made(Steps(0, 15, 360), kGammas, [&](double c, double gamma) { return Distinct(k.key(std::fmod(c, 360)), gamma); });
    EXPECT_EQ(RecognisedPlaneSet(data), k.set) << k.what;
    const PhotometricData reduced = Reduce(data);
    ASSERT_EQ(reduced.horizontal, k.planes) << k.what;
    for (const double c : k.planes)
      for (const double gamma : kGammas) EXPECT_EQ(ValueAt(reduced, c, gamma), ValueAt(data, c, gamma)) << k.what;
    EXPECT_EQ(RecognisedPlaneSet(reduced), k.set) << k.what;
    // Read as its set, the reduced data are the data.
    for (const double c : Steps(0, 15, 345)) EXPECT_EQ(PlaneAt(reduced, c), PlaneAt(data, c)) << k.what << " C" << c;
  }
  // Values compared exactly: one ulp off, or a C360 of its own, is no
  // symmetry; each standard set is recognised as itself.
  PhotometricData almost = Made(Steps(0, 15, 360), kGammas, [](double, double gamma) { return 5 + gamma; });
  almost.candela[5 * kGammas.size() + 1] = std::nextafter(35.0, 99.0);
  EXPECT_EQ(RecognisedPlaneSet(almost), PlaneSet::FullCircle);
  PhotometricData ownClosing = Made(Steps(0, 15, 360), kGammas, [](double, double gamma) { return 5 + gamma; });
  ownClosing.candela.back() = 1;
  EXPECT_EQ(RecognisedPlaneSet(ownClosing), PlaneSet::FullCircle);
  for (const Named& set : EachSet()) EXPECT_EQ(RecognisedPlaneSet(set.data), PlaneSetOf(set.data.horizontal)) << set.what;
}

TEST(Transforms, EveryResultCarriesTheMetadataAndReadsBackStrictly) {
  const PhotometricData source = ReadFileNamed(kData + "/lm63-2002-planes.ies").WholeOrThrow();
  const PhotometricData eulumdat = ReadFileNamed(kData + "/eulumdat-downlight.ldt").WholeOrThrow();
  const std::vector<std::pair<const char*, std::function<PhotometricData(const PhotometricData&)>>> transforms = {
      {"rotate", [](const PhotometricData& d) { return Rotate(d, 37); }},
      {"mirror", [](const PhotometricData& d) { return Mirror(d, MirrorAxis::C90C270); }},
      {"tilt", [](const PhotometricData& d) { return Tilt(d, 25); }},
      {"symmetrise", [](const PhotometricData& d) { return Symmetrise(d, SymmetryKind::Bilateral); }},
      {"resample", [](const PhotometricData& d) { return Resample(d, 5, 2.5); }},
      {"reduce", [](const PhotometricData& d) { return Reduce(d); }},
  };
  for (const auto& [what, transform] : transforms) {
    for (const PhotometricData* data : {&source, &eulumdat}) {
      const PhotometricData result = transform(*data);
      EXPECT_EQ(result.keywords.size(), data->keywords.size()) << what;
      EXPECT_EQ(result.Keyword("LUMINAIRE"), data->Keyword("LUMINAIRE")) << what;
      EXPECT_EQ(result.eulumdat.has_value(), data->eulumdat.has_value()) << what;
      if (data->eulumdat) {
        EXPECT_EQ(result.eulumdat->luminaireName, data->eulumdat->luminaireName) << what;
      }
      EXPECT_EQ(result.lumensPerLamp, data->lumensPerLamp) << what;
      EXPECT_EQ(result.opening.width, data->opening.width) << what;
      for (const double value : result.candela) ASSERT_TRUE(std::isfinite(value) && value >= 0) << what;
      const PhotometricData lm63 = ReadLm63Photometry(WriteLm63Photometry(result));
      EXPECT_EQ(lm63.horizontal, result.horizontal) << what;
      EXPECT_EQ(lm63.candela.size(), result.candela.size()) << what;
      const PhotometricData ldt = ReadEulumdatPhotometry(WriteEulumdatPhotometry(result, "t.ldt"));
      EXPECT_EQ(ldt.vertical, result.vertical) << what;
    }
  }
}

TEST(Transforms, BadArgumentsAndDataAreRefusedWithAMessage) {
  const PhotometricData full = Full15();
  const std::vector<std::pair<const char*, std::function<void()>>> arguments = {
      {"rotation", [&] { Rotate(full, kNaN); }},
      {"rotation", [&] { Rotate(full, kInf); }},
      {"tilt", [&] { Tilt(full, -kInf); }},
      {"C step", [&] { Resample(full, 7, 30); }},
      {"gamma step", [&] { Resample(full, 15, 7); }},
      {"C step", [&] { Resample(full, 0, 30); }},
      {"C step", [&] { Resample(full, -15, 30); }},
      {"gamma step", [&] { Resample(full, 15, kNaN); }},
      {"C step", [&] { Resample(full, 0.01, 30); }},
      {"C step", [&] { Resample(Made(Steps(0, 15, 90), kGammas, Distinct), 120, 30); }},
  };
  for (const auto& [what, call] : arguments) {
    try {
      call();
      ADD_FAILURE() << what << ": no refusal";
    } catch (const TransformArgumentError& error) {
      EXPECT_NE(std::string(error.what()).find(what), std::string::npos) << error.what();
    }
  }
  PhotometricData negative = full;
  negative.candela[7] = -1;
  PhotometricData notFinite = full;
  notFinite.candela[3] = kNaN;
  PhotometricData truncated = full;
  truncated.candela.pop_back();
  for (const PhotometricData& bad : {negative, notFinite, truncated}) {
    EXPECT_THROW(Rotate(bad, 15), TransformDataError);
    EXPECT_THROW(Mirror(bad, MirrorAxis::C0C180), TransformDataError);
    EXPECT_THROW(Tilt(bad, 0), TransformDataError);
    EXPECT_THROW(Symmetrise(bad, SymmetryKind::Quadrant), TransformDataError);
    EXPECT_THROW(Resample(bad, 15, 30), TransformDataError);
    EXPECT_THROW(Reduce(bad), TransformDataError);
  }
  try {
    Rotate(negative, 15);
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "the value -1 cd at C15 gamma 90 is not a finite intensity of 0 or more");
  }
}

}  // namespace
