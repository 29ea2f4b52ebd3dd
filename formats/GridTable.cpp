/*
 * Reads and writes a grid table: a header row of C angles, then one row per gamma angle holding a
 * candela value for each C angle. GridTableSeparator decides from the text whether it is a grid at
 * all, and with which separator. ParseGridTable uses that separator to build PhotometricData,
 * turning row-by-row values into plane-by-plane storage. GridTableCurve reduces that data to a
 * curve, and FormatGridTable writes data back in the same layout. SplitGridLine is the shared
 * splitter, and every refusal names its line through ETableLine.
 */
#include "formats/GridTable.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "formats/AngleSets.h"
#include "formats/Lm63Photometry.h"
#include "formats/Resample.h"
#include "formats/StrictNumber.h"
#include "formats/TableFile.h"
#include "platform/InOutError.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  // Dropped only at the very start, so it cannot stick to the header's first field.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// The first line of `text` (up to a line feed or the end), taken off `text`
// with its line feed; a carriage return before the feed goes with the
// blanks around the last field.
std::string_view TakeRawLine(std::string_view& text) {
  // With no feed, substr takes the rest and the text becomes empty; a '\r' stays in the line for
  // IsBlank to trim.
  const std::size_t feed = text.find('\n');
  const std::string_view line = text.substr(0, feed);
  text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
  return line;
}

// Blanks around a field; a tab only where it is no separator.
bool IsBlank(char c, char separator) {
  // With a tab separator, counting tabs as blanks would swallow empty fields and shift the
  // columns.
  return c == ' ' || c == '\r' || c == '\v' || c == '\f' || (c == '\t' && separator != '\t');
}

[[noreturn]] void Refuse(std::size_t line, const std::string& problem) { throw ETableLine(line, problem); }

// At most kGridQuotedField bytes of `field` in quotes, cut before a UTF-8
// sequence that would not fit.
std::string Quoted(std::string_view field) {
  // Stepping back over continuation bytes (10xxxxxx) leaves the cut on a lead byte, so a character
  // that would straddle the limit is dropped whole.
  if (field.size() <= kGridQuotedField) return "\"" + std::string(field) + "\"";
  std::size_t cut = kGridQuotedField;
  while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(field.substr(0, cut)) + "...\"";
}

// The fields of one line split at `separator` outside quotes, blanks
// around each dropped, quoted fields without their quotes, empty fields at
// the end dropped (a blank line has none). Throws ETableLine for a quote
// not closed on the line and for text after a closing quote.
void SplitGridLine(std::string_view line, char separator, std::size_t lineNumber, std::vector<std::string>& fields) {
  // The vector is reused from line to line to keep its storage, so it starts cleared.
  fields.clear();
  const std::size_t n = line.size();
  std::size_t i = 0;
  for (;;) {
    while (i < n && IsBlank(line[i], separator)) ++i;
    std::string field;
    if (i < n && line[i] == '"') {
      // Counted from 1 for messages, before this field is pushed.
      const std::size_t column = fields.size() + 1;
      for (++i;; ++i) {
        if (i == n) Refuse(lineNumber, "the quote that opens field " + std::to_string(column) + " is not closed");
        if (line[i] == '"') {
          // A doubled quote inside quotes stands for one quote, so "a""b" gives a"b.
          if (i + 1 < n && line[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += line[i];
      }
      while (i < n && IsBlank(line[i], separator)) ++i;
      // After the closing quote only blanks may come before the separator, so "x"y is refused.
      if (i < n && line[i] != separator) {
        Refuse(lineNumber, "field " + std::to_string(column) + " goes on after its closing quote");
      }
    } else {
      const std::size_t start = i;
      while (i < n && line[i] != separator) ++i;
      // Trailing blanks are trimmed by walking back; blanks inside the field stay.
      std::size_t end = i;
      while (end > start && IsBlank(line[end - 1], separator)) --end;
      field.assign(line.substr(start, end - start));
    }
    fields.push_back(std::move(field));
    // A line ending in a separator comes back once more and pushes an empty field, which the
    // trailing pop then drops; a blank line ends with no fields.
    if (i >= n) break;
    ++i;  // the separator
  }
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
}

// The separator of a header line: a tab where it holds one outside quotes,
// else a ';' where it holds one, else a ','.
char SeparatorOfLine(std::string_view line) {
  // Every quote flips the state, so a doubled quote leaves it as it was, and separators inside
  // quotes are ignored.
  bool quoted = false, semicolon = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\t') return '\t';
    semicolon = semicolon || c == ';';
  }
  // A tab anywhere wins at once; otherwise "gamma;0;90" gives ';' and "gamma,0,90" gives ','.
  return semicolon ? ';' : ',';
}

std::string NumberText(double value, char separator, bool decimalComma) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // A conversion error gives empty text.
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string();
  if (!decimalComma) return text;
  bool comma = false;
  for (char& c : text) {
    if (c == '.') {
      c = ',';
      comma = true;
    }
  }
  // With a comma separator, a decimal-comma number is quoted so its comma is not read as a
  // separator: 12.5 becomes "12,5" in quotes, while with ';' it stays 12,5.
  return comma && separator == ',' ? "\"" + text + "\"" : text;
}

std::string ColumnText(std::size_t column, double cAngle) {
  return "column " + std::to_string(column) + " (C " + ExactNumberText(cAngle) + ")";
}

}  // namespace

std::optional<char> GridTableSeparator(std::string_view text) {
  // Kept with its byte order mark, for ParseTablePairs.
  const std::string_view whole = text;
  text = WithoutByteOrderMark(text);
  std::vector<std::string> fields;
  std::size_t lineNumber = 0;
  std::optional<char> separator;
  bool moreThanTwoColumns = false;
  // The scan stops at the first row with more than two fields.
  while (!text.empty() && !moreThanTwoColumns) {
    ++lineNumber;
    const std::string_view line = TakeRawLine(text);
    // Until a header fixes the separator, each line guesses its own.
    const char lineSeparator = separator ? *separator : SeparatorOfLine(line);
    try {
      SplitGridLine(line, lineSeparator, lineNumber, fields);
    } catch (const ETableLine&) {
      // A header that cannot be split means no grid; a bad data line is skipped here and left for
      // ParseGridTable to report.
      if (!separator) return std::nullopt;  // the header is no header
      continue;
    }
    if (fields.empty()) continue;
    if (!separator) {
      // A decimal comma is allowed unless the separator is a comma, as in ReadGrid's call.
      const bool decimalComma = lineSeparator != ',';
      // For example "gamma,0,90" is a header: three fields, a label, then a number; "angle,cd" has
      // too few fields.
      const bool header = fields.size() >= 3 && (fields[0].empty() || !TableNumberValue(fields[0], decimalComma)) &&
                          TableNumberValue(fields[1], decimalComma);
      if (!header) return std::nullopt;
      separator = lineSeparator;
    } else {
      moreThanTwoColumns = fields.size() > 2;
    }
  }
  // A text that ParseTablePairs also accepts stays a table of pairs; only its refusal makes the
  // text a grid.
  if (!moreThanTwoColumns) return std::nullopt;
  try {
    ParseTablePairs(whole);
  } catch (const EInOutError&) {
    return separator;
  }
  return std::nullopt;
}

// The first non-blank line is the header, and every later non-blank line is one row; values gather
// row by row in byRow and are reordered once all rows are read.
PhotometricData ParseGridTable(std::string_view text, char separator, bool decimalComma) {
  text = WithoutByteOrderMark(text);
  std::vector<std::string> fields;
  std::size_t lineNumber = 0;
  std::size_t headerLine = 0;
  PhotometricData data;
  // References into the result, so the angles land directly in the returned data.
  std::vector<double>& horizontal = data.horizontal;
  std::vector<double>& vertical = data.vertical;
  std::vector<double> byRow;  // the candela values row by row
  std::size_t firstRowLine = 0, lastRowLine = 0;

  while (!text.empty()) {
    ++lineNumber;
    SplitGridLine(TakeRawLine(text), separator, lineNumber, fields);
    if (fields.empty()) continue;

    if (headerLine == 0) {
      headerLine = lineNumber;
      // A number in the first field means the header row of C angles is missing.
      if (!fields[0].empty() && TableNumberValue(fields[0], decimalComma)) {
        Refuse(lineNumber, "the first row must be the header of C angles, its first field empty or a label such as "
                           "\"gamma\", not the number " + Quoted(fields[0]));
      }
      if (fields.size() < 2) Refuse(lineNumber, "the header holds no C angle");
      // The header has at least two fields here, so subtracting one cannot wrap.
      if (fields.size() - 1 > static_cast<std::size_t>(kMaxLm63HorizontalAngles)) {
        Refuse(lineNumber, "more than " + std::to_string(kMaxLm63HorizontalAngles) + " C angles");
      }
      for (std::size_t k = 1; k < fields.size(); ++k) {
        const std::optional<double> angle = TableNumberValue(fields[k], decimalComma);
        if (!angle) {
          Refuse(lineNumber, "the C angle " + Quoted(fields[k]) + " in column " + std::to_string(k + 1) +
                                 " is not a number");
        }
        horizontal.push_back(*angle);
      }
      if (const std::optional<std::size_t> at = NotIncreasing(horizontal)) {
        Refuse(lineNumber, "the C angles must increase: " + NotIncreasingText(horizontal[*at - 1], horizontal[*at]));
      }
      // An empty problem text means the set is accepted.
      if (const std::string problem = HorizontalSetProblem(horizontal); !problem.empty()) {
        Refuse(lineNumber, "the C angles are no standard set: " + problem);
      }
      continue;
    }

    // Empty fields at the end are already dropped, so "0,1,," counts as two fields.
    if (fields.size() != horizontal.size() + 1) {
      Refuse(lineNumber, std::to_string(fields.size()) + " fields where the header has " +
                             std::to_string(horizontal.size() + 1) +
                             ": a gamma angle and one candela value for each C angle are needed");
    }
    const std::optional<double> gamma = TableNumberValue(fields[0], decimalComma);
    if (!gamma) Refuse(lineNumber, "the gamma angle " + Quoted(fields[0]) + " is not a number");
    if (!vertical.empty() && !Increases(vertical.back(), *gamma)) {
      Refuse(lineNumber, "the gamma angles must increase: " + NotIncreasingText(vertical.back(), *gamma));
    }
    // Checked before the push, so exactly the limit of rows passes and one more is refused.
    if (vertical.size() == static_cast<std::size_t>(kMaxLm63VerticalAngles)) {
      Refuse(lineNumber, "more than " + std::to_string(kMaxLm63VerticalAngles) + " gamma angles");
    }
    for (std::size_t k = 1; k < fields.size(); ++k) {
      const std::optional<double> candela = TableNumberValue(fields[k], decimalComma);
      if (!candela) Refuse(lineNumber, ColumnText(k + 1, horizontal[k - 1]) + ": " + Quoted(fields[k]) + " is not a number");
      // Written as !(x >= 0) so that NaN, which a plain x < 0 would let through, is refused too.
      if (!(*candela >= 0)) {
        Refuse(lineNumber, ColumnText(k + 1, horizontal[k - 1]) + ": the candela value " + Quoted(fields[k]) +
                               " must not be negative");
      }
      byRow.push_back(*candela);
    }
    vertical.push_back(*gamma);
    // The first and last row lines are kept so a problem with the gamma set can point at a line.
    if (firstRowLine == 0) firstRowLine = lineNumber;
    lastRowLine = lineNumber;
  }

  // Only blank lines, or none at all, were read.
  if (headerLine == 0) throw EInOutError(kErrorInvalidNumericInput, "No grid in the table: its header of C angles is missing");
  if (vertical.empty()) {
    throw EInOutError(kErrorInvalidNumericInput, "The grid holds no row of a gamma angle and candela values");
  }
  if (const std::string problem = VerticalSetProblem(vertical); !problem.empty()) {
    // The problem is blamed on the first row when the gammas start at neither 0 nor 90, and on the
    // last row otherwise.
    const bool firstWrong = vertical.front() != 0 && vertical.front() != 90;
    Refuse(firstWrong ? firstRowLine : lastRowLine, "the gamma angles are no standard set: " + problem);
  }

  const std::size_t planes = horizontal.size(), rows = vertical.size();
  data.candela.resize(planes * rows);
  for (std::size_t v = 0; v < rows; ++v) {
    // Row-major byRow[v*planes+h] goes to plane-major candela[h*rows+v]; with 2 planes and 3 rows,
    // byRow[2] (row 1, plane 0) lands in candela[1], and byRow[1] (row 0, plane 1) lands in
    // candela[3].
    for (std::size_t h = 0; h < planes; ++h) data.candela[h * rows + v] = byRow[v * planes + h];
  }
  return data;
}

// Checks the grid's shape and that every number is finite before any text is built; writes "gamma"
// and the C angles, then one line per gamma angle, each line ending in LF.
std::string FormatGridTable(const PhotometricData& data, char separator, bool decimalComma) {
  const std::size_t planes = data.horizontal.size(), rows = data.vertical.size();
  if (planes == 0 || rows == 0 || data.candela.size() != planes * rows) {
    throw EInOutError(kErrorInvalidNumericInput, "The data hold no grid of angles and candela values");
  }
  const auto finite = [](const std::vector<double>& values) {
    for (const double value : values)
      if (!std::isfinite(value)) return false;
    return true;
  };
  if (!finite(data.horizontal) || !finite(data.vertical) || !finite(data.candela)) {
    throw EInOutError(kErrorInvalidNumericInput, "The data hold a number that a table cannot carry");
  }
  std::string text = "gamma";
  for (const double angle : data.horizontal) text += separator + NumberText(angle, separator, decimalComma);
  text += '\n';
  for (std::size_t v = 0; v < rows; ++v) {
    text += NumberText(data.vertical[v], separator, decimalComma);
    for (std::size_t h = 0; h < planes; ++h) text += separator + NumberText(data.At(h, v), separator, decimalComma);
    text += '\n';
  }
  return text;
}

// Passes each grid value to PlaneMean, keyed by plane and row, then asks it for the curve at the
// grid's gamma angles.
Curve GridTableCurve(const PhotometricData& grid) {
  const std::size_t planes = grid.horizontal.size(), rows = grid.vertical.size();
  // The same shape check as FormatGridTable, made before any value is read.
  if (planes == 0 || rows == 0 || grid.candela.size() != planes * rows) {
    throw EInOutError(kErrorInvalidNumericInput, "The data hold no grid of angles and candela values");
  }
  PlaneMean mean(grid.horizontal, rows);
  for (std::size_t h = 0; h < planes; ++h) {
    for (std::size_t v = 0; v < rows; ++v) mean.Add(h, v, grid.At(h, v));
  }
  return mean.MeanCurve(grid.vertical);
}
