/*
 * Reads a EULUMDAT file's bytes into PhotometricData and writes PhotometricData back as EULUMDAT
 * text. Reading walks the lines in the format's fixed order through Fields, one field per line:
 * header, lamp sets, direct ratios, C-plane and gamma angles, then the intensities, which are
 * turned from cd/klm into candela. A field that breaks the rules throws EPhotometricFile with its
 * line, while softer problems become warnings in the findings. Writing finds the planes round the
 * circle, detects the symmetry their values actually have, and writes only the planes that
 * symmetry stores, in cd/klm with a conversion factor of 1. StoredPlanes picks the stored planes
 * in both directions.
 */
#include "formats/EulumdatPhotometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/PhotometryText.h"
#include "formats/AngleSets.h"
#include "formats/EulumdatLampSets.h"
#include "photometric/FileFigures.h"
#include "formats/FileLines.h"
#include "photometric/OpeningShapes.h"
#include "formats/StrictNumber.h"

namespace {

constexpr double kFullTurn = 360;
// Written files end each line with CR LF.
constexpr std::string_view kLineEnd = "\r\n";
// Gamma angles within this many degrees of an even step still count as equally spaced when the
// distance is written.
constexpr double kGammaSpacingTolerance = 1e-9;  // degrees

// The lines of the file, one field each, read from the first on.
class Fields {
 public:
  // Reading starts at the first line (index 0).
  explicit Fields(std::string_view bytes) : lines_(FileLines(bytes)) {}

  // The index of the next line to read. Once a field has been read, this is also the 1-based
  // number of that field's line.
  int Line() const { return line_; }
  const std::vector<std::string_view>& Lines() const { return lines_; }

  // Each call takes one whole line and moves on. Past the end it throws with the last line's
  // number.
  std::string_view Text(const char* what) {
    if (static_cast<std::size_t>(line_) >= lines_.size()) {
      throw EPhotometricFile(static_cast<int>(lines_.size()),
                             std::string(what) + ": the file ends before its data are complete");
    }
    return lines_[static_cast<std::size_t>(line_++)];
  }

  double Number(const char* what) {
    const std::string_view field = Trimmed(Text(what));
    // A decimal comma reads as the point; otherwise the strict syntax.
    if (const std::optional<double> value = StrictNumber(field, DecimalPoint::DotOrComma)) return *value;
    // Refuse never returns, so no value needs to follow it.
    Refuse(what, field.empty() ? "a number is needed, the line is empty"
                               : "\"" + ShownText(field) + "\" is not a number");
  }

  int Whole(const char* what, int least, int most) {
    const double value = Number(what);
    // The negated test refuses any value that fails a comparison. A non-whole value is refused
    // too, for example 2.5 where 0..4 is allowed.
    if (!(value >= least && value <= most && value == std::floor(value))) {
      Refuse(what, CountText(value) + " is out of range: a whole number from " + std::to_string(least) +
                       " to " + std::to_string(most) + " is needed");
    }
    // The value is whole and within least..most here, so the cast keeps it exactly.
    return static_cast<int>(value);
  }

  // line_ has already passed the field just read, so the refusal names that field's line counting
  // from 1.
  [[noreturn]] void Refuse(const char* what, const std::string& problem) const {
    throw EPhotometricFile(line_, std::string(what) + ": " + problem);
  }

 private:
  std::vector<std::string_view> lines_;
  int line_ = 0;
};

// The model's planes of an indicator, as indices into the file's Mc
// angles, in the order the intensities are stored.
std::vector<std::size_t> StoredPlanes(int symmetry, std::size_t mc) {
  std::vector<std::size_t> planes;
  switch (symmetry) {
    // Symmetry 1 keeps a single plane, at index 0.
    case 1: planes = {0}; break;
    case 2:
      // Symmetry 2 keeps C0..C180. For example, mc = 24 gives indices 0..12, which is 13 planes.
      for (std::size_t c = 0; c <= mc / 2; ++c) planes.push_back(c);
      break;
    case 3:
      // Symmetry 3 starts at index 3mc/4 and wraps round. For example, mc = 24 gives 18..23 and
      // then 0..6, which is 13 planes and runs C270..C90 when the planes are evenly spaced.
      for (std::size_t s = 0; s <= mc / 2; ++s) planes.push_back((s + 3 * mc / 4) % mc);
      break;
    case 4:
      // Symmetry 4 keeps C0..C90. For example, mc = 24 gives indices 0..6.
      for (std::size_t c = 0; c <= mc / 4; ++c) planes.push_back(c);
      break;
    default:
      // Indicator 0 and any other value keep every plane.
      for (std::size_t c = 0; c < mc; ++c) planes.push_back(c);
  }
  return planes;
}

void Warn(PhotometricFindings* findings, int line, std::string text) {
  // With a null findings pointer the warning is dropped.
  if (findings != nullptr) findings->push_back({line, false, std::move(text)});
}

// The header's fields up to the tilt, in their order, each refused with its
// name where it is not what the format allows.
EulumdatHeader ReadHeaderFields(Fields& in) {
  EulumdatHeader h;
  h.company = std::string(in.Text("company identification"));
  // The header fields follow one per line in this order, so a warning can name a header field's
  // line by position (see WarnOfRatios).
  h.typeIndicator = in.Whole("type indicator", 0, 3);
  h.symmetry = in.Whole("symmetry indicator", 0, 4);
  h.cPlaneCount = in.Whole("number of C-planes", 1, kMaxEulumdatPlanes);
  // StoredPlanes takes index mc/2 as C180, which only exists when the count is even.
  if (h.symmetry == 2 && h.cPlaneCount % 2 != 0) {
    in.Refuse("number of C-planes", "an even number is needed for the symmetry indicator 2");
  }
  // Symmetries 3 and 4 index the circle by quarters (mc/4 and 3mc/4), so the count must divide by
  // 4.
  if ((h.symmetry == 3 || h.symmetry == 4) && h.cPlaneCount % 4 != 0) {
    in.Refuse("number of C-planes", "a multiple of 4 is needed for the symmetry indicator " + std::to_string(h.symmetry));
  }
  h.cPlaneDistance = in.Number("distance between C-planes");
  h.gammaCount = in.Whole("number of intensities in each C-plane", 1, kMaxEulumdatGammas);
  h.gammaDistance = in.Number("distance between intensities");
  h.reportNumber = std::string(in.Text("measurement report number"));
  h.luminaireName = std::string(in.Text("luminaire name"));
  h.luminaireNumber = std::string(in.Text("luminaire number"));
  h.fileName = std::string(in.Text("file name"));
  h.dateUser = std::string(in.Text("date and user"));
  static constexpr const char* kDimensions[] = {
      "length or diameter of the luminaire", "width of the luminaire", "height of the luminaire",
      "length or diameter of the luminous area", "width of the luminous area",
      "height of the luminous area at C0", "height of the luminous area at C90",
      "height of the luminous area at C180", "height of the luminous area at C270"};
  for (std::size_t d = 0; d < h.dimensionsMm.size(); ++d) h.dimensionsMm[d] = in.Number(kDimensions[d]);
  h.downwardFluxPercent = in.Number("downward flux fraction");
  h.lightOutputRatioPercent = in.Number("light output ratio");
  h.conversionFactor = in.Number("conversion factor for luminous intensities");
  // The negated test refuses 0 and negative factors along with anything that fails the comparison.
  if (!(h.conversionFactor > 0)) {
    in.Refuse("conversion factor for luminous intensities", ExactNumberText(h.conversionFactor) + " is not a positive number");
  }
  h.tiltDeg = in.Number("tilt of the luminaire");
  return h;
}

// The lamp sets' total flux and the line of the last set's flux, where a
// refusal of the total points.
struct LampFlux {
  // The sum is kept in long double, so adding many sets and later scaling the intensities loses
  // less precision.
  long double lumens;
  int line;
};

// The lamp sets into `h`, set by set or field by field as the file lays
// them out; their flux must add up to a positive number.
LampFlux ReadLampSets(Fields& in, EulumdatHeader& h) {
  const int sets = in.Whole("number of standard sets of lamps", 1, kMaxEulumdatSets);
  h.lampSets.resize(static_cast<std::size_t>(sets));
  // The layout is decided before any set is read, by looking ahead from the current line.
  h.lampSetsBySet = EulumdatSetsBySet(in.Lines(), static_cast<std::size_t>(in.Line()), sets);
  // Each lambda reads one field of one set, so both layouts go through the same checks.
  const auto count = [&in](EulumdatLampSet& set) {
    set.count = in.Number("number of lamps");
    // A negative count is allowed: the reader later takes a negative first count as absolute
    // photometry.
    if (!(set.count != 0 && set.count == std::floor(set.count))) {
      in.Refuse("number of lamps", ExactNumberText(set.count) + " is not a whole number other than 0");
    }
  };
  const auto type = [&in](EulumdatLampSet& set) { set.type = std::string(in.Text("type of lamps")); };
  const auto lumens = [&in](EulumdatLampSet& set) { set.fluxLm = in.Number("total luminous flux of lamps"); };
  const auto colour = [&in](EulumdatLampSet& set) { set.colour = std::string(in.Text("colour appearance")); };
  const auto rendering = [&in](EulumdatLampSet& set) {
    set.colourRendering = std::string(in.Text("colour rendering group"));
  };
  const auto wattage = [&in](EulumdatLampSet& set) { set.watts = in.Number("wattage including ballast"); };
  int fluxLine = 0;
  if (h.lampSetsBySet) {
    for (EulumdatLampSet& set : h.lampSets) {
      count(set);
      type(set);
      lumens(set);
      // Line() right after the flux is that flux's 1-based line. After the loop it holds the last
      // set's flux line.
      fluxLine = in.Line();
      colour(set);
      rendering(set);
      wattage(set);
    }
  } else {
    for (EulumdatLampSet& set : h.lampSets) count(set);
    for (EulumdatLampSet& set : h.lampSets) type(set);
    for (EulumdatLampSet& set : h.lampSets) lumens(set);
    // In this layout it is the line of the last set's flux, where the fluxes end.
    fluxLine = in.Line();
    for (EulumdatLampSet& set : h.lampSets) colour(set);
    for (EulumdatLampSet& set : h.lampSets) rendering(set);
    for (EulumdatLampSet& set : h.lampSets) wattage(set);
  }
  long double flux = 0;
  for (const EulumdatLampSet& set : h.lampSets) flux += set.fluxLm;
  // A refusal of the total points at fluxLine, not at the line being read, since the sum is only
  // known after every set has been read.
  if (!(flux > 0 && std::isfinite(static_cast<double>(flux)))) {
    throw EPhotometricFile(fluxLine, "total luminous flux of lamps: the lamp sets' flux must add up to a positive number");
  }
  return {flux, fluxLine};
}

// The C-plane angles the file gives, and of them the planes it stores for
// its symmetry as the model keeps them: the stored angles, those of the
// indicator 3 mirrored into C90..C270; refused where they do not fit it.
std::vector<double> ReadPlaneAngles(Fields& in, const EulumdatHeader& h, const std::vector<std::size_t>& stored) {
  const auto mc = static_cast<std::size_t>(h.cPlaneCount);
  std::vector<double> cAngles(mc);
  for (std::size_t c = 0; c < mc; ++c) {
    cAngles[c] = in.Number("C-plane angles");
    // Every angle must lie in 0 ≤ C < 360 whatever the symmetry.
    if (!(cAngles[c] >= 0 && cAngles[c] < kFullTurn)) in.Refuse("C-plane angles", ExactNumberText(cAngles[c]) + " is not from 0 to below 360");
    // Symmetry 1 skips the increasing check: only plane 0 is stored, and its angle becomes 0
    // below.
    if (c > 0 && h.symmetry != 1 && !Increases(cAngles[c - 1], cAngles[c])) {
      in.Refuse("C-plane angles", NotIncreasingText(cAngles[c - 1], cAngles[c]));
    }
  }
  std::vector<double> horizontal;
  // The kept angles are those of the stored indices only, in StoredPlanes order.
  for (const std::size_t c : stored) horizontal.push_back(h.symmetry == 1 ? 0.0 : cAngles[c]);
  if (h.symmetry == 3) {
    // Stored C270..C90, kept as their mirror images C90..C270, increasing.
    for (double& angle : horizontal) angle = angle <= 180 ? 180 - angle : 540 - angle;
    std::reverse(horizontal.begin(), horizontal.end());
  }
  const double first = horizontal.front(), last = horizontal.back();
  const bool fits = [&] {
    switch (h.symmetry) {
      // Symmetry 1 falls to the default and always fits. Its single angle is 0.
      case 0: return first == 0 && last < kFullTurn;
      case 2: return first == 0 && last == 180;
      case 3: return first == 90 && last == 270;
      case 4: return first == 0 && last == 90;
      default: return true;
    }
  }();
  if (!fits) {
    in.Refuse("C-plane angles", "the planes do not fit the symmetry indicator " + std::to_string(h.symmetry) +
                                    " (0: from C0 round the circle, 2: C0..C180, 3: C270..C90, 4: C0..C90)");
  }
  return horizontal;
}

// The γ angles, increasing, of a set the model takes.
std::vector<double> ReadGammaAngles(Fields& in, int count) {
  std::vector<double> gammas(static_cast<std::size_t>(count));
  for (std::size_t g = 0; g < gammas.size(); ++g) {
    gammas[g] = in.Number("gamma angles");
    // Each gamma angle must be greater than the one before, and the ends are then checked against
    // the standard sets.
    if (g > 0 && !Increases(gammas[g - 1], gammas[g])) in.Refuse("gamma angles", NotIncreasingText(gammas[g - 1], gammas[g]));
  }
  if (const std::string problem = VerticalSetProblem(gammas); !problem.empty()) in.Refuse("gamma angles", problem);
  return gammas;
}

// The stored planes' intensities in cd/klm turned into candela (`perValue`
// the lamps' klm times the conversion factor), plane by plane in the order
// of ReadPlaneAngles's angles.
std::vector<double> ReadIntensities(Fields& in, long double perValue, std::size_t planes, std::size_t gammas,
                                    int symmetry) {
  // The values are plane by plane, each plane's gammas together, in the same order as the angles
  // from ReadPlaneAngles.
  std::vector<double> values(planes * gammas);
  for (double& value : values) {
    // The product is formed in long double and then narrowed. A result too large for a double
    // becomes infinite and is refused.
    value = static_cast<double>(perValue * in.Number("luminous intensities"));
    if (!std::isfinite(value)) in.Refuse("luminous intensities", "the value in candela is too large");
  }
  // ReadPlaneAngles reversed the symmetry 3 angles, so the planes are reversed to match. With 13
  // planes, six pairs swap and plane 6 stays where it is.
  if (symmetry == 3) {
    // The planes in reverse, as their angles.
    for (std::size_t s = 0; s < planes / 2; ++s) {
      std::swap_ranges(values.begin() + static_cast<std::ptrdiff_t>(s * gammas),
                       values.begin() + static_cast<std::ptrdiff_t>((s + 1) * gammas),
                       values.begin() + static_cast<std::ptrdiff_t>((planes - 1 - s) * gammas));
    }
  }
  return values;
}

// A warning of the first line with text after the last intensity.
void WarnOfLinesAfter(Fields& in, PhotometricFindings* findings) {
  // The search starts at the first unread line, and only the first line holding text is reported,
  // numbered from 1.
  for (std::size_t line = static_cast<std::size_t>(in.Line()); line < in.Lines().size(); ++line) {
    if (!Trimmed(in.Lines()[line]).empty()) {
      Warn(findings, static_cast<int>(line + 1), "lines after the last intensity");
      break;
    }
  }
}

// Warnings where the header's light output ratio or downward flux fraction
// differs from the data's by more than 1 %.
void WarnOfRatios(const PhotometricData& data, long double flux, bool absolute, PhotometricFindings* findings) {
  const FileFigures figures = ComputeFileFigures(data);
  const EulumdatHeader& header = *data.eulumdat;
  // A computed value that is not finite never warns.
  const auto differs = [](double given, double computed) {
    return std::isfinite(computed) && std::fabs(given - computed) > 0.01 * std::fabs(computed);
  };
  // For absolute photometry the ratio is taken as 100. Otherwise it is the data's flux over the
  // lamps' flux, in percent.
  const double lor = absolute ? 100 : figures.fluxLm / static_cast<double>(flux) * 100;
  if (differs(header.lightOutputRatioPercent, lor)) {
    Warn(findings, 23, "light output ratio " + ExactNumberText(header.lightOutputRatioPercent) + " % differs from the data's " +
                           SignificantText(lor) + " %");
  }
  // With no flux from the data the fraction is taken as 0.
  const double dff = figures.fluxLm > 0 ? figures.downwardFluxLm / figures.fluxLm * 100 : 0;
  if (differs(header.downwardFluxPercent, dff)) {
    Warn(findings, 22, "downward flux fraction " + ExactNumberText(header.downwardFluxPercent) +
                           " % differs from the data's " + SignificantText(dff) + " %");
  }
}

}  // namespace

PhotometricData ReadEulumdatPhotometry(std::string_view bytes, PhotometricFindings* findings) {
  // A NUL byte is refused before any field is read, and the refusal names its line.
  if (const int nul = LineOfFirstNul(bytes); nul > 0) throw EPhotometricFile(nul, kNulByteProblem);
  Fields in(bytes);
  EulumdatHeader h = ReadHeaderFields(in);
  const LampFlux flux = ReadLampSets(in, h);
  // The direct ratios fill the whole fixed array, one line each.
  for (double& ratio : h.directRatios) ratio = in.Number("direct ratios");
  const std::vector<std::size_t> stored = StoredPlanes(h.symmetry, static_cast<std::size_t>(h.cPlaneCount));
  PhotometricData data;
  data.horizontal = ReadPlaneAngles(in, h, stored);
  data.vertical = ReadGammaAngles(in, h.gammaCount);
  // Each file value is scaled by the lamps' klm times the conversion factor. For example, 3000 lm
  // with a factor of 1 gives 3, so 100 cd/klm becomes 300 cd.
  data.candela = ReadIntensities(in, flux.lumens / 1000 * static_cast<long double>(h.conversionFactor), stored.size(),
                                 data.vertical.size(), h.symmetry);
  WarnOfLinesAfter(in, findings);

  // A negative count in the first set marks absolute photometry. The counts are added as
  // magnitudes below.
  const bool absolute = h.lampSets.front().count < 0;
  double lamps = 0, watts = 0;
  for (const EulumdatLampSet& set : h.lampSets) {
    lamps += std::fabs(set.count);
    watts += set.watts;
  }
  data.lampCount = lamps;
  // −1 marks absolute photometry. Otherwise the lumens per lamp are the total flux over the total
  // number of lamps.
  data.lumensPerLamp = absolute ? -1 : static_cast<double>(flux.lumens) / lamps;
  // A lamp count so large that the share per lamp is no longer positive is refused at the flux's
  // line.
  if (!(data.lumensPerLamp == -1 || (data.lumensPerLamp > 0 && std::isfinite(data.lumensPerLamp)))) {
    throw EPhotometricFile(flux.line, "total luminous flux of lamps: too small for the number of lamps");
  }
  data.inputWatts = watts;
  // The opening comes from the luminous area's length or diameter, its width and its height at C0.
  data.opening = OpeningOfEulumdatArea(h.dimensionsMm[3], h.dimensionsMm[4], h.dimensionsMm[5]);
  data.candelaMultiplier = h.conversionFactor;
  // The header moves in only after its last use above.
  data.eulumdat = std::move(h);
  // WarnOfRatios reads data.eulumdat, so it runs once the header is in place.
  if (findings != nullptr) WarnOfRatios(data, flux.lumens, absolute, findings);
  return data;
}

namespace {

// The planes round the circle with their values, and whether they are
// equally spaced from C0.
struct Circle {
  std::vector<CirclePlane> planes;
  // spacing is 360 / n when every plane lies exactly where equal spacing from C0 puts it, else 0.
  double spacing = 0;  // 0 where not equally spaced
};

Circle CircleOf(const PhotometricData& data) {
  Circle circle{FullCircle(data.horizontal), 0};
  const std::size_t n = circle.planes.size();
  if (n >= 2) {
    // For example, n = 24 gives a step of 15, so plane c must be at exactly 15c degrees.
    const double step = kFullTurn / static_cast<double>(n);
    bool even = true;
    for (std::size_t c = 0; c < n && even; ++c) {
      // Exactly: the symmetries are read back by index and need C90, C180
      // and C270 where the index puts them.
      even = circle.planes[c].angle == step * static_cast<double>(c);
    }
    if (even) circle.spacing = step;
  }
  return circle;
}

bool SamePlanes(const PhotometricData& data, std::size_t a, std::size_t b) {
  const std::size_t nv = data.vertical.size();
  // Two planes are the same only when every gamma value matches exactly.
  return std::equal(data.candela.begin() + static_cast<std::ptrdiff_t>(a * nv),
                    data.candela.begin() + static_cast<std::ptrdiff_t>((a + 1) * nv),
                    data.candela.begin() + static_cast<std::ptrdiff_t>(b * nv));
}

int SymmetryOf(const PhotometricData& data, const Circle& circle) {
  const std::vector<CirclePlane>& p = circle.planes;
  const std::size_t n = p.size();
  bool all = true;
  // Every plane equal to the first gives symmetry 1, even when the spacing is uneven.
  for (std::size_t c = 1; c < n && all; ++c) all = SamePlanes(data, p[c].plane, p[0].plane);
  if (all) return 1;
  // The mirror checks work by index, so unevenly spaced planes get no mirror symmetry.
  if (circle.spacing == 0) return 0;
  // Mirror images by index: C0-C180 takes c to n - c, C90-C270 takes c to
  // n/2 - c, round the circle.
  const auto mirrored = [&](std::size_t offset) {
    for (std::size_t c = 0; c < n; ++c) {
      // With n = 24, offset 0 pairs index 3 (C45) with 21 (C315), and offset 12 pairs index 3
      // (C45) with 9 (C135).
      if (!SamePlanes(data, p[c].plane, p[(offset + n - c) % n].plane)) return false;
    }
    return true;
  };
  // The C90-C270 mirror also needs n to divide by 4, because StoredPlanes for symmetry 3 starts at
  // index 3n/4.
  const bool c0 = n % 2 == 0 && mirrored(0);
  const bool c90 = n % 4 == 0 && mirrored(n / 2);
  // Both mirrors give symmetry 4, a quarter of the circle. One mirror alone gives 2 or 3.
  if (c0 && c90) return 4;
  if (c0) return 2;
  if (c90) return 3;
  return 0;
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return line;
}

std::string_view LastPart(std::string_view path) {
  // Only the part after the last '/' is kept.
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The header for data that came from an LM-63 file.
EulumdatHeader HeaderFromLm63(const PhotometricData& data, const FileFigures& figures) {
  EulumdatHeader h;
  h.company = data.Keyword("MANUFAC");
  h.reportNumber = data.Keyword("TEST");
  h.luminaireName = data.Keyword("LUMINAIRE");
  h.luminaireNumber = data.Keyword("LUMCAT");
  h.dateUser = data.Keyword("ISSUEDATE");
  // Round: the diameter in the length field, width 0.
  const auto [length, width, height] = EulumdatAreaMm(data);
  // The luminaire and its luminous area get the same measures, and all four luminous heights are
  // the same.
  h.dimensionsMm = {length, width, height, length, width, height, height, height, height};
  EulumdatLampSet set;
  set.type = data.Keyword("LAMP");
  set.watts = data.inputWatts;
  if (data.Absolute()) {
    // The number of lamps, negative: absolute photometry.
    set.count = -std::fabs(data.lampCount);
    set.fluxLm = figures.fluxLm;
    if (!EndsWithAbsoluteNote(h.reportNumber)) h.reportNumber += kEulumdatAbsoluteNote;
    h.lightOutputRatioPercent = 100;
  } else {
    set.count = data.lampCount;
    set.fluxLm = data.LampFlux();
    // The light output ratio is the data's flux over the lamps' flux, in percent.
    h.lightOutputRatioPercent = figures.fluxLm / set.fluxLm * 100;
  }
  h.downwardFluxPercent = figures.fluxLm > 0 ? figures.downwardFluxLm / figures.fluxLm * 100 : 0;
  // A header built from LM-63 data has exactly one lamp set.
  h.lampSets = {set};
  return h;
}

}  // namespace

bool EndsWithAbsoluteNote(std::string_view report) {
  const std::string_view note = kEulumdatAbsoluteNote;
  // The note only counts when it is at the very end of the report.
  return report.size() >= note.size() && report.substr(report.size() - note.size()) == note;
}

std::string WithoutAbsoluteNote(std::string_view report) {
  if (EndsWithAbsoluteNote(report)) report.remove_suffix(std::string_view(kEulumdatAbsoluteNote).size());
  return std::string(report);
}

std::string WriteEulumdatPhotometry(const PhotometricData& data, std::string_view fileName) {
  const FileFigures figures = ComputeFileFigures(data);
  // A header read from EULUMDAT is kept as it was. Otherwise one is built from the LM-63 data with
  // the figures computed just above.
  EulumdatHeader h = data.eulumdat ? *data.eulumdat : HeaderFromLm63(data, figures);
  long double lampFlux = 0;
  for (const EulumdatLampSet& set : h.lampSets) lampFlux += set.fluxLm;
  // Every intensity is divided by this flux below, so it must be positive and finite.
  if (!(lampFlux > 0) || !std::isfinite(static_cast<double>(lampFlux))) {
    throw EInOutError(kErrorInvalidNumericInput, "Cannot write EULUMDAT: the file gives no positive lamp flux");
  }
  const Circle circle = CircleOf(data);
  // The symmetry written comes from the values themselves, not from any header that was read.
  const int symmetry = SymmetryOf(data, circle);
  const std::size_t mc = circle.planes.size();
  const std::vector<std::size_t> stored = StoredPlanes(symmetry, mc);
  // The limits are checked before anything is written, so an oversized distribution gives no
  // partial text.
  if (mc > static_cast<std::size_t>(kMaxEulumdatPlanes) || data.vertical.size() > static_cast<std::size_t>(kMaxEulumdatGammas)) {
    throw EInOutError(kErrorInvalidNumericInput, "Cannot write EULUMDAT: more C-planes or gamma angles than the format holds");
  }

  std::string file;
  // The reserve is only a size guess to save reallocations.
  file.reserve(2048 + data.candela.size() * 12);
  const auto line = [&file](std::string_view text) {
    file += OneLine(text);
    file += kLineEnd;
  };
  // Every number goes through this check, so a non-finite value stops the writing with an error.
  const auto number = [&line](double value) {
    if (!std::isfinite(value)) {
      throw EInOutError(kErrorInvalidNumericInput, "Cannot write EULUMDAT: a value is beyond the range of numbers");
    }
    line(ExactNumberText(value));
  };
  line(h.company);
  number(h.typeIndicator);
  number(symmetry);
  number(static_cast<double>(mc));
  // A spacing of 0 is written where the planes are not equally spaced from C0.
  number(circle.spacing);
  number(static_cast<double>(data.vertical.size()));
  // The first step sets the spacing, and each angle must lie within the tolerance of vertical[0] +
  // g × step. For example, 0, 5, 10 gives 5, while 0, 5, 15 gives 0 (15 against 10).
  double gammaSpacing = data.vertical.size() >= 2 ? data.vertical[1] - data.vertical[0] : 0;
  for (std::size_t g = 1; g < data.vertical.size(); ++g) {
    if (std::fabs(data.vertical[g] - data.vertical[0] - gammaSpacing * static_cast<double>(g)) > kGammaSpacingTolerance) {
      gammaSpacing = 0;
    }
  }
  number(gammaSpacing);
  line(h.reportNumber);
  line(h.luminaireName);
  line(h.luminaireNumber);
  line(LastPart(fileName));
  line(h.dateUser);
  for (const double d : h.dimensionsMm) number(d);
  number(h.downwardFluxPercent);
  number(h.lightOutputRatioPercent);
  number(1);  // conversion factor: the intensities below are in cd/klm
  number(h.tiltDeg);
  number(static_cast<double>(h.lampSets.size()));
  // The lamp sets are written in the layout they were read in.
  if (h.lampSetsBySet) {
    for (const EulumdatLampSet& set : h.lampSets) {
      number(set.count);
      line(set.type);
      number(set.fluxLm);
      line(set.colour);
      line(set.colourRendering);
      number(set.watts);
    }
  } else {
    for (const EulumdatLampSet& set : h.lampSets) number(set.count);
    for (const EulumdatLampSet& set : h.lampSets) line(set.type);
    for (const EulumdatLampSet& set : h.lampSets) number(set.fluxLm);
    for (const EulumdatLampSet& set : h.lampSets) line(set.colour);
    for (const EulumdatLampSet& set : h.lampSets) line(set.colourRendering);
    for (const EulumdatLampSet& set : h.lampSets) number(set.watts);
  }
  for (const double ratio : h.directRatios) number(ratio);
  // Every plane round the circle gets its angle, including planes the symmetry does not store.
  for (const CirclePlane& plane : circle.planes) number(plane.angle);
  for (const double gamma : data.vertical) number(gamma);
  // This reverses the reader's scaling with a factor of 1. For example, a lamp flux of 3000 lm
  // turns 300 cd into 100 cd/klm.
  const long double perKilolumen = 1000.0L / lampFlux;
  // Only the stored planes are written, in StoredPlanes order. For symmetry 3 that runs from index
  // 3mc/4 round to mc/4, so C270..C90 as the file stores it.
  for (const std::size_t c : stored) {
    const std::size_t plane = circle.planes[c].plane;
    for (std::size_t v = 0; v < data.vertical.size(); ++v) {
      number(static_cast<double>(static_cast<long double>(data.At(plane, v)) * perKilolumen));
    }
  }
  return file;
}
