#pragma once
// EULUMDAT (.ldt) files read into the photometric data, and the data
// written as EULUMDAT.
//
// Reading is strict: one field a line, in the format's order (see
// formats/EulumdatReader.h for the fields); a file is refused, with the line
// and the field, when it ends before its intensities are complete, a field
// holds no number, a count is out of range, the C-planes or gamma angles do
// not increase or do not fit the symmetry indicator's set (0: from 0 round
// to below 360; 1: any; 2: C0..C180; 3: C270..C90; 4: C0..C90), the gamma
// angles are no standard set (0..90, 0..180, 90..180), or the conversion
// factor or the lamp flux is not positive, or the file holds a NUL byte
// anywhere (damage: the zeros a crash leaves after the data). The planes the symmetry leaves
// are kept as the file gives them (those of indicator 3 as their mirror
// images C90..C270); the table holds the values x lamp flux / 1000 x the
// conversion factor, in candela. A negative number of lamps is absolute
// photometry (its count kept as the number of lamps). The lamp sets are read
// field by field or set by set (formats/EulumdatLampSets.h); the
// luminous area becomes the opening in LM-63-2002's form.
//
// Numbers: the strict syntax of StrictNumber, blanks around it aside, a
// decimal comma read as the point.

#include <string>
#include <string_view>

#include "photometric/PhotometricData.h"
#include "formats/PhotometricError.h"

inline constexpr int kMaxEulumdatPlanes = 3600;
inline constexpr int kMaxEulumdatGammas = 1801;
inline constexpr int kMaxEulumdatSets = 99;

// What the report number of a file written from absolute photometry ends
// in: its lamp flux is no lamp's.
inline constexpr const char* kEulumdatAbsoluteNote =
    " (absolute photometry: the lamp flux is the luminaire's total flux)";

// Whether `report` ends in kEulumdatAbsoluteNote, and `report` without it.
bool EndsWithAbsoluteNote(std::string_view report);
std::string WithoutAbsoluteNote(std::string_view report);

// Throws EPhotometricFile. `findings`, when given, receives the warnings.
PhotometricData ReadEulumdatPhotometry(std::string_view bytes, PhotometricFindings* findings = nullptr);

// The data as a EULUMDAT file with CR LF line ends. The header of a
// EULUMDAT source is written as read but for the counts, distances and
// symmetry, which come from the data; an LM-63 source's fields are mapped
// ([MANUFAC] to the company, [LUMINAIRE] the luminaire name, [LUMCAT] its
// number, [LAMP] the lamp type, [TEST] the report number, [ISSUEDATE] the
// date, the opening by shape to the luminaire's and luminous area's
// dimensions: round as the diameter in the length field, width 0).
// Absolute photometry gets the total flux as its lamp flux, its number of
// lamps negative, and says so in the report (once). Lamp sets are written
// in the layout they were read in. `fileName` is recorded (its last part).
// Intensities in cd/klm with the conversion factor 1.
std::string WriteEulumdatPhotometry(const PhotometricData& data, std::string_view fileName);
