#include "edit/TableEditing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "formats/Resample.h"
#include "formats/TableFile.h"
#include "platform/InOutError.h"

namespace {

constexpr const char* kNotPositiveMessage = "The intensity must be a positive number of candela";

bool PositiveFinite(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

TableEdit CurveWithSampleText(const Curve& curve, int sample, std::string_view text, bool decimalComma) {
  const std::optional<double> value = TableNumberValue(text, decimalComma);
  if (!value || !PositiveFinite(*value) || sample < 0 || sample >= kCurveSamples) {
    return std::string(kNotPositiveMessage) + ", not \"" + std::string(text) + "\"";
  }
  Curve edited = curve;
  edited[static_cast<std::size_t>(sample)] = LogCandela(*value);
  return edited;
}

TableEdit CurveWithPastedText(const Curve& curve, int firstRow, std::string_view text, bool decimalComma) {
  if (const std::optional<std::vector<double>> column = ParseNumberColumn(text, decimalComma)) {
    Curve edited = curve;
    const int first = std::max(firstRow, 0);
    for (std::size_t i = 0; i < column->size() && first + static_cast<int>(i) < kCurveSamples; ++i) {
      if (!PositiveFinite((*column)[i])) {
        return "Line " + std::to_string(i + 1) + ": the intensity must be a positive number of candela";
      }
      edited[static_cast<std::size_t>(first) + i] = LogCandela((*column)[i]);
    }
    return edited;
  }
  if (std::optional<std::string> typo = NumberColumnTypo(text, decimalComma)) return std::move(*typo);
  try {
    return ParseCurveTable(text);
  } catch (const EInOutError& error) {
    return std::string(error.what());
  }
}

std::string RowsAsText(const Curve& curve, const std::vector<int>& rows, bool decimalComma) {
  std::string text;
  for (const int k : rows) {
    if (k < 0 || k >= kCurveSamples) continue;
    std::string candela = CandelaText(curve[static_cast<std::size_t>(k)]);
    if (decimalComma) std::replace(candela.begin(), candela.end(), '.', ',');
    text += std::to_string(k) + '\t' + candela + '\n';
  }
  return text;
}
