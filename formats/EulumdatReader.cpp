#include "formats/EulumdatReader.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "formats/IesReader.h"
#include "formats/Resample.h"
#include "formats/AngleSets.h"
#include "formats/EulumdatLampSets.h"
#include "formats/FileLines.h"
#include "formats/StrictNumber.h"

namespace {

constexpr int kDirectRatios = 10;
constexpr double kFullTurn = 360;
constexpr double kMaxGamma = 180;
constexpr std::size_t kMaxShownLength = 24;
constexpr std::size_t kMaxNumberLength = 64;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The text of a field for a message: printable ASCII as it is, other bytes
// as "?", cut after a few characters.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, kMaxShownLength)) {
    shown += c >= ' ' && c < 127 ? c : '?';
  }
  if (text.size() > kMaxShownLength) shown += "...";
  return shown;
}

// The lines of the file, one field each, read from the first on.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  // The next line, without its line end; `what` names it when it is missing.
  std::string_view Text(const char* what) {
    if (pos_ >= bytes_.size()) {
      throw EInOutError(kErrorEulumdatMissingLine, "Not a complete EULUMDAT file: line " +
                                                       std::to_string(line_ + 1) + " (" + what + ") is missing");
    }
    ++line_;
    const std::size_t feed = bytes_.find('\n', pos_);
    const std::size_t end = feed == std::string_view::npos ? bytes_.size() : feed;
    std::string_view text = bytes_.substr(pos_, end - pos_);
    pos_ = feed == std::string_view::npos ? bytes_.size() : feed + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  }

  // The lines not read yet, up to `count` of them (for deciding how the
  // lamp sets are laid out).
  std::vector<std::string_view> Ahead(std::size_t count) const {
    return FileLines(bytes_.substr(pos_, LineEnd(count) - pos_));
  }

  double Number(const char* what) {
    const std::string_view field = Text(what);
    std::size_t first = 0, last = field.size();
    while (first < last && IsBlank(field[first])) ++first;
    while (last > first && IsBlank(field[last - 1])) --last;
    const std::string_view text = field.substr(first, last - first);
    // A decimal comma reads as the point; at least one digit before the
    // exponent (the IES syntax would read "." and "E5" as 0).
    if (text.size() <= kMaxNumberLength) {
      if (const std::optional<double> value = StrictNumber(text, DecimalPoint::DotOrComma)) return *value;
    }
    if (text.empty()) Refuse(what, "a number is needed, the line is empty");
    std::string problem = "\"";
    problem += Shown(text);
    problem += "\" is not a number";
    Refuse(what, problem);
  }

  // A whole number from `least` to `most`.
  int Whole(const char* what, int least, int most) {
    const double value = Number(what);
    if (!(value >= least && value <= most && value == std::floor(value))) {
      Refuse(what, "a whole number from " + std::to_string(least) + " to " + std::to_string(most) + " is needed");
    }
    return static_cast<int>(value);
  }

  // A number from `least` to `most`.
  double Within(const char* what, double least, double most, const char* range) {
    const double value = Number(what);
    if (!(value >= least && value <= most)) Refuse(what, std::string("a value ") + range + " is needed");
    return value;
  }

  [[noreturn]] void Refuse(const char* what, const std::string& problem) const {
    throw EInOutError(kErrorEulumdatField,
                      "EULUMDAT line " + std::to_string(line_) + " (" + what + "): " + problem);
  }

 private:
  // Where the `count`th line from here ends (or the end of the bytes).
  std::size_t LineEnd(std::size_t count) const {
    std::size_t end = pos_;
    for (std::size_t k = 0; k < count && end < bytes_.size(); ++k) {
      const std::size_t feed = bytes_.find('\n', end);
      end = feed == std::string_view::npos ? bytes_.size() : feed + 1;
    }
    return end;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_ = 0;
};

// Which C-planes a symmetry leaves in the file, and where the others take
// their values from.
struct Symmetry {
  int indicator;  // Isym, 0 to 4
  int planes;     // Mc, the planes round the full turn

  // The number of planes stored in the file.
  int Stored() const {
    switch (indicator) {
      case 1: return 1;
      case 2:
      case 3: return planes / 2 + 1;
      case 4: return planes / 4 + 1;
      default: return planes;
    }
  }

  // The stored plane (0 for the first in the file) that gives the values of
  // the plane `c` of the full turn (0 for C0).
  int StoredPlaneOf(int c) const {
    const int half = planes / 2, quarter = planes / 4;
    switch (indicator) {
      case 1: return 0;
      case 2:  // mirrored in C0-C180
        return c <= half ? c : planes - c;
      case 3: {  // mirrored in C90-C270: as for C0-C180, counted from C270
        const int fromC270 = (c + quarter) % planes;
        return fromC270 <= half ? fromC270 : planes - fromC270;
      }
      case 4:  // mirrored in both
        if (c <= quarter) return c;
        if (c <= half) return half - c;
        if (c <= 3 * quarter) return c - half;
        return planes - c;
      default: return c;
    }
  }
};

// The span of C angles each plane stands for: half the distance to its
// neighbours round the circle; the same for every plane when the angles do
// not increase through less than a full turn.
std::vector<long double> PlaneSpans(const std::vector<double>& angles) {
  const std::size_t n = angles.size();
  const bool increasing = angles.back() - angles.front() < kFullTurn && !NotIncreasing(angles);
  std::vector<long double> spans(n, 1.0L);
  if (!increasing || n == 1) return spans;
  for (std::size_t c = 0; c < n; ++c) {
    const long double below = c == 0 ? angles[n - 1] - kFullTurn : angles[c - 1];
    const long double above = c + 1 == n ? angles[0] + kFullTurn : angles[c + 1];
    spans[c] = (above - static_cast<long double>(below)) / 2;
  }
  return spans;
}

}  // namespace

Curve ParseEulumdatCurve(std::string_view bytes) {
  FieldReader in(bytes);
  in.Text("identification");
  in.Whole("type indicator", 0, 3);
  const int indicator = in.Whole("symmetry indicator", 0, 4);
  const int planes = in.Whole("number of C-planes", 1, kMaxEulumdatCPlanes);
  if (indicator == 2 && planes % 2 != 0) {
    in.Refuse("number of C-planes", "an even number is needed for symmetry to the plane C0-C180");
  }
  if ((indicator == 3 || indicator == 4) && planes % 4 != 0) {
    in.Refuse("number of C-planes", "a multiple of 4 is needed for the symmetry indicator " + std::to_string(indicator));
  }
  in.Number("distance between C-planes");
  const int gammaCount = in.Whole("number of intensities in each C-plane", 1, kMaxEulumdatGammaAngles);
  in.Number("distance between intensities");
  for (const char* text : {"measurement report number", "luminaire name", "luminaire number", "file name", "date"}) {
    in.Text(text);
  }
  for (const char* field : {"length of the luminaire", "width of the luminaire", "height of the luminaire",
                            "length of the luminous area", "width of the luminous area",
                            "height of the luminous area at C0", "height of the luminous area at C90",
                            "height of the luminous area at C180", "height of the luminous area at C270",
                            "downward flux fraction", "light output ratio"}) {
    in.Number(field);
  }
  const double conversion = in.Number("conversion factor for luminous intensities");
  if (!(conversion > 0)) in.Refuse("conversion factor for luminous intensities", "a value above 0 is needed");
  in.Number("tilt of the luminaire");

  const int lampSets = in.Whole("number of lamp sets", 1, kMaxEulumdatLampSets);
  long double flux = 0;
  // Set by set, as real files list them, or field by field, as the format
  // describes it: decided by what the lines hold (formats/EulumdatLampSets.h).
  if (EulumdatSetsBySet(in.Ahead(6 * static_cast<std::size_t>(lampSets)), 0, lampSets)) {
    for (int s = 0; s < lampSets; ++s) {
      in.Number("number of lamps");
      in.Text("type of lamps");
      flux += in.Number("total luminous flux of lamps");
      in.Text("colour of lamps");
      in.Text("colour rendering of lamps");
      in.Number("wattage including ballast");
    }
  } else {
    for (int s = 0; s < lampSets; ++s) in.Number("number of lamps");
    for (int s = 0; s < lampSets; ++s) in.Text("type of lamps");
    for (int s = 0; s < lampSets; ++s) flux += in.Number("total luminous flux of lamps");
    if (!(flux > 0)) {
      in.Refuse("total luminous flux of lamps", "the flux of the lamp sets must add up to more than 0 lm");
    }
    for (int s = 0; s < lampSets; ++s) in.Text("colour of lamps");
    for (int s = 0; s < lampSets; ++s) in.Text("colour rendering of lamps");
    for (int s = 0; s < lampSets; ++s) in.Number("wattage including ballast");
  }
  if (!(flux > 0)) {
    in.Refuse("total luminous flux of lamps", "the flux of the lamp sets must add up to more than 0 lm");
  }
  for (int k = 0; k < kDirectRatios; ++k) in.Number("direct ratios");

  std::vector<double> cAngles(static_cast<std::size_t>(planes));
  for (double& angle : cAngles) angle = in.Within("C-plane angles", 0, kFullTurn, "from 0 to 360 degrees");
  std::vector<double> gammaAngles(static_cast<std::size_t>(gammaCount));
  for (double& angle : gammaAngles) angle = in.Within("gamma angles", 0, kMaxGamma, "from 0 to 180 degrees");

  // Each stored plane weighs the spans of all the planes it gives values to.
  const Symmetry symmetry{indicator, planes};
  std::vector<long double> weights(static_cast<std::size_t>(symmetry.Stored()), 0.0L);
  const std::vector<long double> spans = PlaneSpans(cAngles);
  long double totalWeight = 0;
  for (int c = 0; c < planes; ++c) {
    weights[static_cast<std::size_t>(symmetry.StoredPlaneOf(c))] += spans[static_cast<std::size_t>(c)];
    totalWeight += spans[static_cast<std::size_t>(c)];
  }

  const long double candelaPerValue = flux / 1000 * conversion;
  std::vector<long double> sums(gammaAngles.size(), 0.0L);
  for (const long double weight : weights) {
    for (long double& sum : sums) sum += weight * (candelaPerValue * in.Number("luminous intensities"));
  }
  std::vector<double> logValues(gammaAngles.size());
  for (std::size_t g = 0; g < sums.size(); ++g) logValues[g] = LogCandela(sums[g] / totalWeight);
  return ResampleToWholeDegrees(gammaAngles, logValues);
}

