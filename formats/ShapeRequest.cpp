#include "formats/ShapeRequest.h"

#include <cmath>

#include "formats/Resample.h"
#include "formats/TableFile.h"

const char* ShapeKindName(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Spot:
      return "spot";
    case ShapeKind::Batwing:
      return "batwing";
    case ShapeKind::KeyPoints:
      return "points";
    case ShapeKind::Cosine:
      return "cosine";
    case ShapeKind::Uniform:
      break;
  }
  return "uniform";
}

std::optional<ShapeKind> ShapeKindNamed(std::string_view name) {
  for (const ShapeKind kind : kShapeKinds)
    if (name == ShapeKindName(kind)) return kind;
  return std::nullopt;
}

bool ShapeKindTakesLevel(ShapeKind kind) { return kind != ShapeKind::KeyPoints; }

Curve CurveOfShape(const ShapeRequest& request) {
  switch (request.kind) {
    case ShapeKind::Spot:
      return SpotCurve({request.beamDeg, request.fieldDeg, request.level});
    case ShapeKind::Batwing:
      return BatwingCurve({request.peakAngleDeg, request.ratio, request.cutoffDeg, request.level});
    case ShapeKind::KeyPoints:
      return KeyPointCurve(request.points);
    case ShapeKind::Cosine:
      return CosinePowerCurve(request.exponent, request.level);
    case ShapeKind::Uniform:
      break;
  }
  return UniformCurve(request.level);
}

std::vector<KeyPoint> KeyPointsOfRows(std::span<const KeyPointRow> rows, const TypedNumber& number, ZeroCandela zero) {
  std::vector<KeyPoint> points;
  for (const KeyPointRow& row : rows) {
    if (row.angle.empty() && row.candela.empty()) continue;
    const std::string point = "Point " + std::to_string(points.size() + 1) + ": ";
    const std::optional<double> angle = number(row.angle);
    const std::optional<double> candela = number(row.candela);
    if (!angle) throw ShapeError(point + "\"" + row.angle + "\" is not an angle");
    const bool taken = candela && std::isfinite(*candela) && (zero == ZeroCandela::Refused ? *candela > 0 : *candela >= 0);
    if (!taken) {
      throw ShapeError(point + "the intensity must be " +
                       (zero == ZeroCandela::Refused ? "a positive number of candela" : "a number of candela not below 0") +
                       ", not \"" + row.candela + "\"");
    }
    points.push_back({*angle, LogCandela(*candela)});
  }
  return points;
}

std::vector<KeyPoint> KeyPointsOfTable(std::string_view text) {
  const TablePairs pairs = ParseTablePairs(text);
  std::vector<KeyPoint> points;
  points.reserve(pairs.angles.size());
  for (std::size_t i = 0; i < pairs.angles.size(); ++i) points.push_back({pairs.angles[i], pairs.logValues[i]});
  return points;
}
