// Writes a sample curve in the files an independent LM-63 reader is given,
// into the folder named: the Save layout as "save-layout.ies" and the
// standard export as "lm63-2002.ies". Prints the curve's values (natural
// logarithms of candela) and the luminaire written into the export as JSON.

#include <cstdio>
#include <exception>
#include <string>

#include "formats/IesWriter.h"
#include "formats/ExportFormats.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // From 12 cd straight down to about 0.005 cd at the horizon, with a bump.
  Curve curve{};
  for (int n = 0; n < kCurveSamples; ++n) {
    const double bump = n >= 30 && n < 40 ? 1.5 : 0.0;
    curve[static_cast<std::size_t>(n)] = 2.5 - 0.085 * n + bump;
  }
  const LuminaireInfo info{"Sample downlight", "Sample maker", "LED module", 12.5};
  try {
    WriteCurveFile(folder + "/save-layout.ies", ExportFormat::SaveLayout, curve, info, IssueDate{2026, 5, 4});
    WriteCurveFile(folder + "/lm63-2002.ies", ExportFormat::Lm63_2002, curve, info, IssueDate{2026, 5, 4});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::printf("{\"inputWatts\":12.5,\"curve\":[");
  for (int n = 0; n < kCurveSamples; ++n) std::printf("%s%.17g", n ? "," : "", curve[static_cast<std::size_t>(n)]);
  std::printf("]}\n");
  return 0;
}
