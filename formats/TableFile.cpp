#include "formats/TableFile.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <system_error>
#include <vector>

#include "formats/FileFormat.h"
#include "formats/FileReading.h"
#include "formats/IesReader.h"
#include "formats/Resample.h"
#include "formats/StrictNumber.h"
#include "formats/AngleSets.h"
#include "platform/FileReplace.h"
#include "platform/InOutError.h"

namespace {

constexpr double kLastAngle = kCurveSamples - 1;  // 90 degrees

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Blanks around fields and lines; a tab only where it is no separator.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first line of `text` (up to a line feed or the end), trimmed, taken
// off `text` with its line feed.
std::string_view TakeLine(std::string_view& text) {
  const std::size_t feed = text.find('\n');
  const std::string_view line = Trimmed(text.substr(0, feed));
  text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
  return line;
}

std::vector<std::string_view> SplitAt(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = line.find(separator);
    fields.push_back(Trimmed(line.substr(0, at)));
    if (at == std::string_view::npos) break;
    line.remove_prefix(at + 1);
  }
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  return fields;
}

std::vector<std::string_view> SplitAtBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The fields of one trimmed, non-empty line, and whether a decimal comma is
// allowed in them.
struct Fields {
  std::vector<std::string_view> texts;
  bool decimalComma;
};

Fields SplitLine(std::string_view line) {
  if (line.find('\t') != std::string_view::npos) return {SplitAt(line, '\t'), true};
  if (line.find(';') != std::string_view::npos) return {SplitAt(line, ';'), true};
  if (line.find(',') != std::string_view::npos) {
    // "10,5 200,25" is a pair with decimal commas, "10, 200" a pair split
    // at its comma.
    std::vector<std::string_view> atCommas = SplitAt(line, ',');
    if (atCommas.size() == 2 && TableNumberValue(atCommas[0], false) && TableNumberValue(atCommas[1], false)) {
      return {std::move(atCommas), false};
    }
    // "0,nan" or "0,1e400": a pair at its comma whose value is bad, to be
    // refused as that value rather than as a line of one field.
    std::vector<std::string_view> atBlanks = SplitAtBlanks(line);
    if (atCommas.size() == 2 && atBlanks.size() != 2) return {std::move(atCommas), false};
    return {std::move(atBlanks), true};
  }
  return {SplitAtBlanks(line), true};
}


[[noreturn]] void Refuse(std::size_t lineNumber, const std::string& problem) {
  throw ETableLine(lineNumber, problem);
}

double FieldValue(std::string_view field, bool decimalComma, std::size_t lineNumber) {
  const std::optional<double> value = TableNumberValue(field, decimalComma);
  if (!value) Refuse(lineNumber, "\"" + std::string(field) + "\" is not a number");
  return *value;
}

// A field that starts as a number does: a digit, or a sign or point and
// then a digit. A header's first field is a word, one that does not begin
// as a number ("Angle", "#", "nan"); one that begins as a number but is
// malformed ("0,x", "1e400", "12O") belongs to a bad pair, not a header.
bool BeginsAsNumber(std::string_view field) {
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  if (i < field.size() && (field[i] == '.' || field[i] == ',')) ++i;
  return i < field.size() && IsDigit(field[i]);
}

std::string ShortestText(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// The text of a candela value whose logarithm, as a reader takes it, is
// `value`, where a double next to e^value has one (the shortest text of
// them, the nearest to e^value among equals: a file's "1500" stays
// "1500"); the text of e^value otherwise.
std::string CandelaText(double value) {
  const double candela = std::exp(value);
  if (!std::isfinite(value) || !std::isfinite(candela)) {
    throw EInOutError(kErrorInvalidNumericInput, "The curve holds an intensity that a table cannot carry");
  }
  constexpr int kNeighbours = 4;
  std::string best;
  double below = candela, above = candela;
  const auto consider = [&](double candidate) {
    if (LogCandela(candidate) != value) return;
    std::string text = ShortestText(candidate);
    if (best.empty() || text.size() < best.size()) best = std::move(text);
  };
  consider(candela);
  for (int step = 0; step < kNeighbours; ++step) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    consider(below);
    consider(above);
  }
  return best.empty() ? ShortestText(candela) : best;
}

ETableLine::ETableLine(std::size_t line, const std::string& problem)
    : EInOutError(kErrorInvalidNumericInput, "Line " + std::to_string(line) + ": " + problem),
      Line(line),
      Problem(problem) {}

std::optional<double> TableNumberValue(std::string_view text, bool decimalComma) {
  return StrictNumber(Trimmed(text), decimalComma ? DecimalPoint::DotOrComma : DecimalPoint::Dot);
}

TablePairs ParseTablePairs(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

  TablePairs pairs;
  std::vector<double>& angles = pairs.angles;
  std::vector<double>& logValues = pairs.logValues;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::string_view line = TakeLine(text);
    if (line.empty()) continue;

    const Fields fields = SplitLine(line);
    if (angles.empty() && !BeginsAsNumber(line)) continue;  // a header line
    if (fields.texts.size() != 2) Refuse(lineNumber, "an angle and a candela value are needed, nothing else");
    const double angle = FieldValue(fields.texts[0], fields.decimalComma, lineNumber);
    const double candela = FieldValue(fields.texts[1], fields.decimalComma, lineNumber);
    if (!(angle >= 0 && angle <= kLastAngle)) Refuse(lineNumber, "the angle must lie within 0..90 degrees");
    if (!angles.empty() && !Increases(angles.back(), angle)) Refuse(lineNumber, "the angles must increase");
    if (!(candela >= 0)) Refuse(lineNumber, "the candela value must not be negative");
    angles.push_back(angle);
    logValues.push_back(LogCandela(candela));
  }
  if (angles.empty()) throw EInOutError(kErrorInvalidNumericInput, "No angle and candela pairs in the table");
  return pairs;
}

Curve ParseCurveTable(std::string_view text) {
  const TablePairs pairs = ParseTablePairs(text);
  return ResampleToWholeDegrees(pairs.angles, pairs.logValues);
}

std::optional<std::vector<double>> ParseNumberColumn(std::string_view text, bool decimalComma) {
  std::vector<double> numbers;
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (line.empty()) continue;
    const std::optional<double> number = TableNumberValue(line, decimalComma);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  if (numbers.empty()) return std::nullopt;
  return numbers;
}

std::optional<std::string> NumberColumnTypo(std::string_view text, bool decimalComma) {
  std::optional<std::string> typo;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::string_view line = TakeLine(text);
    if (line.empty() || TableNumberValue(line, decimalComma)) continue;
    // Rows, not a column: more than one field. Where a comma is the decimal
    // point ("2,O" a mistyped 2,0), only blanks, tabs and semicolons part
    // fields.
    const bool oneField = decimalComma ? SplitAtBlanks(line).size() == 1 && line.find(';') == std::string_view::npos
                                       : SplitLine(line).texts.size() == 1;
    if (!oneField) return std::nullopt;
    if (!typo) typo = "Line " + std::to_string(lineNumber) + ": \"" + std::string(line) + "\" is not a number";
  }
  return typo;
}

Curve LoadTableFile(const std::string& fileName) { return ReadFileNamed(fileName, FileFormat::Table).CurveOrThrow(); }

std::string FormatCurveTable(const Curve& curve, char separator) {
  std::string text = std::string("angle") + separator + "candela\n";
  for (int k = 0; k < kCurveSamples; ++k) {
    text += std::to_string(k) + separator + CandelaText(curve[static_cast<std::size_t>(k)]) + '\n';
  }
  return text;
}

void WriteTableFile(const std::string& fileName, const Curve& curve) {
  WriteWholeFile(fileName, FormatCurveTable(curve, TableSeparatorOfName(fileName)));
}
