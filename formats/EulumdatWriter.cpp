#include "formats/EulumdatWriter.h"

#include <cmath>
#include <limits>

#include "formats/FileFormat.h"
#include "formats/ExportText.h"
#include "model/Photometry.h"
#include "platform/InOutError.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// `text` on one line, cut to the format's 78 bytes without splitting a
// UTF-8 character.
std::string TextField(std::string_view text) {
  std::string line = OneLineText(text);
  if (line.size() <= kEulumdatMaxTextLength) return line;
  std::size_t cut = kEulumdatMaxTextLength;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  line.resize(cut);
  return OneLineText(line);
}

std::string_view LastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FormatEulumdatFile(const Curve& curve, const LuminaireInfo& info, const IssueDate& date,
                               std::string_view fileName) {
  const CandelaValues candela = CandelaOf(curve);
  const double flux = LuminousFlux(curve);
  if (!std::isfinite(flux)) throw EInOutError(kErrorInvalidNumericInput, kFluxTooLargeMessage);
  if (!(flux > 0)) throw EInOutError(kErrorInvalidNumericInput, kNoLightMessage);
  const std::string watts = ShortestRealText(InputWattsOf(info));
  const std::string issued = IssueDateText(date);

  std::string file;
  file.reserve(8192);
  const auto line = [&file](std::string_view text) {
    file += text;
    file += kLineEnd;
  };

  line(TextField(FieldText(info.manufacturer, kDefaultManufacturer)));
  line("1");    // type indicator
  line("1");    // symmetry indicator
  line("1");    // C-planes
  line("0");    // their distance
  line("181");  // gamma angles
  line("1");    // their distance
  line(TextField(kNoTestReport));
  line(TextField(FieldText(info.luminaire, kDefaultLuminaire)));
  line("");  // luminaire number
  line(TextField(LastPart(fileName)));
  line(TextField(issued + ", " + kDrawnNotMeasured));
  // Luminaire and luminous area: round, 90 mm across, of no height.
  for (const char* value : {"90", "0", "0", "90", "0", "0", "0", "0", "0"}) line(value);
  line("100");  // downward flux fraction
  line("100");  // light output ratio
  line("1");    // conversion factor
  line("0");    // tilt
  line("1");    // lamp sets
  line("1");    // lamps
  line(TextField(FieldText(info.lamp, kDefaultLamp)));
  line(ShortestRealText(flux));
  line("");  // colour appearance
  line("");  // colour rendering
  line(watts);
  for (int k = 0; k < 10; ++k) line("0");  // direct ratios
  line("0");                               // the one C-plane
  for (int gamma = 0; gamma < kEulumdatGammaAngles; ++gamma) line(std::to_string(gamma));
  for (int gamma = 0; gamma < kEulumdatGammaAngles; ++gamma) {
    if (gamma >= kCurveSamples) {
      line("0");
      continue;
    }
    const long double perKilolumen =
        static_cast<long double>(candela[static_cast<std::size_t>(gamma)]) * 1000.0L / flux;
    line(ShortestRealText(static_cast<double>(perKilolumen)));
  }
  return file;
}

std::string EulumdatFileName(const std::string& chosenName) {
  return FileFormatOfName(chosenName) == FileFormat::Eulumdat ? chosenName : chosenName + ".ldt";
}
