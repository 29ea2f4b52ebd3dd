// libFuzzer target for the strict Eulumdat reader of the photometric data: any
// bytes either read or are refused with an I/O error; a file that reads is
// written in both formats and reads back to the same table; a file with
// a NUL byte never reads.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PhotometricRoundTrip.h"
#include "photometric/EulumdatPhotometry.h"
#include "platform/InOutError.h"

#include "DamagingMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PhotometricData read;
  try {
    read = ReadEulumdatPhotometry(bytes);
  } catch (const EInOutError&) {
    return 0;
  }
  if (bytes.find('\0') != std::string_view::npos) __builtin_trap();  // a NUL byte is damage
  CheckRoundTrips(read);
  return 0;
}
