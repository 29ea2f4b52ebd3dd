// The shape request that the Shape window and --make share: each kind made
// by its own maker from its own numbers, the kinds' names, and the key
// points from typed rows and from a table's text under each candela rule.

#include "formats/ShapeRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "formats/Resample.h"
#include "formats/TableFile.h"
#include "platform/InOutError.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A request whose every number is NaN, so that a kind that read a number of
// another kind would make no curve.
ShapeRequest Poisoned(ShapeKind kind) {
  ShapeRequest request;
  request.kind = kind;
  request.beamDeg = request.fieldDeg = kNaN;
  request.peakAngleDeg = request.ratio = request.cutoffDeg = kNaN;
  request.exponent = kNaN;
  request.level = {ShapeLevel::Figure::Peak, kNaN};
  return request;
}

TEST(ShapeRequest, EachKindIsMadeByItsMakerFromItsOwnNumbers) {
  const ShapeLevel flux{ShapeLevel::Figure::Flux, 800};
  const std::vector<KeyPoint> points{{0, std::log(1000.0)}, {40, std::log(100.0)}, {90, 0}};
  struct Case {
    ShapeKind kind;
    const char* name;
    std::function<void(ShapeRequest&)> fill;
    std::function<Curve()> expected;
  };
  const Case cases[] = {
      {ShapeKind::Spot, "spot",
       [&](ShapeRequest& r) { r.beamDeg = 20, r.fieldDeg = 45, r.level = flux; },
       [&] { return SpotCurve({20, 45, flux}); }},
      {ShapeKind::Batwing, "batwing",
       [&](ShapeRequest& r) { r.peakAngleDeg = 40, r.ratio = 3, r.cutoffDeg = 75, r.level = flux; },
       [&] { return BatwingCurve({40, 3, 75, flux}); }},
      {ShapeKind::KeyPoints, "points", [&](ShapeRequest& r) { r.points = points; },
       [&] { return KeyPointCurve(points); }},
      {ShapeKind::Cosine, "cosine",
       [&](ShapeRequest& r) { r.exponent = 4, r.level = flux; },
       [&] { return CosinePowerCurve(4, flux); }},
      {ShapeKind::Uniform, "uniform", [&](ShapeRequest& r) { r.level = flux; },
       [&] { return UniformCurve(flux); }},
  };
  ASSERT_EQ(std::size(cases), std::size(kShapeKinds));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShapeKindName(c.kind), std::string(c.name));
    EXPECT_EQ(ShapeKindNamed(c.name), c.kind);
    EXPECT_EQ(ShapeKindTakesLevel(c.kind), c.kind != ShapeKind::KeyPoints);
    ShapeRequest request = Poisoned(c.kind);
    c.fill(request);
    EXPECT_EQ(CurveOfShape(request), c.expected());
  }
  for (const char* other : {"Spot", "point", "lambertian", ""}) EXPECT_EQ(ShapeKindNamed(other), std::nullopt) << other;

  // Left at its default, the cosine's exponent is 1 (--make cosine without
  // --exponent): Lambertian.
  ShapeRequest lambertian;
  lambertian.kind = ShapeKind::Cosine;
  lambertian.level = flux;
  EXPECT_EQ(CurveOfShape(lambertian), CosinePowerCurve(1, flux));

  // The maker's refusal comes through as it is.
  ShapeRequest narrow;
  narrow.beamDeg = 40, narrow.fieldDeg = 30;
  try {
    CurveOfShape(narrow);
    ADD_FAILURE() << "made";
  } catch (const ShapeError& error) {
    EXPECT_NE(std::string(error.what()).find("wider than the beam"), std::string::npos) << error.what();
  }
}

std::optional<double> PointNumber(const std::string& text) { return TableNumberValue(text, false); }

TEST(ShapeRequest, KeyPointsOfTypedRowsFollowTheCandelaRuleTheyAreGiven) {
  const double floor = LogCandela(0);  // kMinCandela's
  struct Case {
    std::vector<KeyPointRow> rows;
    ZeroCandela zero;
    std::vector<double> logCandela;  // of the points taken, or
    const char* refusal;             // the message
  };
  const Case cases[] = {
      // Empty rows are skipped; values below kMinCandela floored.
      {{{"0", "1000"}, {"", ""}, {"45", "0.0005"}, {"90", "1"}}, ZeroCandela::Refused,
       {std::log(1000.0), floor, 0}, nullptr},
      {{{"0", "5"}, {"", ""}, {"10", "0"}}, ZeroCandela::Refused, {},
       "Point 2: the intensity must be a positive number of candela, not \"0\""},
      {{{"0", "5"}, {"", ""}, {"10", "0"}}, ZeroCandela::Floored, {std::log(5.0), floor}, nullptr},
      {{{"0", "-3"}}, ZeroCandela::Floored, {}, "Point 1: the intensity must be a number of candela not below 0, not \"-3\""},
      {{{"0", ""}}, ZeroCandela::Refused, {}, "Point 1: the intensity must be a positive number of candela, not \"\""},
      {{{"0", "1e400"}}, ZeroCandela::Floored, {}, "Point 1: the intensity must be a number of candela not below 0, not \"1e400\""},
      {{{"0", "5"}, {"x", "5"}}, ZeroCandela::Refused, {}, "Point 2: \"x\" is not an angle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.size());
    try {
      const std::vector<KeyPoint> points = KeyPointsOfRows(c.rows, PointNumber, c.zero);
      ASSERT_EQ(c.refusal, nullptr) << "taken";
      ASSERT_EQ(points.size(), c.logCandela.size());
      for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i].logCandela, c.logCandela[i]) << i;
    } catch (const ShapeError& error) {
      ASSERT_NE(c.refusal, nullptr) << error.what();
      EXPECT_EQ(std::string(error.what()), c.refusal);
    }
  }
}

TEST(ShapeRequest, KeyPointsOfATableAreTheRowsTakenUnderTheFlooredRule) {
  // The same numbers as a table's text and as typed rows, 0 cd among them:
  // the table's reading is the rows' under ZeroCandela::Floored, bit for bit.
  const std::vector<KeyPoint> table = KeyPointsOfTable("Angle;Candela\n0;1200\n22.5;0\n60;3.7\n");
  const std::vector<KeyPointRow> rows{{"0", "1200"}, {"22.5", "0"}, {"60", "3.7"}};
  const std::vector<KeyPoint> typed = KeyPointsOfRows(rows, PointNumber, ZeroCandela::Floored);
  ASSERT_EQ(table.size(), typed.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].angleDeg, typed[i].angleDeg) << i;
    EXPECT_EQ(table[i].logCandela, typed[i].logCandela) << i;
  }
  EXPECT_THROW(KeyPointsOfRows(rows, PointNumber, ZeroCandela::Refused), ShapeError);

  // A faulty table is refused with its line, as the tables are.
  try {
    KeyPointsOfTable("0;500\n45;x\n");
    ADD_FAILURE() << "read";
  } catch (const EInOutError& error) {
    EXPECT_NE(std::string(error.what()).find("Line 2"), std::string::npos) << error.what();
  }
}

}  // namespace
