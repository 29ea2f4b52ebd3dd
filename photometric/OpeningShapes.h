#pragma once
// The luminous opening by shape. LM-63 gives an opening as three numbers,
// width (along C90-C270), length (along C0-C180) and height, and lets their
// signs name a shape; the editions name them differently:
//
//   shape                                  LM-63-1995 (1986, 1991)   LM-63-2002 (2019)
//   point                                  0   0   0                 0   0   0
//   rectangle, box (luminous sides)        W   L   0 / H             W   L   0 / H
//   circle / ellipse                       -D  0   0 / -W  L   0     -D  -D  0 / -W  -L  0
//   vertical cylinder (circular/elliptic)  -D  0   H / -W  L   H     -D  -D  H / -W  -L  H
//   sphere / ellipsoid                     -D  0  -D / -W  L  -H     -D  -D -D / -W  -L -H
//   horizontal cylinder along C0-C180      0   L  -D / -            -D   L -D / -W   L -H
//   horizontal cylinder along C90-C270     W   0  -D / -             W  -D -D /  W  -L -H
//   vertical circle / ellipse facing C0    -                        -D   0 -D / -W   0 -H
//
// (a "-" where the edition has no such shape). Read leniently as other
// readers do: in the 1995 table a negative length with a positive width is
// taken as the mirror of the listed form, and in the 2002 table a negative
// width alone (the 1995 circle in a later file) is a circle.
//
// EULUMDAT gives its luminous area as a length or diameter, a width (0 for a
// round area) and heights: a round area is a circle or a vertical cylinder;
// every other shape goes there as its bounding box.

#include <array>
#include <optional>
#include <string>

#include "photometric/PhotometricData.h"

enum class OpeningTable { Lm63_1995, Lm63_2002 };

enum class OpeningShape {
  Point,
  Rectangle,                // height 0: flat; above 0: a box with luminous sides
  Ellipse,                  // flat, a circle where width equals length
  VerticalCylinder,         // circular where width equals length
  Ellipsoid,                // a sphere where all three are equal
  HorizontalCylinderAlong,  // its axis along C0-C180 (the length)
  HorizontalCylinderAcross, // its axis along C90-C270 (the width)
  VerticalEllipse,          // upright in the C90-C270 plane, facing C0
};

// A shape and its extents (0 or more), in the file's units.
struct OpeningGeometry {
  OpeningShape shape = OpeningShape::Point;
  double width = 0;
  double length = 0;
  double height = 0;
};

// The table of an LM-63 edition line: 2002 for "IESNA:LM-63-2002",
// "IESNA:LM-63-2019" and "IES:LM-63-2019", else 1995.
OpeningTable OpeningTableOfEdition(const std::string& edition);

// The table `data.opening` is given in: its edition's, or 2002 for data
// read from EULUMDAT (the reader gives the luminous area in that form).
OpeningTable OpeningTableOf(const PhotometricData& data);

// The shape that `table` gives the three numbers; nothing where the table
// names no shape for their signs.
std::optional<OpeningGeometry> OpeningShapeOf(OpeningTable table, double width, double length, double height);

// The three numbers (width, length, height) for `geometry` in `table`;
// nothing where the table has no such shape.
std::optional<std::array<double, 3>> OpeningNumbers(OpeningTable table, const OpeningGeometry& geometry);

// The shape of `data`'s opening: by the table it is given in, or, for
// numbers that name no shape there, by the 2002 table; nothing where
// neither names one.
std::optional<OpeningGeometry> OpeningGeometryOf(const PhotometricData& data);

// The opening of `data` as LM-63-2002 writes it: translated by shape from
// the table it was given in; numbers that name no shape there but do in
// the 2002 table kept; anything else the point 0 0 0.
LuminousOpening Lm63_2002Opening(const PhotometricData& data);

// EULUMDAT's luminous area of `data` in mm: length or diameter, width (0 for
// round), height.
std::array<double, 3> EulumdatAreaMm(const PhotometricData& data);

// The opening (metres, LM-63-2002 form) of EULUMDAT's luminous area: length
// or diameter, width, height in mm (signs aside). A width of 0 is round; so
// is a width with no length (an LM-63-1995 circle copied into the fields);
// an area with neither length nor width is a point.
LuminousOpening OpeningOfEulumdatArea(double lengthMm, double widthMm, double heightMm);
