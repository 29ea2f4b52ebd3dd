#include "photometric/OpeningShapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMmPerFoot = 304.8;
constexpr double kMmPerMetre = 1000;

// Two extents the same to rounding: the circular form of a shape.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

OpeningGeometry Shape(OpeningShape shape, double width, double length, double height) {
  return {shape, std::fabs(width), std::fabs(length), std::fabs(height)};
}

// A flat, upright or solid round shape by the sign of the height.
OpeningGeometry Round(double width, double length, double height) {
  if (height == 0) return Shape(OpeningShape::Ellipse, width, length, 0);
  return Shape(height > 0 ? OpeningShape::VerticalCylinder : OpeningShape::Ellipsoid, width, length, height);
}

std::optional<OpeningGeometry> Shape1995(double w, double l, double h) {
  if (w == 0 && l == 0 && h == 0) return OpeningGeometry{};
  if (w >= 0 && l >= 0 && h >= 0) return Shape(OpeningShape::Rectangle, w, l, h);
  if (w < 0 && l == 0) return Round(w, w, h);
  if ((w < 0 && l > 0) || (w > 0 && l < 0)) return Round(w, l, h);
  if (w == 0 && l > 0 && h < 0) return Shape(OpeningShape::HorizontalCylinderAlong, h, l, h);
  if (w > 0 && l == 0 && h < 0) return Shape(OpeningShape::HorizontalCylinderAcross, w, h, h);
  return std::nullopt;
}

std::optional<OpeningGeometry> Shape2002(double w, double l, double h) {
  if (w == 0 && l == 0 && h == 0) return OpeningGeometry{};
  if (w >= 0 && l >= 0 && h >= 0) return Shape(OpeningShape::Rectangle, w, l, h);
  if (w < 0 && l < 0) return Round(w, l, h);
  if (w < 0 && l == 0 && h == 0) return Round(w, w, 0);
  if (w < 0 && l > 0 && h < 0) return Shape(OpeningShape::HorizontalCylinderAlong, w, l, h);
  if (w > 0 && l < 0 && h < 0) return Shape(OpeningShape::HorizontalCylinderAcross, w, l, h);
  if (w < 0 && l == 0 && h < 0) return Shape(OpeningShape::VerticalEllipse, w, 0, h);
  return std::nullopt;
}

std::optional<std::array<double, 3>> Numbers1995(const OpeningGeometry& g) {
  const double w = g.width, l = g.length, h = g.height;
  const bool circular = Same(w, l);
  switch (g.shape) {
    case OpeningShape::Point: return std::array<double, 3>{0, 0, 0};
    case OpeningShape::Rectangle: return std::array<double, 3>{w, l, h};
    case OpeningShape::Ellipse: return std::array<double, 3>{-w, circular ? 0 : l, 0};
    case OpeningShape::VerticalCylinder: return std::array<double, 3>{-w, circular ? 0 : l, h};
    case OpeningShape::Ellipsoid: return std::array<double, 3>{-w, circular ? 0 : l, -h};
    case OpeningShape::HorizontalCylinderAlong:
      if (!Same(w, h)) return std::nullopt;
      return std::array<double, 3>{0, l, -h};
    case OpeningShape::HorizontalCylinderAcross:
      if (!Same(l, h)) return std::nullopt;
      return std::array<double, 3>{w, 0, -h};
    case OpeningShape::VerticalEllipse: return std::nullopt;
  }
  return std::nullopt;
}

std::array<double, 3> Numbers2002(const OpeningGeometry& g) {
  const double w = g.width, l = g.length, h = g.height;
  switch (g.shape) {
    case OpeningShape::Point: return {0, 0, 0};
    case OpeningShape::Rectangle: return {w, l, h};
    case OpeningShape::Ellipse: return {-w, -l, 0};
    case OpeningShape::VerticalCylinder: return {-w, -l, h};
    case OpeningShape::Ellipsoid: return {-w, -l, -h};
    case OpeningShape::HorizontalCylinderAlong: return {-w, l, -h};
    case OpeningShape::HorizontalCylinderAcross: return {w, -l, -h};
    case OpeningShape::VerticalEllipse: return {-w, 0, -h};
  }
  return {0, 0, 0};
}

// The shape of `data`'s opening, or the point where no table names one.
OpeningGeometry GeometryOf(const PhotometricData& data) { return OpeningGeometryOf(data).value_or(OpeningGeometry{}); }

}  // namespace

std::optional<OpeningGeometry> OpeningGeometryOf(const PhotometricData& data) {
  const LuminousOpening& o = data.opening;
  if (const auto shape = OpeningShapeOf(OpeningTableOf(data), o.width, o.length, o.height)) return shape;
  return OpeningShapeOf(OpeningTable::Lm63_2002, o.width, o.length, o.height);
}

OpeningTable OpeningTableOfEdition(const std::string& edition) {
  return edition == "IESNA:LM-63-2002" || edition == "IESNA:LM-63-2019" || edition == "IES:LM-63-2019"
             ? OpeningTable::Lm63_2002
             : OpeningTable::Lm63_1995;
}

OpeningTable OpeningTableOf(const PhotometricData& data) {
  return data.eulumdat ? OpeningTable::Lm63_2002 : OpeningTableOfEdition(data.edition);
}

std::optional<OpeningGeometry> OpeningShapeOf(OpeningTable table, double width, double length, double height) {
  if (!std::isfinite(width) || !std::isfinite(length) || !std::isfinite(height)) return std::nullopt;
  return table == OpeningTable::Lm63_2002 ? Shape2002(width, length, height) : Shape1995(width, length, height);
}

std::optional<std::array<double, 3>> OpeningNumbers(OpeningTable table, const OpeningGeometry& geometry) {
  if (table == OpeningTable::Lm63_2002) return Numbers2002(geometry);
  return Numbers1995(geometry);
}

LuminousOpening Lm63_2002Opening(const PhotometricData& data) {
  const std::array<double, 3> n = Numbers2002(GeometryOf(data));
  return {data.opening.unitsType, n[0], n[1], n[2]};
}

std::array<double, 3> EulumdatAreaMm(const PhotometricData& data) {
  const OpeningGeometry g = GeometryOf(data);
  const double mm = data.opening.unitsType == 1 ? kMmPerFoot : kMmPerMetre;
  const double w = g.width * mm, l = g.length * mm, h = g.height * mm;
  switch (g.shape) {
    case OpeningShape::Point: return {0, 0, 0};
    case OpeningShape::Ellipse:
    case OpeningShape::VerticalCylinder:
    case OpeningShape::Ellipsoid:
      if (Same(w, l)) return {l, 0, h};
      break;
    default: break;
  }
  return {l, w, h};
}

LuminousOpening OpeningOfEulumdatArea(double lengthMm, double widthMm, double heightMm) {
  const double l = std::fabs(lengthMm) / kMmPerMetre, w = std::fabs(widthMm) / kMmPerMetre;
  const double h = std::fabs(heightMm) / kMmPerMetre;
  OpeningGeometry g;
  if (l == 0 && w == 0) {
    g = {};
  } else if (w == 0 || l == 0) {
    const double d = w == 0 ? l : w;
    g = {h > 0 ? OpeningShape::VerticalCylinder : OpeningShape::Ellipse, d, d, h};
  } else {
    g = {OpeningShape::Rectangle, w, l, h};
  }
  const std::array<double, 3> n = Numbers2002(g);
  return {2, n[0], n[1], n[2]};
}
