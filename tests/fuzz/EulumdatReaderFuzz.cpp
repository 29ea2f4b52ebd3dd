// libFuzzer target for the EULUMDAT reader: any bytes must either give a
// curve or a refusal with an I/O error; anything else (a crash, undefined
// behaviour, another exception, a hang, an allocation beyond the limit) is
// a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ies/EulumdatReader.h"
#include "platform/InOutError.h"

#include "DamagingMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const Curve curve = ParseEulumdatCurve(bytes);
    // Parsing is a function of the bytes alone.
    const Curve again = ParseEulumdatCurve(bytes);
    for (std::size_t i = 0; i < curve.size(); ++i) {
      const bool same = curve[i] == again[i] || (curve[i] != curve[i] && again[i] != again[i]);
      if (!same) __builtin_trap();
    }
  } catch (const EInOutError&) {
  }
  return 0;
}
