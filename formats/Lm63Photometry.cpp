#include "formats/Lm63Photometry.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/PhotometryText.h"
#include "formats/AngleSets.h"
#include "photometric/ClosingPlane.h"
#include "formats/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "formats/FileLines.h"
#include "formats/Lm63ValueLines.h"
#include "photometric/OpeningShapes.h"
#include "formats/StrictNumber.h"

namespace {

constexpr unsigned char kEndOfFileByte = 26;  // Ctrl-Z ends the data
constexpr std::string_view kWrittenEdition = "IESNA:LM-63-2002";

// The numbers after the tilt line, each with its line, taken apart as they
// are read (nothing is copied: a file's numbers are many).
class Tokens {
 public:
  Tokens(const std::vector<std::string_view>& lines, std::size_t first)
      : lines_(lines), lastLine_(static_cast<int>(lines.size())), nextLine_(first) {}

  // The numbers not read yet (counted, not kept), or `most` when there are
  // more.
  std::size_t Left(std::size_t most = static_cast<std::size_t>(-1)) const {
    Tokens rest = *this;
    std::size_t count = 0;
    for (std::string_view text; count < most && rest.Take(text);) ++count;
    return count;
  }
  // The bytes of the lines not read yet.
  std::size_t BytesLeft() const {
    std::size_t bytes = 0;
    for (std::size_t l = nextLine_; l < lines_.size(); ++l) bytes += lines_[l].size() + 1;
    return bytes;
  }
  // The line of the number read last (or the first line).
  int Line() const { return line_; }

  [[noreturn]] void Refuse(std::string_view field, const std::string& problem) const {
    throw EPhotometricFile(Line(), std::string(field) + ": " + problem);
  }
  [[noreturn]] void Ends(std::string_view field) const {
    std::string more;
    if (declared_ > 0) {
      more = " (" + std::to_string(declared_) + " numbers of angles and values declared, " +
             std::to_string(taken_ - dataStart_ + Left()) + " given)";
    }
    throw EPhotometricFile(lastLine_, std::string(field) + ": the file ends before its data are complete" + more);
  }

  // The angles and candela values begin with the next number, `count` of
  // them: a refusal for the file's end says how many there are.
  void DeclareData(std::size_t count) {
    declared_ = count;
    dataStart_ = taken_;
  }

  double Number(std::string_view field) {
    std::string_view text;
    if (!Take(text)) Ends(field);
    if (decimalComma_) {
      Refuse(field, "\"" + ShownText(decimalComma_->text) + "\" has a decimal comma: LM-63 numbers take a point");
    }
    const std::optional<double> value = StrictNumber(text);
    if (!value) Refuse(field, "\"" + ShownText(text) + "\" is not a number");
    return *value;
  }

  int Whole(std::string_view field, int least, int most) {
    const double value = Number(field);
    if (!(value >= least && value <= most && value == std::floor(value))) {
      Refuse(field, CountText(value) + " is out of range: a whole number from " + std::to_string(least) +
                        " to " + std::to_string(most) + " is needed");
    }
    return static_cast<int>(value);
  }

  double Positive(std::string_view field) {
    const double value = Number(field);
    if (!(value > 0)) Refuse(field, ExactNumberText(value) + " is not a positive number");
    return value;
  }

  std::vector<double> Angles(std::string_view field, std::size_t count) {
    std::vector<double> angles(count);
    for (std::size_t i = 0; i < count; ++i) {
      angles[i] = Number(field);
      if (i > 0 && !Increases(angles[i - 1], angles[i])) Refuse(field, NotIncreasingText(angles[i - 1], angles[i]));
    }
    return angles;
  }

 private:
  static bool IsSeparator(char c) { return IsBlankByte(c) || c == ','; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // True when `line` has numbers apart by blanks alone (a run of blanks
  // between two numbers, no comma in it).
  static bool SeparatesByBlanks(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsSeparator(line[i])) ++i;
    while (i < line.size()) {
      while (i < line.size() && !IsSeparator(line[i])) ++i;
      bool comma = false;
      const std::size_t start = i;
      for (; i < line.size() && IsSeparator(line[i]); ++i) comma = comma || line[i] == ',';
      if (!comma && i > start && i < line.size()) return true;
    }
    return false;
  }

  // A comma between two digits on a line whose numbers are otherwise apart
  // by blanks is a decimal comma ("1 2200,5 1"), not a separator: read as
  // one, it would shift every later number.
  void NoteDecimalComma(std::string_view line, std::size_t start) {
    decimalComma_.reset();
    if (pos_ + 1 >= line.size() || line[pos_] != ',' || pos_ == start) return;
    if (!IsDigit(line[pos_ - 1]) || !IsDigit(line[pos_ + 1]) || !SeparatesByBlanks(line)) return;
    std::size_t end = pos_ + 1;
    while (end < line.size() && !IsBlankByte(line[end])) ++end;
    decimalComma_ = DecimalComma{line.substr(start, end - start)};
  }

  // The next number's text; false at the end.
  bool Take(std::string_view& text) {
    while (nextLine_ < lines_.size()) {
      const std::string_view line = lines_[nextLine_];
      while (pos_ < line.size() && IsSeparator(line[pos_])) ++pos_;
      if (pos_ == line.size()) {
        ++nextLine_;
        pos_ = 0;
        continue;
      }
      const std::size_t start = pos_;
      while (pos_ < line.size() && !IsSeparator(line[pos_])) ++pos_;
      text = line.substr(start, pos_ - start);
      NoteDecimalComma(line, start);
      line_ = static_cast<int>(nextLine_ + 1);
      ++taken_;
      return true;
    }
    return false;
  }

  const std::vector<std::string_view>& lines_;
  int lastLine_;
  std::size_t nextLine_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::size_t taken_ = 0;
  std::size_t declared_ = 0;
  std::size_t dataStart_ = 0;
  struct DecimalComma {
    std::string_view text;
  };
  std::optional<DecimalComma> decimalComma_;
};

void Warn(PhotometricFindings* findings, int line, std::string text) {
  if (findings != nullptr) findings->push_back({line, false, std::move(text)});
}

// Lamps give at least the light that leaves the luminaire: lamp lumens
// below the flux of the data (a light output ratio above 1, such as a
// drawn curve's with a fixed lamp's lumens) cannot be right.
void WarnOfLampsBelowTheFlux(const PhotometricData& data, int line, PhotometricFindings& findings) {
  constexpr double kTolerance = 1e-9;  // of the lamps' lumens: the integration's rounding
  const FileFigures figures = ComputeFileFigures(data);
  if (!(figures.lampFluxLm > 0 && figures.fluxLm > figures.lampFluxLm * (1 + kTolerance))) return;
  Warn(&findings, line,
       "lamp lumens " + SignificantText(figures.lampFluxLm) + " lm are below the flux of the data, " +
           SignificantText(figures.fluxLm) + " lm (a light output ratio of " + SignificantText(figures.lor) +
           "): they cannot be right");
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The keyword lines up to the tilt line; returns the index of the tilt line.
std::size_t ReadKeywords(const std::vector<std::string_view>& lines, PhotometricData& data,
                         PhotometricFindings* findings) {
  std::size_t l = 0;
  // The 2019 edition's line is "IES:LM-63-2019"; its shapes of the
  // luminous opening are 2002's, not those of a 1986 file's free text.
  if (!lines.empty() && (StartsWith(lines[0], "IESNA") || StartsWith(lines[0], "IES:LM-63"))) {
    data.edition = std::string(Trimmed(lines[0]));
    static constexpr std::string_view kKnown[] = {"IESNA91",          "IESNA:LM-63-1991", "IESNA:LM-63-1995",
                                                  "IESNA:LM-63-2002", "IESNA:LM-63-2019", "IES:LM-63-2019"};
    bool known = false;
    for (const std::string_view edition : kKnown) known = known || data.edition == edition;
    if (!known) Warn(findings, 1, "unknown edition line \"" + ShownText(data.edition) + "\"");
    l = 1;
  }
  for (; l < lines.size(); ++l) {
    const std::string_view line = lines[l];
    const int number = static_cast<int>(l + 1);
    if (StartsWith(line, "TILT=")) {
      // Blanks at the end of a value (its last line's) are no part of it.
      for (Lm63Keyword& keyword : data.keywords) keyword.value = std::string(Trimmed(keyword.value));
      return l;
    }
    if (!line.empty() && line[0] == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) {
        Warn(findings, number, "keyword line without \"]\"");
        data.keywords.push_back({"", std::string(Trimmed(line))});
        continue;
      }
      const std::string name(line.substr(1, close - 1));
      std::string_view text = line.substr(close + 1);
      if (name == "MORE" && !data.keywords.empty()) {
        // The text goes on as the line gives it, the one blank after the
        // keyword aside: its blanks may matter (a table, a code).
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        data.keywords.back().value += " ";
        data.keywords.back().value += text;
      } else {
        while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
        data.keywords.push_back({name, std::string(text)});
      }
      continue;
    }
    if (!data.edition.empty()) Warn(findings, number, "a line that is no keyword before the TILT= line");
    data.keywords.push_back({"", std::string(Trimmed(line))});
  }
  throw EPhotometricFile(static_cast<int>(lines.size()), "TILT: the file ends without a TILT= line");
}

void ReadTilt(Tokens& in, Lm63Tilt& tilt) {
  tilt.lampToLuminaireGeometry = in.Whole("lamp-to-luminaire geometry", 1, 3);
  const double pairs = in.Number("number of tilt angles");
  if (!(pairs >= 0 && pairs == std::floor(pairs) && pairs <= static_cast<double>(in.Left()) / 2)) {
    if (pairs >= 0 && pairs == std::floor(pairs)) in.Ends("tilt angles");
    in.Refuse("number of tilt angles", ExactNumberText(pairs) + " is not a whole number of 0 or more");
  }
  const auto count = static_cast<std::size_t>(pairs);
  tilt.angles = in.Angles("tilt angles", count);
  tilt.factors.resize(count);
  for (double& factor : tilt.factors) factor = in.Number("tilt multiplying factors");
}

}  // namespace

PhotometricData ReadLm63Photometry(std::string_view bytes, PhotometricFindings* findings) {
  const std::size_t end = bytes.find(static_cast<char>(kEndOfFileByte));
  const std::vector<std::string_view> lines = FileLines(bytes.substr(0, end));
  if (const int nul = LineOfFirstNul(bytes.substr(0, end)); nul > 0) throw EPhotometricFile(nul, kNulByteProblem);
  for (std::size_t l = 0; l < lines.size() && findings != nullptr; ++l) {
    if (lines[l].size() > kLm63LineLength) Warn(findings, static_cast<int>(l + 1), "line longer than 132 characters");
  }
  PhotometricData data;
  const std::size_t tiltLine = ReadKeywords(lines, data, findings);
  data.tilt.line = std::string(Trimmed(lines[tiltLine].substr(5)));
  if (data.edition == "IESNA:LM-63-2002" || data.edition == "IESNA:LM-63-2019" || data.edition == "IES:LM-63-2019") {
    for (const char* required : {"TEST", "TESTLAB", "ISSUEDATE", "MANUFAC"}) {
      bool found = false;
      for (const Lm63Keyword& keyword : data.keywords) found = found || keyword.name == required;
      if (!found) Warn(findings, 1, std::string("no [") + required + "] keyword, which the edition requires");
    }
  }

  Tokens in(lines, tiltLine + 1);
  if (data.tilt.line == "INCLUDE") ReadTilt(in, data.tilt);

  data.lampCount = in.Number("number of lamps");
  if (!(data.lampCount >= 1 && data.lampCount == std::floor(data.lampCount))) {
    in.Refuse("number of lamps", ExactNumberText(data.lampCount) + " is out of range: a whole number of 1 or more is needed");
  }
  data.lumensPerLamp = in.Number("lumens per lamp");
  const int lumensLine = in.Line();
  if (!(data.lumensPerLamp > 0 || data.lumensPerLamp == -1)) {
    in.Refuse("lumens per lamp", ExactNumberText(data.lumensPerLamp) + " is neither positive nor -1 (absolute photometry)");
  }
  data.candelaMultiplier = in.Positive("candela multiplier");
  const int verticalCount = in.Whole("number of vertical angles", 1, kMaxLm63VerticalAngles);
  const int horizontalCount = in.Whole("number of horizontal angles", 1, kMaxLm63HorizontalAngles);
  const int type = in.Whole("photometric type", 1, 3);
  if (type != 1) in.Refuse("photometric type", PhotometricTypeRefusal(type));
  data.opening.unitsType = in.Whole("units type", 1, 2);
  data.opening.width = in.Number("width of the luminous opening");
  data.opening.length = in.Number("length of the luminous opening");
  data.opening.height = in.Number("height of the luminous opening");
  if (!OpeningShapeOf(OpeningTableOfEdition(data.edition), data.opening.width, data.opening.length,
                      data.opening.height)) {
    Warn(findings, in.Line(), "the luminous opening " + ExactNumberText(data.opening.width) + " " +
                                  ExactNumberText(data.opening.length) + " " + ExactNumberText(data.opening.height) +
                                  " names no shape in this edition");
  }
  data.ballastFactor = in.Positive("ballast factor");
  data.ballastLampFactor = in.Number("ballast-lamp photometric factor");
  data.inputWatts = in.Number("input watts");

  const auto nv = static_cast<std::size_t>(verticalCount), nh = static_cast<std::size_t>(horizontalCount);
  // Each number takes a byte and a separator: counts that the bytes left
  // cannot hold are refused before anything is allocated for them.
  const std::size_t declared = nv + nh + nv * nh;
  in.DeclareData(declared);
  if (declared > (in.BytesLeft() + 1) / 2) in.Ends("candela values");
  data.vertical = in.Angles("vertical angles", nv);
  if (const std::string problem = VerticalSetProblem(data.vertical); !problem.empty()) {
    in.Refuse("vertical angles", problem);
  }
  data.horizontal = in.Angles("horizontal angles", nh);
  if (const std::string problem = HorizontalSetProblem(data.horizontal); !problem.empty()) {
    in.Refuse("horizontal angles", problem);
  }
  if (WrapsWithoutClosingPlane(data.horizontal)) {
    Warn(findings, in.Line(), "horizontal angles end at " + ExactNumberText(data.horizontal.back()) +
                                  " without the closing 360: read as the full circle, the last plane next to C0");
  }
  const double factor = data.candelaMultiplier * data.ballastFactor;
  data.candela.resize(nv * nh);
  int lastPlaneLine = 0;  // the line where the last plane's values begin
  for (std::size_t i = 0; i < data.candela.size(); ++i) {
    data.candela[i] = in.Number("candela values") * factor;
    if (!std::isfinite(data.candela[i])) in.Refuse("candela values", "the value times the multipliers is too large");
    if (i == (nh - 1) * nv) lastPlaneLine = in.Line();
  }
  if (const std::optional<ClosingPlaneDifference> differs = ClosingPlaneDiffers(data)) {
    Warn(findings, lastPlaneLine, ClosingPlaneText(*differs));
  }
  if (findings != nullptr && in.Left(1) > 0) {
    in.Number("numbers after the candela values");
    Warn(findings, in.Line(), std::to_string(in.Left() + 1) + " numbers after the declared data");
  }
  if (findings != nullptr) WarnOfLampsBelowTheFlux(data, lumensLine, *findings);
  return data;
}

namespace {

// The values as one list of number lines.
void AppendValues(std::string& file, const double* values, std::size_t count) {
  Lm63ValueLines lines(file);
  for (std::size_t i = 0; i < count; ++i) lines.Add(ExactNumberText(values[i]));
  lines.End();
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return text;
}

std::vector<Lm63Keyword> KeywordsOf(const PhotometricData& data) {
  if (!data.keywords.empty() || !data.eulumdat) return data.keywords;
  const EulumdatHeader& h = *data.eulumdat;
  // The note a EULUMDAT file of absolute photometry got from this writer
  // belongs to its lamp flux, not to the test: left out, so that a round
  // trip adds it once.
  std::vector<Lm63Keyword> keywords = {{"TEST", WithoutAbsoluteNote(h.reportNumber)}, {"MANUFAC", h.company}};
  const auto add = [&keywords](const char* name, const std::string& value) {
    if (!value.empty()) keywords.push_back({name, value});
  };
  add("ISSUEDATE", h.dateUser);
  add("LUMINAIRE", h.luminaireName);
  add("LUMCAT", h.luminaireNumber);
  if (!h.lampSets.empty()) add("LAMP", h.lampSets.front().type);
  return keywords;
}

}  // namespace

std::string WriteLm63Photometry(const PhotometricData& data) {
  std::string file;
  file.reserve(64 + data.candela.size() * 12);
  file += kWrittenEdition;
  file += kLm63LineEnd;
  for (const Lm63Keyword& keyword : KeywordsOf(data)) {
    const std::string key = "[" + (keyword.name.empty() ? std::string("OTHER") : keyword.name) + "]";
    AppendLm63Keyword(file, key, OneLine(keyword.value), Lm63MoreLines::JoinedWithOneSpace);
  }
  file += "TILT=" + OneLine(data.tilt.line);
  file += kLm63LineEnd;
  if (data.tilt.line == "INCLUDE") {
    file += ExactNumberText(data.tilt.lampToLuminaireGeometry);
    file += kLm63LineEnd;
    file += std::to_string(data.tilt.angles.size());
    file += kLm63LineEnd;
    AppendValues(file, data.tilt.angles.data(), data.tilt.angles.size());
    AppendValues(file, data.tilt.factors.data(), data.tilt.factors.size());
  }
  // A full circle that wraps (as EULUMDAT gives it) gets its closing 360,
  // the first plane again, which LM-63's set of planes needs.
  std::vector<double> horizontal = data.horizontal;
  std::vector<std::size_t> planes(horizontal.size());
  for (std::size_t h = 0; h < planes.size(); ++h) planes[h] = h;
  if (PlaneSetOf(horizontal) == PlaneSet::FullCircle && horizontal.back() < 360) {
    horizontal.push_back(360);
    planes.push_back(0);
  }
  // The opening by shape, in the numbers this edition gives the shape.
  const LuminousOpening opening = Lm63_2002Opening(data);
  const double header[] = {data.lampCount,
                           data.Absolute() ? -1.0 : data.lumensPerLamp,
                           1,
                           static_cast<double>(data.vertical.size()),
                           static_cast<double>(horizontal.size()),
                           1,
                           static_cast<double>(opening.unitsType),
                           opening.width,
                           opening.length,
                           opening.height};
  AppendValues(file, header, std::size(header));
  const double second[] = {1, 1, data.inputWatts};
  AppendValues(file, second, std::size(second));
  AppendValues(file, data.vertical.data(), data.vertical.size());
  AppendValues(file, horizontal.data(), horizontal.size());
  for (const std::size_t h : planes) {
    AppendValues(file, data.candela.data() + h * data.vertical.size(), data.vertical.size());
  }
  return file;
}
