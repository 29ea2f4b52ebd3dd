#pragma once
// What a type C photometric file holds, kept whole: the angles as the file
// gives them, the candela table with its factors applied, the lamps, the
// luminous opening and the descriptive fields of either standard format.
//
// The C-planes (horizontal angles) are one of the standard sets, which say
// what the planes stand for:
//   {0}            one plane for the whole circle (rotational symmetry)
//   0..90          a quadrant, mirrored in C0-C180 and in C90-C270
//   0..180         a half, mirrored in C0-C180
//   90..270        a half, mirrored in C90-C270
//   0..360 or 0..x (x below 360, more than 180) the full circle; without the
//                  closing 360 the last plane wraps round to the first
//                  (an LM-63 file's last step no wider than its widest).
// The vertical angles (gamma, 0 straight down) run over 0..90, 0..180 or
// 90..180, increasing; beyond the first and the last there is no light.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One keyword line of an LM-63 file, "[MORE]" lines joined to it with a
// space, their blanks kept (the one blank after "[MORE]" aside); blanks at
// either end of the whole value dropped. `name` without its brackets,
// empty for a line of free text (the 1986 edition's header).
struct Lm63Keyword {
  std::string name;
  std::string value;
};

// The tilt of an LM-63 file: "NONE", "INCLUDE" (with its data here) or the
// name of a tilt file.
struct Lm63Tilt {
  std::string line = "NONE";
  double lampToLuminaireGeometry = 1;
  std::vector<double> angles;
  std::vector<double> factors;
};

struct EulumdatLampSet {
  double count = 1;  // negative: absolute photometry
  std::string type;
  double fluxLm = 0;  // the total flux of the set's lamps
  std::string colour;
  std::string colourRendering;
  double watts = 0;  // including the ballast
};

// The header of a EULUMDAT file, field by field as read (lengths in mm,
// ratios in %).
struct EulumdatHeader {
  std::string company;
  int typeIndicator = 1;
  int symmetry = 0;
  int cPlaneCount = 0;
  double cPlaneDistance = 0;
  int gammaCount = 0;
  double gammaDistance = 0;
  std::string reportNumber;
  std::string luminaireName;
  std::string luminaireNumber;
  std::string fileName;
  std::string dateUser;
  // Luminaire length (or diameter), width, height; luminous area length (or
  // diameter), width, height at C0, C90, C180 and C270.
  std::array<double, 9> dimensionsMm{};
  double downwardFluxPercent = 0;
  double lightOutputRatioPercent = 0;
  double conversionFactor = 1;
  double tiltDeg = 0;
  std::vector<EulumdatLampSet> lampSets;
  // The layout the sets were read in (EulumdatLampSets.h): set by set, or
  // field by field as the format describes it. Written back the same way.
  bool lampSetsBySet = false;
  std::array<double, 10> directRatios{};
};

// The symmetry that a set of C-planes stands for.
enum class PlaneSet { Rotational, Quadrant, HalfC0C180, HalfC90C270, FullCircle };

// The luminous opening as an LM-63 file gives it, its edition's table
// saying what negative numbers stand for (photometric/OpeningShapes.h);
// from a EULUMDAT file, its luminous area in LM-63-2002's form, in metres.
struct LuminousOpening {
  int unitsType = 2;  // LM-63: 1 feet, 2 metres
  double width = 0;
  double length = 0;
  double height = 0;
};

struct PhotometricData {
  // The LM-63 edition's first line ("IESNA:LM-63-2002", "IESNA91", ...),
  // empty for the 1986 edition and for EULUMDAT files.
  std::string edition;
  std::vector<Lm63Keyword> keywords;     // LM-63 files, in file order
  std::optional<EulumdatHeader> eulumdat;  // EULUMDAT files
  Lm63Tilt tilt;

  double lampCount = 1;       // also for absolute photometry, as the file gives it
  double lumensPerLamp = -1;  // -1: absolute photometry
  double inputWatts = 0;
  LuminousOpening opening;
  // The factors the file's values were multiplied by (kept for what a
  // check reports; the table below has them applied).
  double candelaMultiplier = 1;
  double ballastFactor = 1;
  double ballastLampFactor = 1;  // LM-63's "future use" field, as read

  std::vector<double> horizontal;  // C-planes, degrees
  std::vector<double> vertical;    // gamma, degrees
  std::vector<double> candela;     // plane by plane: candela[h * vertical.size() + v]

  bool Absolute() const { return lumensPerLamp < 0; }
  double At(std::size_t h, std::size_t v) const { return candela[h * vertical.size() + v]; }
  // The lamp flux, lamps times lumens per lamp; 0 for absolute photometry.
  double LampFlux() const { return Absolute() ? 0.0 : lampCount * lumensPerLamp; }
  // The first value of the named keyword, or empty.
  std::string Keyword(const std::string& name) const;
};

// What the C-planes of `data` stand for (the angles must be a standard set).
PlaneSet PlaneSetOf(const std::vector<double>& horizontal);

// The span of C angles in degrees that each plane stands for round the
// whole circle: half the distance to each neighbour, a symmetric set
// counted as often as it is mirrored, a full circle without its closing
// 360 wrapping round. The spans add up to 360.
std::vector<double> PlaneSpans(const std::vector<double>& horizontal);

// The planes round the full circle, C in [0, 360): each one's angle and the
// plane of `data` whose values it has (a closing 360 left out).
struct CirclePlane {
  double angle;
  std::size_t plane;
};
std::vector<CirclePlane> FullCircle(const std::vector<double>& horizontal);
