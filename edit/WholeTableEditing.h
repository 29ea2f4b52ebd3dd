#pragma once
// The Values window's edits of a whole distribution, below the window: a
// value typed in the cell of a C-plane and a gamma angle, text pasted at a
// cell, and a rectangle of cells copied as text. Each edit is a DataStep
// (edit/DataVersion.h) that holds only what it changes: the cell and its
// value, the pasted block and where it goes, or, for a pasted grid that
// replaces the angles, the new angles and values. The numbers are read and
// written with "." as the point, or "," where the user's locale writes one
// (`decimalComma`), as the curve's table editing does (edit/TableEditing.h).
//
// Cells are named by the plane's index in `PhotometricData::horizontal`
// (h) and the gamma angle's index in `vertical` (v).

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "edit/DataVersion.h"
#include "photometric/PhotometricData.h"

// The step an edit of the grid makes, or the message that refuses it.
using WholeTableEdit = std::variant<DataStep, std::string>;

// The step that sets the value of plane `h` at gamma index `v` to the
// candela `text` gives; refused unless it is a finite number, 0 or more (a
// plane may be dark), and for a cell the data lack.
WholeTableEdit WholeValueFromText(const PhotometricData& data, std::size_t h, std::size_t v, std::string_view text,
                                  bool decimalComma);

// The step that pastes `text` at the cell (h, v):
// - a grid of the whole distribution (formats/GridTable.h: a header row of
//   C angles, GridTableSeparator says so, ParseGridTable takes it) replaces
//   the angles and values, every other field of the data kept (keywords,
//   EULUMDAT header, lamps, opening, tilt);
// - otherwise rows of numbers, apart by tabs (where the line holds one) or
//   blanks, fill the cells from (h, v) rightwards and downwards, cells past
//   the last plane or gamma angle dropped. A text whose first row is a
//   header (its first field empty or no number, the others numbers), as
//   Copy writes a part of the grid, pastes its values alone: the header
//   row and the first column (the gamma angles) are left out.
// Blank lines are skipped, and so are empty fields at the end of a tabbed
// line. Every value must be a finite number, 0 or more; a refusal names the
// first problem and its line (from 1).
WholeTableEdit WholePasteFromText(const PhotometricData& data, std::size_t h, std::size_t v, std::string_view text,
                                  bool decimalComma);

// The cells of planes h0..h1 at gamma indices v0..v1 (inclusive, clipped
// to the data) as a tab-separated grid with its header row of C angles
// (FormatGridTable of that part), for the clipboard; empty where the
// rectangle holds no cell.
std::string WholeRectangleText(const PhotometricData& data, std::size_t h0, std::size_t h1, std::size_t v0,
                               std::size_t v1, bool decimalComma);
