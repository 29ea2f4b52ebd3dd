#pragma once
// Text tables of angle and candela, as spreadsheets write and read them:
// one pair a line, the vertical angle in degrees and the intensity in cd.
// (A table of more than two columns under a header of C angles is a grid of
// the whole distribution, formats/GridTable.h; a file's reading tells the
// two apart by GridTableSeparator, which never takes a table read here.)
//
// Reading. A pair is separated by a tab, a ";", a "," or blanks. A line
// that holds a tab is split at its tabs, else one that holds a ";" at its
// semicolons, else one that splits at a "," into exactly two numbers there,
// else at its runs of blanks; blanks around a field and empty fields at the
// end of a line are dropped. Where the separator is not a ",", a number may
// have a decimal comma in place of its point ("12,5"). A number is an
// optional sign, digits with an optional point (or comma) and further
// digits, and an optional exponent ("1.5e3"); at least one digit before the
// exponent. Blank lines are skipped anywhere; lines before the first pair
// whose first field does not begin as a number (headers such as
// "Angle;Candela") too: a first pair with a bad value ("0,nan", "0,1e400")
// is refused, not skipped.
//
// The angles must increase from line to line within 0..90, at any steps;
// the candela values must be finite and not negative. The curve is taken as
// the IES reader takes vertical angles and values: each value floored at
// 0.001 cd, its logarithm resampled linearly to the 91 whole degrees (the
// first value held below the first angle, the line through the last two
// continued beyond the last).
//
// Writing. A header line "angle,candela" (with the file's separator) and
// the 91 pairs, the angle a whole number, the candela value in the shortest
// text that reads back to the same double, with "." as the point whatever
// the locale. The candela value written for a sample is, among the doubles
// next to its intensity, one whose logarithm is the sample's value, where
// there is one: a curve read from a table, or from any file, comes back
// exactly, and so does every drawn value but some of those within about 1
// of 0 (intensities near 1 cd), which no double candela value carries; they
// come back within one unit in the last place of their intensity.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Curve.h"
#include "platform/InOutError.h"

// The refusal of a malformed table (error 106): "Line N: problem", with the
// line (from 1) and the problem apart.
class ETableLine : public EInOutError {
 public:
  ETableLine(std::size_t line, const std::string& problem);
  std::size_t Line;
  std::string Problem;
};

// The value of one number as a table or a typed cell holds it (syntax
// above), with a decimal comma allowed when `decimalComma`; nothing for any
// other text and for a magnitude beyond a double's range.
std::optional<double> TableNumberValue(std::string_view text, bool decimalComma);

// The curve that a table's text describes. Throws EInOutError(106) with a
// message naming the line ("Line 4: the angles must increase") for a
// malformed table, and for one without any pair.
Curve ParseCurveTable(std::string_view text);

// The pairs of a table's text as read, before the resampling: the angles
// and the logarithms of the candela values, each floored at 0.001 cd.
// Throws as ParseCurveTable.
struct TablePairs {
  std::vector<double> angles;
  std::vector<double> logValues;
};
TablePairs ParseTablePairs(std::string_view text);

// Reads the file `fileName` (used as it stands) once as a table, whatever
// its name (ReadFileNamed), and returns its curve. Throws EInOutError on any
// failure: ReadWholeFile's, then ParseCurveTable's.
Curve LoadTableFile(const std::string& fileName);

// The numbers of a text that holds one number a line (blank lines
// anywhere), with a decimal comma allowed when `decimalComma`: a column
// pasted from a spreadsheet. Nothing when a line holds anything else, or
// when there is no number.
std::optional<std::vector<double>> ParseNumberColumn(std::string_view text, bool decimalComma);

// Where `text` is a column, one field a line, in which some line is no
// number (a typo such as "12O"), the message naming the first such line
// and its text: 'Line 3: "12O" is not a number'. Nothing for a column of
// numbers and for text that is not a column.
std::optional<std::string> NumberColumnTypo(std::string_view text, bool decimalComma);

// The text a table gives the candela value of a sample of value
// `logValue` (a natural logarithm), as FormatCurveTable writes it. Throws
// EInOutError(106) when it is not finite or its intensity beyond a
// double's range.
std::string CandelaText(double logValue);

// The text of the table for `curve`, `separator` between the fields
// (',' or '\t'), lines ending in "\n". Throws EInOutError(106) when a
// sample is not finite or its intensity beyond a double's range.
std::string FormatCurveTable(const Curve& curve, char separator);

// Writes FormatCurveTable to `fileName` through WriteWholeFile: tabs for a
// name ending in ".tsv" (any case), commas for any other.
void WriteTableFile(const std::string& fileName, const Curve& curve);
