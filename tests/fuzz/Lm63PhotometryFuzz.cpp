// libFuzzer target for the strict Lm63 reader of the photometric data: any
// bytes either read or are refused with an I/O error; a file that reads is
// written in both formats and reads back to the same table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PhotometricRoundTrip.h"
#include "photometric/Lm63Photometry.h"
#include "platform/InOutError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PhotometricData read;
  try {
    read = ReadLm63Photometry(bytes);
  } catch (const EInOutError&) {
    return 0;
  }
  CheckRoundTrips(read);
  return 0;
}
