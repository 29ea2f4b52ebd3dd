// libFuzzer target for the reader of angle and candela tables: any bytes
// must either give a curve or a refusal with an I/O error; a curve read
// must be written as a table (or refused with an I/O error where its
// extrapolated intensities pass a double's range); the curve read from
// that table (whose values are all logarithms of doubles) must come back
// exactly through a table once more.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ies/TableFile.h"
#include "platform/InOutError.h"

#include "DamagingMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Curve curve{};
  try {
    curve = ParseCurveTable(bytes);
  } catch (const EInOutError&) {
    return 0;
  }
  std::string table;
  try {
    table = FormatCurveTable(curve, ',');
  } catch (const EInOutError&) {
    return 0;
  }
  const Curve written = ParseCurveTable(table);
  const Curve again = ParseCurveTable(FormatCurveTable(written, '\t'));
  if (again != written) __builtin_trap();
  return 0;
}
