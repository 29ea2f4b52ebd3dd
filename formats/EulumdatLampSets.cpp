/*
 * Tells the set-by-set layout of EULUMDAT lamp sets from the format's field-by-field layout, by
 * checking which layout finds numbers on the lines where it expects them.
 */
#include "formats/EulumdatLampSets.h"

#include <optional>
#include <string>

#include "formats/FileLines.h"
#include "formats/StrictNumber.h"

namespace {

// Whether line `index` holds a number (a decimal comma read as the point).
bool HoldsNumber(const std::vector<std::string_view>& lines, std::size_t index) {
  if (index >= lines.size()) return false;
  std::string text(Trimmed(lines[index]));
  // A comma counts as the point only when it is the line's single comma and there is no point, so
  // "12,5" reads as 12.5 but "1,2,3" is left as it is.
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
      text.find('.') == std::string::npos) {
    text[comma] = '.';
  }
  return StrictNumber(text).has_value();
}

}  // namespace

bool EulumdatSetsBySet(const std::vector<std::string_view>& lines, std::size_t first, int sets) {
  // With one set the two layouts put every field on the same lines, so there is nothing to tell
  // apart.
  if (sets < 2) return false;
  const auto n = static_cast<std::size_t>(sets);
  bool byField = true, bySet = true;
  for (std::size_t k = 0; k < n; ++k) {
    // Example with two sets starting at line F: field by field expects numbers on F and F+1
    // (counts), F+4 and F+5 (fluxes), F+10 and F+11 (wattages). Set by set expects them on F, F+2,
    // F+5 for the first set and F+6, F+8, F+11 for the second.
    byField = byField && HoldsNumber(lines, first + k) && HoldsNumber(lines, first + 2 * n + k) &&
              HoldsNumber(lines, first + 5 * n + k);
    bySet = bySet && HoldsNumber(lines, first + 6 * k) && HoldsNumber(lines, first + 6 * k + 2) &&
            HoldsNumber(lines, first + 6 * k + 5);
  }
  // Where both layouts fit, or neither does, the answer is false, which means the format's own
  // layout.
  return bySet && !byField;
}
