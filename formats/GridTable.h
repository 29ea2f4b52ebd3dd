#pragma once
// Tables of the whole distribution as a grid, as spreadsheets hold them:
// the first row the C angles, each row after it a gamma angle and the
// candela values of every C-plane at it.
//
//   gamma,0,90,180
//   0,1000,1000,1000
//   45,600,420,300
//   90,10,8,5
//
// Reading. The first line that is not blank is the header: its first field
// empty or a label that is no number ("gamma", "γ", "C \ gamma"), then one
// C angle a field. Every further line that is not blank is a row: its gamma
// angle, then one candela value for each C angle, no more and no fewer.
// Fields are apart by the separator the caller gives (',' for CSV, '\t'
// for TSV and for text pasted from a spreadsheet, ';' where a spreadsheet
// writes that); blanks around a field are dropped, and so are empty fields
// at the end of a line (a spreadsheet's trailing separators). A field may be
// quoted as CSV quotes it: in double quotes, a quote inside doubled
// (""), a separator inside kept; a quoted field ends on its line. Numbers
// have the syntax of the pair tables (TableNumberValue, formats/TableFile.h),
// a decimal comma in place of the point only where the caller says the text
// uses one (with ',' as the separator such a number must be quoted). A byte
// order mark at the start is skipped; lines end in LF or CR LF.
//
// The C angles must increase and form one of the standard sets of
// photometric/PhotometricData.h (0; 0..90; 0..180; 90..270; 0..360 or round
// the circle to 360 less a step); the gamma angles must increase from row
// to row over 0..90, 0..180 or 90..180; every candela value must be finite
// and not negative. A refusal names the line (from 1, counting blank lines,
// as a spreadsheet numbers its rows) and, for a value, its column (from 1,
// the gamma angle's column being 1); it quotes at most kGridQuotedField
// bytes of a bad field.
//
// Writing. The header "gamma" and the C angles, then one row per gamma
// angle, lines ending in "\n"; every number in the shortest text that reads
// back to the same double (std::to_chars), "." as its point whatever the
// locale, or "," where the caller asks for a decimal comma (for the
// clipboard only; files are never written with one), then quoted when the
// separator is ','.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/Curve.h"
#include "photometric/PhotometricData.h"

// The most bytes of a bad field that a refusal quotes ("..." follows when
// the field is longer).
inline constexpr std::size_t kGridQuotedField = 40;

// The separator of a table's text that is a grid; nothing for any other
// text. A text is a grid when all three hold:
//  - the pair reader (ParseTablePairs) refuses it, so that no table it
//    takes is ever read as a grid;
//  - its first line that is not blank splits at its separator (a tab where
//    the line holds one outside quotes, else a ';' where it holds one, else
//    a ',') into three fields or more, the first empty or no number, the
//    second a number: a header of C angles;
//  - some line after it splits at that separator into more than two
//    fields: the table has more than two columns.
// A grid of one plane (two columns) is therefore read as pairs, as every
// two-column table is.
std::optional<char> GridTableSeparator(std::string_view text);
inline bool IsGridTable(std::string_view text) { return GridTableSeparator(text).has_value(); }

// The angles and candela values of a grid's text (the syntax above), in
// PhotometricData with its metadata left as a default PhotometricData has
// them (absolute photometry, one lamp, no keywords, the opening a point):
// horizontal the C angles, vertical the gamma angles, candela plane by
// plane. Throws ETableLine (formats/TableFile.h; error 106, "Line N: ...")
// for a malformed grid, and EInOutError(106) for a text without a header or
// without a row.
PhotometricData ParseGridTable(std::string_view text, char separator, bool decimalComma);

// The text of the grid of `data`'s angles and candela values (the syntax
// above), `separator` between the fields (',', ';' or '\t'); ParseGridTable
// with the same separator and decimalComma reads it back to the same angles
// and values, bit for bit. Throws EInOutError(106) when `data` holds no
// value, its table does not match its angles, or an angle or value is not
// finite.
std::string FormatGridTable(const PhotometricData& data, char separator, bool decimalComma);

// The curve that Load draws of a grid: the mean over its planes, each
// weighted by the span of C angles it stands for, each mean floored at
// 0.001 cd, its logarithm resampled to the 91 whole degrees; the same curve
// the IES reader gives for an LM-63 file of these planes
// (formats/IesReader.h).
Curve GridTableCurve(const PhotometricData& grid);
