#include "edit/WholeTableEditing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "formats/GridTable.h"
#include "formats/TableFile.h"
#include "platform/InOutError.h"

namespace {

constexpr const char* kNotCandelaMessage = "The intensity must be a number of candela, 0 or more";

bool CandelaValue(double value) { return std::isfinite(value) && value >= 0; }

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

// The fields of one line: split at its tabs where it holds one (empty
// fields at the end dropped, as a spreadsheet's trailing tabs), else at
// its runs of blanks; blanks around each field dropped.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  if (line.find('\t') != std::string_view::npos) {
    for (;;) {
      const std::size_t tab = line.find('\t');
      fields.push_back(Trimmed(line.substr(0, tab)));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
  }
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !Blank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

struct BlockLine {
  std::size_t number;  // from 1, blank lines counted
  std::vector<std::string_view> fields;
};

// The lines of `text` that hold a field.
std::vector<BlockLine> BlockLines(std::string_view text) {
  std::vector<BlockLine> lines;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t feed = text.find('\n');
    const std::string_view line = text.substr(0, feed);
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    std::vector<std::string_view> fields = Fields(line);
    if (!fields.empty()) lines.push_back({number, std::move(fields)});
  }
  return lines;
}

// A header row as Copy writes it: the first field empty or no number,
// then at least one field, each a number.
bool IsHeaderRow(const std::vector<std::string_view>& fields, bool decimalComma) {
  if (fields.size() < 2 || (!fields[0].empty() && TableNumberValue(fields[0], decimalComma))) return false;
  return std::all_of(fields.begin() + 1, fields.end(),
                     [decimalComma](std::string_view field) { return TableNumberValue(field, decimalComma).has_value(); });
}

// The values of a block, row by row, or the message refusing it.
using Block = std::vector<std::vector<double>>;
std::variant<Block, std::string> ReadBlock(std::string_view text, bool decimalComma) {
  std::vector<BlockLine> lines = BlockLines(text);
  if (lines.empty()) return std::string("The clipboard holds no numbers to paste");
  // A part of the grid with its labels: the header row and the gamma
  // angles' column go.
  std::size_t skippedColumns = 0;
  if (IsHeaderRow(lines.front().fields, decimalComma)) {
    lines.erase(lines.begin());
    skippedColumns = 1;
  }
  Block block;
  for (const BlockLine& line : lines) {
    std::vector<double>& row = block.emplace_back();
    for (std::size_t k = skippedColumns; k < line.fields.size(); ++k) {
      const std::string_view field = line.fields[k];
      const std::optional<double> value = TableNumberValue(field, decimalComma);
      const std::string where = "Line " + std::to_string(line.number) + ": ";
      if (!value) return where + "\"" + std::string(field) + "\" is not a number";
      if (!CandelaValue(*value)) return where + "the intensity must be a number of candela, 0 or more, not \"" +
                                        std::string(field) + "\"";
      row.push_back(*value);
    }
  }
  return block;
}

// The data with its angles and values those of `grid`, the rest kept.
DataStep ReplaceGrid(PhotometricData grid) {
  return [grid = std::move(grid)](const PhotometricData& data) {
    PhotometricData out = data;
    out.horizontal = grid.horizontal;
    out.vertical = grid.vertical;
    out.candela = grid.candela;
    return out;
  };
}

// The data with `block` laid on it from (h, v), clipped at the edges.
DataStep FillBlock(std::size_t h, std::size_t v, Block block) {
  return [h, v, block = std::move(block)](const PhotometricData& data) {
    PhotometricData out = data;
    const std::size_t planes = out.horizontal.size(), rows = out.vertical.size();
    if (out.candela.size() != planes * rows) return out;
    for (std::size_t r = 0; r < block.size() && v + r < rows; ++r) {
      for (std::size_t c = 0; c < block[r].size() && h + c < planes; ++c) {
        out.candela[(h + c) * rows + v + r] = block[r][c];
      }
    }
    return out;
  };
}

bool HoldsCell(const PhotometricData& data, std::size_t h, std::size_t v) {
  return h < data.horizontal.size() && v < data.vertical.size() &&
         data.candela.size() == data.horizontal.size() * data.vertical.size();
}

}  // namespace

WholeTableEdit WholeValueFromText(const PhotometricData& data, std::size_t h, std::size_t v, std::string_view text,
                                  bool decimalComma) {
  const std::optional<double> value = TableNumberValue(text, decimalComma);
  if (!value || !CandelaValue(*value) || !HoldsCell(data, h, v)) {
    return std::string(kNotCandelaMessage) + ", not \"" + std::string(text) + "\"";
  }
  return FillBlock(h, v, {{*value}});
}

WholeTableEdit WholePasteFromText(const PhotometricData& data, std::size_t h, std::size_t v, std::string_view text,
                                  bool decimalComma) {
  if (!HoldsCell(data, h, v)) return std::string("There is no cell to paste at");
  std::optional<std::string> gridProblem;
  if (const std::optional<char> separator = GridTableSeparator(text)) {
    try {
      return ReplaceGrid(ParseGridTable(text, *separator, decimalComma));
    } catch (const EInOutError& error) {
      // A part of the grid whose angles form no set of their own pastes
      // as a block; the grid's own problem is the one told otherwise.
      gridProblem = error.what();
    }
  }
  std::variant<Block, std::string> block = ReadBlock(text, decimalComma);
  if (auto* problem = std::get_if<std::string>(&block)) return gridProblem ? *gridProblem : std::move(*problem);
  return FillBlock(h, v, std::move(std::get<Block>(block)));
}

std::string WholeRectangleText(const PhotometricData& data, std::size_t h0, std::size_t h1, std::size_t v0,
                               std::size_t v1, bool decimalComma) {
  const std::size_t planes = data.horizontal.size(), rows = data.vertical.size();
  if (data.candela.size() != planes * rows) return {};
  h1 = std::min(h1, planes == 0 ? 0 : planes - 1);
  v1 = std::min(v1, rows == 0 ? 0 : rows - 1);
  if (h0 > h1 || v0 > v1 || h1 >= planes || v1 >= rows) return {};
  PhotometricData part;
  part.horizontal.assign(data.horizontal.begin() + static_cast<std::ptrdiff_t>(h0),
                         data.horizontal.begin() + static_cast<std::ptrdiff_t>(h1 + 1));
  part.vertical.assign(data.vertical.begin() + static_cast<std::ptrdiff_t>(v0),
                       data.vertical.begin() + static_cast<std::ptrdiff_t>(v1 + 1));
  for (std::size_t h = h0; h <= h1; ++h) {
    for (std::size_t v = v0; v <= v1; ++v) part.candela.push_back(data.At(h, v));
  }
  try {
    return FormatGridTable(part, '\t', decimalComma);
  } catch (const EInOutError&) {
    return {};  // a value no table carries: nothing to copy
  }
}
