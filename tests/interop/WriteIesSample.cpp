// Saves a sample curve as an .ies file under the name given and prints the
// curve's values (natural logarithms of candela) as a JSON array, for the
// check with an independent LM-63 reader.

#include <cstdio>
#include <exception>

#include "ies/IesWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.ies\n", argv[0]);
    return 2;
  }
  // From 12 cd straight down to about 0.005 cd at the horizon, with a bump.
  Curve curve{};
  for (int n = 0; n < kCurveSamples; ++n) {
    const double bump = n >= 30 && n < 40 ? 1.5 : 0.0;
    curve[static_cast<std::size_t>(n)] = 2.5 - 0.085 * n + bump;
  }
  try {
    SaveIesFile(argv[1], curve);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::printf("[");
  for (int n = 0; n < kCurveSamples; ++n) std::printf("%s%.17g", n ? "," : "", curve[static_cast<std::size_t>(n)]);
  std::printf("]\n");
  return 0;
}
