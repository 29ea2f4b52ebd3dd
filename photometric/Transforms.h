#pragma once
// Transforms of the whole light distribution: each takes the data and
// returns new data, its metadata (keywords, EULUMDAT header, lamps, opening,
// tilt line) copied unchanged, its values finite and 0 or more.
//
// The C-planes round the circle are the planes of the data's set mirrored
// as the set stands for (FullCircle); a full circle measured to its closing
// C360 stands for that direction with C0's values. A result that covers the
// full circle is written 0..360 with its closing plane (a copy of its C0),
// or round to 360 less a step where the data were given so. Between two
// planes the values are linear in C, round the circle; between two vertical
// angles linear in gamma; beyond the first and the last vertical angle there
// is no light. Two angles that differ by less than kSameAngleDeg are the
// same angle, so that a step such as 0.1 degree, which no double holds
// exactly, still moves values without interpolation.
//
// Every transform refuses data whose table does not fit its angles, or
// whose values are negative or not finite (TransformDataError), and
// arguments that are not finite or do not fit the data
// (TransformArgumentError).

#include <stdexcept>

#include "photometric/PhotometricData.h"

inline constexpr double kSameAngleDeg = 1e-9;

// What a transform refuses, with a message for people.
class TransformError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
// An argument that cannot be taken (the caller's mistake).
class TransformArgumentError : public TransformError {
 public:
  using TransformError::TransformError;
};
// Data that no transform takes.
class TransformDataError : public TransformError {
 public:
  using TransformError::TransformError;
};

// The C-planes turned by `deg` (any finite number): the plane at C goes to
// C + deg, taken round the circle. A rotation that keeps the data's
// symmetry keeps its set (every rotation of a rotational file, a half
// turned by 90 to the other half); one that breaks it gives the full
// circle. Where every plane lands on a plane of the grid (a turn by a
// multiple of a regular grid's step) the values are moved bit for bit, so a
// rotation and its inverse give the original back (the symmetric sets
// after the same expansion); otherwise each plane of the grid takes the
// values interpolated between its two neighbours at C - deg. A turn by a
// multiple of 360 returns the data unchanged.
PhotometricData Rotate(const PhotometricData& data, double deg);

enum class MirrorAxis {
  C0C180,   // C -> 360 - C
  C90C270,  // C -> 180 - C
};

// The distribution mirrored in the vertical plane through `axis`. The
// values are moved, never computed: mirroring twice gives the original bit
// for bit. A set that the mirror keeps is kept (a quadrant, or a half
// mirrored in its own axis, is returned as it is; a half mirrored in the
// other axis stays a half). A full circle mirrored in C0-C180 has its
// planes at 360 - C (C0 and a closing C360 change places); in C90-C270 at
// 180 - C round the circle, its closing C360 a copy of the new C0. Only a
// full circle without a plane at C180 mirrored in C90-C270 has nothing
// that lands on C0: it is taken at the mirrored angles, interpolated onto
// its own grid, and is the one case that is not moved exactly.
PhotometricData Mirror(const PhotometricData& data, MirrorAxis axis);

// The luminaire tilted by `deg` (finite) about the horizontal axis through
// C90 and C270: a positive tilt turns the light straight down towards C0
// (the nadir goes to C0, gamma deg). Every direction of the result takes
// the intensity of the data in the direction the tilt brought there,
// bilinear in (C, gamma), 0 beyond the data's vertical angles. The result
// holds gamma 0..180 and the full circle: where the data are a full
// circle of equal C steps and their vertical angles equal steps, both steps
// 5 degrees or finer, the data's own C angles and vertical step; else one
// step for both, the largest of 0.5, 1, 2, 2.5 and 5 degrees no coarser
// than the finest step of the data's angles (5 where every step is
// coarser). A tilt by a multiple of 360
// returns the data unchanged.
//
// The flux of the whole sphere (ComputeFileFigures: linear in gamma, each
// plane over its span) is kept to the resampling's accuracy, which follows
// the step: a uniform sphere's exactly, its values all staying equal; within
// 0.1 % for a 20 degree downlight measured at 1 degree in gamma, within 1 %
// for measured files at 5 degrees of wider beams; a beam that narrow on a 5
// degree grid can move by more (1.4 %). Light cut off at the data's last
// vertical angle gets a ramp one step of the result wide, and a closing
// C360 of its own values counts as C0's.
PhotometricData Tilt(const PhotometricData& data, double deg);

enum class SymmetryKind {
  Rotational,  // result {0}: every plane the same
  Bilateral,   // result 0..180: mirrored in C0-C180
  Quadrant,    // result 0..90: mirrored in C0-C180 and C90-C270
};

// The data made symmetric: each value becomes the mean of the values at
// the directions that the symmetry makes equal (for Bilateral C and 360 - C,
// for Quadrant C, 180 - C, 180 + C and 360 - C, each direction once and
// interpolated round the circle where the grid has no plane there), and the
// result has the matching set; for Rotational the mean over the planes
// round the circle, each weighted by its span (the flux of the whole sphere
// stays the same). The grid is the data's planes round the circle folded
// into the result's range. Where the values averaged are all equal their
// mean is that value, bit for bit: data that have the symmetry come back
// with the same values.
PhotometricData Symmetrise(const PhotometricData& data, SymmetryKind kind);

// The data on a regular grid: C from the first to the last angle of the
// data's set by `cStep` (0..360 for a full circle; the one plane of a
// rotational file kept), gamma over the data's vertical range by `gStep`,
// bilinear. Each step must be positive, finite and divide its range (360 for
// a rotational set) into whole steps, at most 3600 planes and 1800 vertical
// steps. Where a point of the new grid is a point of the old one, its
// value is copied bit for bit.
PhotometricData Resample(const PhotometricData& data, double cStep, double gStep);

// The smallest standard set of C-planes that the data actually have,
// values compared exactly: Rotational when every plane equals the first;
// Quadrant when the values are mirrored in both C0-C180 and C90-C270; a
// half (HalfC0C180 tried first) when mirrored in that axis; else the set
// as it stands. A set can only shrink to a smaller one whose planes are all
// in the data's own set round the circle (the quadrant of a full circle
// needs its planes 0..90 mirrored onto planes of the grid).
PlaneSet RecognisedPlaneSet(const PhotometricData& data);

// The data reduced to RecognisedPlaneSet: the planes of that set, their
// values as they were (a full circle keeps its own planes, closing C360
// included).
PhotometricData Reduce(const PhotometricData& data);
