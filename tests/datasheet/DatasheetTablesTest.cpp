// The datasheet's tables against values worked out by hand: closed forms of
// a uniform sphere, a Lambertian downlight and a narrow downlight, whose
// zonal fluxes, spacing and illuminance follow from the intensity alone.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "datasheet/DatasheetTables.h"
#include "datasheet/DatasheetText.h"
#include "photometric/FileFigures.h"

namespace {

constexpr double kPi = std::numbers::pi;
double Rad(double degrees) { return degrees * kPi / 180; }

// A file of the planes `horizontal` and the vertical angles first..last by
// `step`, each value intensity(C, gamma); relative photometry with
// `lampLm` lamp lumens (absolute when negative).
PhotometricData File(std::vector<double> horizontal, double first, double last, double step,
                     const std::function<double(double, double)>& intensity, double lampLm) {
  PhotometricData data;
  data.edition = "IESNA:LM-63-2002";
  data.lampCount = 1;
  data.lumensPerLamp = lampLm;
  data.horizontal = std::move(horizontal);
  for (double g = first; g <= last + 1e-9; g += step) data.vertical.push_back(g);
  for (const double c : data.horizontal)
    for (const double g : data.vertical) data.candela.push_back(intensity(c, g));
  return data;
}

// 100 cd in every direction; 2000 lamp lumens.
PhotometricData UniformSphere() { return File({0}, 0, 180, 5, [](double, double) { return 100.0; }, 2000); }

// 1000 cos(gamma) cd below the horizontal, by 1 degree; lamps of 1000 pi /
// 0.8 lm, so that the LOR is 0.8.
PhotometricData Lambertian() {
  return File({0}, 0, 90, 1, [](double, double g) { return 1000 * std::cos(Rad(g)); }, 1000 * kPi / 0.8);
}

// All its light within 10 degrees of straight down; absolute photometry.
PhotometricData NarrowDownlight() {
  return File({0}, 0, 90, 5, [](double, double g) { return g <= 5 ? 1000.0 : 0.0; }, -1);
}

// Between planes linear in C round the circle the planes stand for;
// between vertical angles linear in gamma; no light beyond them.
TEST(DatasheetIntensity, InterpolatedAndMirroredRoundTheCircle) {
  const auto value = [](double c, double g) { return 1000 + 10 * c + g; };
  const PhotometricData half = File({0, 30, 60, 90, 120, 150, 180}, 0, 90, 10, value, 1000);
  const IntensitySampler sampler(half);
  EXPECT_DOUBLE_EQ(sampler.At(30, 20), value(30, 20));
  EXPECT_DOUBLE_EQ(sampler.At(45, 25), value(45, 25));  // linear in both
  EXPECT_DOUBLE_EQ(sampler.At(270, 20), value(90, 20));  // C270 mirrors C90
  EXPECT_DOUBLE_EQ(sampler.At(-30, 20), value(30, 20));  // C330 mirrors C30
  EXPECT_DOUBLE_EQ(sampler.At(0, 95), 0);
  EXPECT_DOUBLE_EQ(IntensityAt(half, 400, 20), value(40, 20));

  // A full circle without its closing 360 wraps round from 345 to 0.
  std::vector<double> planes;
  for (int c = 0; c < 360; c += 15) planes.push_back(c);
  const PhotometricData full = File(planes, 0, 180, 5, value, 1000);
  EXPECT_DOUBLE_EQ(IntensityAt(full, 352.5, 40), (value(345, 40) + value(0, 40)) / 2);
}

// Data the readers would not give but a caller might: no crash, and no
// figure that is not one.
TEST(DatasheetFluxes, DegenerateDataGiveNoFalseFigures) {
  PhotometricData single = File({0}, 0, 0, 1, [](double, double) { return 5.0; }, 100);
  const DatasheetTables t = ComputeDatasheetTables(single);
  EXPECT_EQ(t.fluxLm, 0);
  EXPECT_EQ(t.cieFluxCode, (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(t.luminance.given);
  const PhotometricData dark = File({0}, 0, 90, 5, [](double, double) { return 0.0; }, 100);
  const DatasheetTables none = ComputeDatasheetTables(dark);
  EXPECT_TRUE(std::isnan(none.spacing.c0));
  EXPECT_EQ(none.cu.values[3][0], 0);
  EXPECT_TRUE(ComputeFloorIlluminance(dark, 2.5).isolux.empty());
}

TEST(DatasheetFluxes, UniformSphereZonesEfficacyRatiosAndFluxCode) {
  PhotometricData data = UniformSphere();
  data.inputWatts = 20;
  const DatasheetTables t = ComputeDatasheetTables(data);
  const double flux = 4 * kPi * 100;
  EXPECT_NEAR(t.fluxLm, flux, 1e-9 * flux);
  EXPECT_NEAR(t.downwardFluxLm, flux / 2, 1e-9 * flux);
  EXPECT_NEAR(t.efficacyLmPerW, flux / 20, 1e-9 * flux);
  EXPECT_NEAR(t.lor, flux / 2000, 1e-12);
  EXPECT_NEAR(t.dlor, flux / 4000, 1e-12);
  EXPECT_NEAR(t.ulor, flux / 4000, 1e-12);
  // Flux within gamma of an isotropic source: 2 pi I (1 - cos gamma).
  double cumulative = 0;
  for (int k = 0; k < 18; ++k) {
    const double zone = 2 * kPi * 100 * (std::cos(Rad(10 * k)) - std::cos(Rad(10 * k + 10)));
    cumulative += zone;
    EXPECT_NEAR(t.zonalLumens[k].fromDeg, 10 * k, 0);
    EXPECT_NEAR(t.zonalLumens[k].lm, zone, 1e-9 * flux) << k;
    EXPECT_NEAR(t.zonalLumens[k].cumulativeLm, cumulative, 1e-9 * flux) << k;
    EXPECT_NEAR(t.zonalLumens[k].cumulativeShareOfLuminaire, cumulative / flux, 1e-12) << k;
    EXPECT_NEAR(t.zonalLumens[k].cumulativeShareOfLamps, cumulative / 2000, 1e-12) << k;
  }
  // The flux code's zones hold a quarter, a half and three quarters of the
  // downward flux; half the flux goes down; the LOR is 62.8 %.
  EXPECT_EQ(t.cieFluxCode, (std::array<int, 5>{25, 50, 75, 50, 63}));
}

TEST(DatasheetFluxes, LambertianFluxCodeAndNoWatts) {
  const DatasheetTables t = ComputeDatasheetTables(Lambertian());
  // Within gamma a cosine distribution holds sin^2 gamma of its flux: 43.75,
  // 75 and 93.75 %; all of it downward; LOR 80 %.
  EXPECT_EQ(t.cieFluxCode, (std::array<int, 5>{44, 75, 94, 100, 80}));
  // The chords between whole degrees lie below the cosine by up to
  // (1 degree)^2 / 8 of it: 3e-5 of the flux.
  EXPECT_NEAR(t.fluxLm, 1000 * kPi, 3e-5 * 1000 * kPi);
  EXPECT_TRUE(std::isnan(t.efficacyLmPerW));
  EXPECT_EQ(t.upwardFluxLm, 0);
}

TEST(DatasheetFluxes, ZonesOfAnAsymmetricFileAddUpToItsFlux) {
  const PhotometricData data = File({0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195, 210, 225, 240, 255,
                                     270, 285, 300, 315, 330, 345},
                                    0, 180, 2.5,
                                    [](double c, double g) {
                                      return (100 + 60 * std::cos(Rad(c))) * (1.2 + std::cos(Rad(g))) + 0.3 * g;
                                    },
                                    5000);
  const FileFigures figures = ComputeFileFigures(data);
  const DatasheetTables t = ComputeDatasheetTables(data);
  double sum = 0, down = 0;
  for (int k = 0; k < 18; ++k) {
    sum += t.zonalLumens[k].lm;
    if (k < 9) down += t.zonalLumens[k].lm;
  }
  EXPECT_NEAR(sum, figures.fluxLm, 1e-9 * figures.fluxLm);
  EXPECT_NEAR(down, figures.downwardFluxLm, 1e-9 * figures.fluxLm);
  EXPECT_NEAR(t.zonalLumens[17].cumulativeLm, figures.fluxLm, 1e-9 * figures.fluxLm);
  EXPECT_NEAR(t.lor, figures.fluxLm / 5000, 1e-12);
}

// Coefficients of utilisation worked out by hand from the zonal cavity
// formulas (zone fractions 2 pi I(mid-zone) (cos a - cos b) / lamp lumens).
TEST(DatasheetCu, LambertianTableEntries) {
  const DatasheetTables t = ComputeDatasheetTables(Lambertian());
  const struct {
    int rcr;
    std::array<int, 18> row;
  } rows[] = {
      {0, {96, 96, 96, 96, 93, 93, 93, 93, 89, 89, 89, 85, 85, 85, 82, 82, 82, 80}},
      {1, {87, 82, 79, 75, 84, 81, 77, 74, 77, 74, 72, 74, 72, 70, 71, 69, 67, 66}},
      {3, {71, 62, 55, 50, 69, 61, 54, 49, 58, 53, 48, 56, 51, 48, 54, 50, 47, 45}},
      {5, {60, 49, 41, 36, 58, 48, 41, 36, 46, 40, 35, 45, 39, 35, 43, 38, 34, 33}},
      {10, {41, 31, 24, 20, 40, 30, 24, 20, 29, 24, 20, 29, 23, 19, 28, 23, 19, 18}},
  };
  for (const auto& row : rows) EXPECT_EQ(t.cu.values[row.rcr], row.row) << "RCR " << row.rcr;
}

TEST(DatasheetCu, UniformSphereUsesItsUpwardLight) {
  const DatasheetTables t = ComputeDatasheetTables(UniformSphere());
  EXPECT_EQ(t.cu.values[0], (std::array<int, 18>{67, 67, 67, 67, 62, 62, 62, 62, 52, 52, 52, 43, 43, 43, 35, 35, 35, 31}));
  EXPECT_EQ(t.cu.values[2], (std::array<int, 18>{53, 47, 42, 38, 48, 43, 38, 35, 35, 32, 29, 29, 26, 24, 22, 20, 19, 16}));
  EXPECT_EQ(t.cu.values[6], (std::array<int, 18>{36, 28, 22, 18, 33, 25, 20, 16, 21, 17, 14, 17, 14, 11, 13, 11, 9, 7}));
}

TEST(DatasheetCu, BlackRoomTakesTheDirectLightAlone) {
  // With a black ceiling and black walls the work plane gets what falls on
  // it directly: all of a narrow downlight's flux, whatever the room; the
  // Lambertian's share is the direct ratio, sum of K_z times the zones.
  const std::array<double, 18> narrow = CavityZoneFractions(NarrowDownlight());
  EXPECT_NEAR(narrow[0], 1, 1e-12);
  for (const double rcr : {0.5, 1.0, 4.0, 10.0}) EXPECT_NEAR(CoefficientOfUtilisation(narrow, rcr, 0, 0, 0.2), 1, 1e-12);
  const DatasheetTables t = ComputeDatasheetTables(NarrowDownlight());
  // RCR 0: 1 / (1 - 0.2 ceiling).
  EXPECT_EQ(t.cu.values[0], (std::array<int, 18>{119, 119, 119, 119, 116, 116, 116, 116, 111, 111, 111, 106, 106, 106,
                                                 102, 102, 102, 100}));

  const std::array<double, 18> lambertian = CavityZoneFractions(Lambertian());
  const struct {
    double rcr, expected;
  } direct[] = {{1, 0.6570815}, {3, 0.4488138}, {5, 0.3261791}, {10, 0.1795120}};
  for (const auto& d : direct) EXPECT_NEAR(CoefficientOfUtilisation(lambertian, d.rcr, 0, 0, 0.2), d.expected, 1e-6);
  EXPECT_TRUE(std::isnan(CoefficientOfUtilisation(lambertian, 1, 1, 0.5, 0.2)));
}

// The spacing criterion in closed form: an isotropic source 2 cos^3 = 1
// (axes) and 4 cos^3 = 1 (diagonal); a cosine distribution 2 cos^4 = 1 and
// 4 cos^4 = 1; a cos^2 one 2 cos^5 = 1.
TEST(DatasheetSpacing, ClosedForms) {
  const auto sc = [](double cosine, double factor) { return factor * std::sqrt(1 / (cosine * cosine) - 1); };
  const SpacingCriterion sphere = ComputeDatasheetTables(UniformSphere()).spacing;
  EXPECT_NEAR(sphere.c0, sc(std::pow(2, -1.0 / 3), 2), 1e-9);
  EXPECT_NEAR(sphere.c90, sc(std::pow(2, -1.0 / 3), 2), 1e-9);
  EXPECT_NEAR(sphere.diagonal, sc(std::pow(4, -1.0 / 3), std::sqrt(2.0)), 1e-9);
  EXPECT_NEAR(sphere.c0, 1.53, 0.005);

  const SpacingCriterion lambertian = ComputeDatasheetTables(Lambertian()).spacing;
  EXPECT_NEAR(lambertian.c0, sc(std::pow(2, -0.25), 2), 1e-3);
  EXPECT_NEAR(lambertian.diagonal, std::sqrt(2.0), 1e-3);

  // A quadrant file: cos in C0, cos^2 in C90, between them linear in C.
  const PhotometricData quadrant = File({0, 30, 60, 90}, 0, 90, 1,
                                        [](double c, double g) {
                                          const double t = c / 90;
                                          return 1000 * ((1 - t) * std::cos(Rad(g)) + t * std::pow(std::cos(Rad(g)), 2));
                                        },
                                        3000);
  const SpacingCriterion q = ComputeDatasheetTables(quadrant).spacing;
  EXPECT_NEAR(q.c0, sc(std::pow(2, -0.25), 2), 1e-3);
  EXPECT_NEAR(q.c90, sc(std::pow(2, -0.2), 2), 1e-3);

  // No light straight down: no criterion.
  const SpacingCriterion up = ComputeDatasheetTables(File({0}, 90, 180, 5, [](double, double) { return 5.0; }, 100)).spacing;
  EXPECT_TRUE(std::isnan(up.c0) && std::isnan(up.c90) && std::isnan(up.diagonal));
}

// Luminance I / A of a constant 1000 cd through openings of each shape.
TEST(DatasheetLuminance, OpeningsOfEachShape) {
  const auto with = [](const char* edition, int units, double w, double l, double h) {
    PhotometricData data = File({0}, 0, 90, 5, [](double, double) { return 1000.0; }, 1000);
    data.edition = edition;
    data.opening = {units, w, l, h};
    return ComputeDatasheetTables(data).luminance;
  };
  const auto cosine = [](std::size_t i) { return std::cos(Rad(LuminanceTable::kGammaDeg[i])); };
  const auto sine = [](std::size_t i) { return std::sin(Rad(LuminanceTable::kGammaDeg[i])); };
  const struct {
    const char* name;
    LuminanceTable table;
    std::function<double(std::size_t)> c0Area, c90Area;
  } cases[] = {
      {"flat rectangle", with("IESNA:LM-63-2002", 2, 0.6, 1.2, 0), [&](std::size_t i) { return 0.72 * cosine(i); },
       [&](std::size_t i) { return 0.72 * cosine(i); }},
      {"box with luminous sides", with("IESNA:LM-63-2002", 2, 0.5, 1.0, 0.1),
       [&](std::size_t i) { return 0.5 * cosine(i) + 0.05 * sine(i); },
       [&](std::size_t i) { return 0.5 * cosine(i) + 0.1 * sine(i); }},
      {"circle", with("IESNA:LM-63-2002", 2, -0.2, -0.2, 0), [&](std::size_t i) { return kPi * 0.01 * cosine(i); },
       [&](std::size_t i) { return kPi * 0.01 * cosine(i); }},
      {"vertical cylinder", with("IESNA:LM-63-2002", 2, -0.2, -0.2, 0.1),
       [&](std::size_t i) { return kPi * 0.01 * cosine(i) + 0.02 * sine(i); },
       [&](std::size_t i) { return kPi * 0.01 * cosine(i) + 0.02 * sine(i); }},
      {"sphere", with("IESNA:LM-63-2019", 2, -0.2, -0.2, -0.2), [](std::size_t) { return kPi * 0.01; },
       [](std::size_t) { return kPi * 0.01; }},
      {"1995 rectangle in feet", with("IESNA:LM-63-1995", 1, 2, 4, 0),
       [&](std::size_t i) { return 8 * 0.3048 * 0.3048 * cosine(i); },
       [&](std::size_t i) { return 8 * 0.3048 * 0.3048 * cosine(i); }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.table.given) << c.name;
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_NEAR(c.table.c0[i], 1000 / c.c0Area(i), 1e-9 * c.table.c0[i]) << c.name << " " << i;
      EXPECT_NEAR(c.table.c90[i], 1000 / c.c90Area(i), 1e-9 * c.table.c90[i]) << c.name << " " << i;
    }
  }
  EXPECT_NEAR(cases[0].table.c0[0], 1964.186, 0.001);
  EXPECT_FALSE(with("IESNA:LM-63-2002", 2, 0, 0, 0).given);

  // EULUMDAT: a round luminous area of 200 mm, 50 mm high at C0 and C180.
  PhotometricData ldt = File({0}, 0, 90, 5, [](double, double) { return 1000.0; }, 1000);
  ldt.edition.clear();
  ldt.eulumdat.emplace();
  ldt.eulumdat->dimensionsMm = {300, 0, 100, 200, 0, 50, 0, 50, 0};
  const LuminanceTable round = ComputeDatasheetTables(ldt).luminance;
  ASSERT_TRUE(round.given);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(round.c0[i], 1000 / (kPi * 0.01 * cosine(i) + 0.2 * 0.05 * sine(i)), 1e-9 * round.c0[i]);
    EXPECT_NEAR(round.c90[i], 1000 / (kPi * 0.01 * cosine(i)), 1e-9 * round.c90[i]);
  }
}

// The floor under an isotropic 100 cd source 2 m up: E = I h / (r^2 + h^2)^1.5,
// so the line of E lies at r = sqrt((I h / E)^(2/3) - h^2).
TEST(DatasheetIlluminance, IsoluxCirclesOfAnIsotropicSource) {
  const FloorIlluminance floor = ComputeFloorIlluminance(UniformSphere(), 2);
  EXPECT_DOUBLE_EQ(floor.nadirLux, 25);
  EXPECT_DOUBLE_EQ(floor.maxLux, 25);
  EXPECT_DOUBLE_EQ(floor.halfSideM, 5);
  ASSERT_EQ(floor.lux.size(), 101u * 101u);
  // Straight below, and at x = h (gamma 45 degrees): I cos^3 / h^2.
  EXPECT_DOUBLE_EQ(floor.lux[50 * 101 + 50], 25);
  EXPECT_NEAR(floor.lux[50 * 101 + 70], 25 * std::pow(std::cos(Rad(45)), 3), 1e-12);

  // 20, 10, 5, 2 lx close round the nadir; 1 lx (r 5.49 m) leaves the
  // square of +-5 m and is cut into four arcs across its corners; 0.5 lx
  // (r 7.09 m) lies beyond the corners.
  std::map<double, int> pieces;
  for (const IsoluxLine& line : floor.isolux) {
    ++pieces[line.lux];
    const double radius = std::sqrt(std::pow(100 * 2 / line.lux, 2.0 / 3) - 4);
    for (const FloorPoint& p : line.points) EXPECT_NEAR(std::hypot(p.x, p.y), radius, 0.01) << line.lux;
    const bool closed = line.points.front().x == line.points.back().x && line.points.front().y == line.points.back().y;
    EXPECT_EQ(closed, line.lux > 1) << line.lux;
  }
  EXPECT_EQ(pieces, (std::map<double, int>{{20, 1}, {10, 1}, {5, 1}, {2, 1}, {1, 4}}));
  EXPECT_EQ(floor.isolux.front().lux, 20);

  const FloorIlluminance none = ComputeFloorIlluminance(UniformSphere(), 0);
  EXPECT_TRUE(std::isnan(none.nadirLux));
  EXPECT_TRUE(none.isolux.empty());
}

TEST(DatasheetRoom, LumenMethod) {
  // A black room but for its 20 % floor takes a narrow downlight's light
  // as it falls: CU 1, E = N flux MF / area.
  Room room;
  room.lengthM = 6;
  room.widthM = 4;
  room.heightM = 2.8;
  room.workPlaneM = 0.8;
  room.ceiling = 0;
  room.wall = 0;
  room.floor = 0.2;
  room.count = 6;
  room.maintenanceFactor = 0.8;
  const PhotometricData narrow = NarrowDownlight();
  const RoomResult r = ComputeRoom(narrow, room);
  ASSERT_TRUE(r.valid);
  EXPECT_NEAR(r.rcr, 5 * 2.0 * 10 / 24, 1e-12);
  EXPECT_NEAR(r.cu, 1, 1e-12);
  const double flux = ComputeFileFigures(narrow).fluxLm;
  EXPECT_NEAR(r.fluxLm, flux, 1e-9 * flux);
  EXPECT_NEAR(r.averageLux, 6 * flux * 0.8 / 24, 1e-9 * flux);

  // Work plane on the floor: the floor cavity's reflectance is the floor's;
  // a relative file's flux is its lamps'.
  room.workPlaneM = 0;
  room.ceiling = 0.7;
  room.wall = 0.5;
  const PhotometricData lambertian = Lambertian();
  const RoomResult onFloor = ComputeRoom(lambertian, room);
  EXPECT_DOUBLE_EQ(onFloor.floorCavityReflectance, 0.2);
  EXPECT_NEAR(onFloor.fluxLm, 1000 * kPi / 0.8, 1e-9);
  EXPECT_NEAR(onFloor.cu, CoefficientOfUtilisation(CavityZoneFractions(lambertian), onFloor.rcr, 0.7, 0.5, 0.2), 1e-12);
  // A deeper floor cavity with a lighter floor than its walls' darkens it
  // towards the walls.
  room.workPlaneM = 0.8;
  room.floor = 0.6;
  room.wall = 0.1;
  const double effective = ComputeRoom(lambertian, room).floorCavityReflectance;
  EXPECT_LT(effective, 0.6);
  EXPECT_GT(effective, 0.1);

  for (const auto& broken : std::vector<std::function<void(Room&)>>{
           [](Room& x) { x.lengthM = 0; }, [](Room& x) { x.workPlaneM = x.heightM; }, [](Room& x) { x.count = 0; },
           [](Room& x) { x.wall = 1; }, [](Room& x) { x.maintenanceFactor = 1.5; },
           [](Room& x) { x.widthM = std::nan(""); }}) {
    Room bad;
    broken(bad);
    const RoomResult result = ComputeRoom(lambertian, bad);
    EXPECT_FALSE(result.valid);
    EXPECT_TRUE(std::isnan(result.averageLux));
  }
}

TEST(DatasheetText, NumbersAsADatasheetPrintsThem) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1330.2, 0, "1 330"}, {0.4712, 2, "0.47"}, {1234567, 0, "1 234 567"}, {-3, 0, "-3"}, {999.6, 0, "1 000"},
      {12500.5, 1, "12 500.5"}, {-0.001, 2, "0.00"}, {5e6, 0, "5 000 000"}, {std::nan(""), 1, "n/a"}, {123, 0, "123"},
  };
  for (const auto& c : cases) EXPECT_EQ(DatasheetNumber(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
