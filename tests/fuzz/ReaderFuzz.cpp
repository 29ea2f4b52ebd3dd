// libFuzzer targets for the readers, one table: each entry a reader and what
// must hold of any bytes it is given. A refusal with an I/O error is always
// fine; anything else (a crash, undefined behaviour, another exception, a
// hang, an allocation beyond the limit, a trap below) is a finding. Each
// target is this file built with PROJECT1_FUZZ_READER naming its entry
// (CMakeLists.txt), and every one takes the damaging mutator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DamagingMutator.h"
#include "PhotometricRoundTrip.h"
#include "formats/EulumdatReader.h"
#include "formats/IesReader.h"
#include "formats/TableFile.h"
#include "formats/EulumdatPhotometry.h"
#include "formats/Lm63Photometry.h"
#include "platform/InOutError.h"

namespace {

// A curve reader gives the same curve from the same bytes (NaN as NaN).
void CheckSameCurveTwice(Curve (*read)(std::string_view), std::string_view bytes) {
  const Curve curve = read(bytes);
  const Curve again = read(bytes);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const bool same = curve[i] == again[i] || (curve[i] != curve[i] && again[i] != again[i]);
    if (!same) __builtin_trap();
  }
}

void IesReader(std::string_view bytes) { CheckSameCurveTwice(ParseIesCurve, bytes); }

void EulumdatReader(std::string_view bytes) { CheckSameCurveTwice(ParseEulumdatCurve, bytes); }

// A curve read must be written as a table (or refused with an I/O error
// where its extrapolated intensities pass a double's range); the curve read
// from that table (whose values are all logarithms of doubles) comes back
// exactly through a table once more.
void TableReader(std::string_view bytes) {
  const Curve curve = ParseCurveTable(bytes);
  std::string table;
  try {
    table = FormatCurveTable(curve, ',');
  } catch (const EInOutError&) {
    return;
  }
  const Curve written = ParseCurveTable(table);
  const Curve again = ParseCurveTable(FormatCurveTable(written, '\t'));
  if (again != written) __builtin_trap();
}

// The strict LM-63 reader: no NUL byte is taken for a separator (a file
// read has none before its end, the first byte 26), and what reads is
// written in both formats and reads back to the same table.
void Lm63Photometry(std::string_view bytes) {
  const PhotometricData read = ReadLm63Photometry(bytes);
  if (bytes.substr(0, bytes.find('\x1a')).find('\0') != std::string_view::npos) __builtin_trap();
  CheckRoundTrips(read);
}

// The strict EULUMDAT reader: a file with a NUL byte never reads, and what
// reads is written in both formats and reads back to the same table.
void EulumdatPhotometry(std::string_view bytes) {
  const PhotometricData read = ReadEulumdatPhotometry(bytes);
  if (bytes.find('\0') != std::string_view::npos) __builtin_trap();
  CheckRoundTrips(read);
}

struct Reader {
  std::string_view name;
  void (*check)(std::string_view bytes);
};

constexpr Reader kReaders[] = {
    {"IesReader", IesReader},       {"EulumdatReader", EulumdatReader},
    {"TableReader", TableReader},   {"Lm63Photometry", Lm63Photometry},
    {"EulumdatPhotometry", EulumdatPhotometry},
};

constexpr auto ReaderNamed(std::string_view name) {
  for (const Reader& reader : kReaders) {
    if (reader.name == name) return reader.check;
  }
  throw "no reader of that name in the fuzzers' table";  // fails the build
}

constexpr auto kCheck = ReaderNamed(PROJECT1_FUZZ_READER);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    kCheck(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EInOutError&) {
  }
  return 0;
}
