#pragma once
// A shape asked for by its kind and its numbers, as the Shape window and
// --make both take it: the one way from a kind, its numbers and its key
// points to the curve (the makers of model/Shapes.h), the kinds' names, and
// the key points read from a table's text (pasted into the window, or
// --make points' FILE) or from the rows typed into the window.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Curve.h"
#include "model/Shapes.h"

// The kinds, in the order of the Shape window's list.
enum class ShapeKind { Spot, Batwing, KeyPoints, Cosine, Uniform };
inline constexpr ShapeKind kShapeKinds[] = {ShapeKind::Spot, ShapeKind::Batwing, ShapeKind::KeyPoints,
                                            ShapeKind::Cosine, ShapeKind::Uniform};

// The name of `kind` as --make takes it: "spot", "batwing", "points",
// "cosine" or "uniform".
const char* ShapeKindName(ShapeKind kind);
// The kind named `name` exactly as ShapeKindName gives it; nothing for any
// other text.
std::optional<ShapeKind> ShapeKindNamed(std::string_view name);
// Whether `kind` takes a level (its peak or its flux): every kind but the
// key points, whose candela values are their level.
bool ShapeKindTakesLevel(ShapeKind kind);

// A kind and its numbers; the numbers of the other kinds are left unread.
// The defaults are the Shape window's first numbers.
struct ShapeRequest {
  ShapeKind kind = ShapeKind::Spot;
  double beamDeg = SpotNumbers{}.beamDeg;  // spot or flood
  double fieldDeg = SpotNumbers{}.fieldDeg;
  double peakAngleDeg = BatwingNumbers{}.peakAngleDeg;  // batwing
  double ratio = BatwingNumbers{}.ratio;
  double cutoffDeg = BatwingNumbers{}.cutoffDeg;
  double exponent = 1;  // cosine power (1 Lambertian)
  ShapeLevel level;  // every kind but the key points
  std::vector<KeyPoint> points;  // key points
};

// The curve `request` asks for, made by its kind's maker. Throws ShapeError
// with the maker's reason for numbers no curve can meet.
Curve CurveOfShape(const ShapeRequest& request);

// Whether a key point of 0 cd is taken. The paths do not agree yet: a point
// typed into the Shape window's list must be a positive number of candela
// (Refused), while a table's text, pasted into that list or read from
// --make points' FILE, takes 0 cd as every table does (Floored). Each path
// names its rule here until one rule is settled for all three.
enum class ZeroCandela { Refused, Floored };

// One row of the key-point list as typed: the texts of its angle and of its
// candela value, blanks around them already trimmed.
struct KeyPointRow {
  std::string angle;
  std::string candela;
};

// Reads a typed number: its value, nothing where the text is no number.
using TypedNumber = std::function<std::optional<double>(const std::string&)>;

// The key points of `rows`, their texts read by `number`; a row whose two
// texts are empty is skipped. A candela value must be finite and above 0
// (ZeroCandela::Refused) or not negative (Floored); one below kMinCandela
// is taken as kMinCandela, as the readers take a file's values. Throws
// ShapeError naming the first point at fault, counted among the points
// taken ("Point 3: \"x\" is not an angle", "Point 3: the intensity must be
// a positive number of candela, not \"-3\"").
std::vector<KeyPoint> KeyPointsOfRows(std::span<const KeyPointRow> rows, const TypedNumber& number, ZeroCandela zero);

// The key points of a table's text, read by the tables' rules
// (formats/TableFile.h): rows of angle and candela, a value of 0 cd taken
// as kMinCandela (ZeroCandela::Floored). Throws as ParseTablePairs: an
// EInOutError naming the line at fault.
std::vector<KeyPoint> KeyPointsOfTable(std::string_view text);
