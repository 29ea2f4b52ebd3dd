// libFuzzer target for the strict Lm63 reader of the photometric data: any
// bytes either read or are refused with an I/O error; a file that reads is
// written in both formats and reads back to the same table; a file with
// a NUL byte in its data never reads.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PhotometricRoundTrip.h"
#include "photometric/Lm63Photometry.h"
#include "platform/InOutError.h"

#include "DamagingMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PhotometricData read;
  try {
    read = ReadLm63Photometry(bytes);
  } catch (const EInOutError&) {
    return 0;
  }
  // No NUL byte is taken for a separator: a file read has none before its
  // end (the first byte 26).
  if (bytes.substr(0, bytes.find('\x1a')).find('\0') != std::string_view::npos) __builtin_trap();
  CheckRoundTrips(read);
  return 0;
}
