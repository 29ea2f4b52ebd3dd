#pragma once
// The Values window's editing, below the window: one sample set from the
// text typed in its cell, rows pasted as text, and rows copied as text. The
// numbers are read and written with "." as the point, or "," where the
// user's locale writes one (`decimalComma`); the window only passes the
// text on and shows what comes back.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/Curve.h"

// The curve a table edit makes, or the message that refuses it.
using TableEdit = std::variant<Curve, std::string>;

// `curve` with sample `sample` set to the candela `text` gives; refused
// (the curve unchanged) unless it is a positive finite number.
TableEdit CurveWithSampleText(const Curve& curve, int sample, std::string_view text, bool decimalComma);

// `curve` with the rows of `text` pasted: a column of numbers fills the
// samples from `firstRow` on (those past 90 degrees dropped), each a
// positive finite candela; otherwise the text is read as a whole table
// (angle and candela on each line). Refused with the first problem found.
TableEdit CurveWithPastedText(const Curve& curve, int firstRow, std::string_view text, bool decimalComma);

// The rows `rows` (ascending sample numbers) of `curve` as text: "angle TAB
// candela" on each line, each line ending in a line feed.
std::string RowsAsText(const Curve& curve, const std::vector<int>& rows, bool decimalComma);
