// Rasterises the window font at build time: Liberation Sans at a pixel size
// of 11, without antialiasing, each glyph drawn by Qt's raster engine
// (FreeType) and kept as the pixels it paints. Writes them as a C++ source
// that defines RasterisedWindowFont() (platform/WindowFont.h), so that the
// program draws its text without loading or rasterising a font when it
// starts. Runs on Qt's offscreen platform:
//
//     WindowFontRasteriser OUTPUT.cpp

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/RuntimeFolder.h"
#include "platform/WindowFont.h"

namespace {

constexpr char32_t kFirstGlyph = 32;
constexpr char32_t kLastGlyph = 126;
constexpr int kPixelSize = 11;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

QFont LoadFont() {
  QString family = QStringLiteral("Liberation Sans");
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
  if (id >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) family = families.front();
  }
  QFont font(family);
  font.setPixelSize(kPixelSize);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias |
                                             QFont::PreferMatch));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

Glyph Rasterise(const QFont& font, const QFontMetrics& metrics, char32_t c) {
  Glyph glyph;
  const QString text(QChar(static_cast<char16_t>(c)));
  glyph.advance = metrics.horizontalAdvance(text);
  // Room on every side for glyphs that reach past their cell.
  const int pad = kPixelSize;
  QImage image(glyph.advance + 2 * pad, metrics.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(pad, pad + metrics.ascent()), text);
  }
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) >= 128) {
        glyph.ink.push_back({static_cast<std::int16_t>(x - pad), static_cast<std::int16_t>(y - pad)});
      }
    }
  }
  return glyph;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A build has no login session: without XDG_RUNTIME_DIR Qt would note its
  // fall-back folder in the build's output.
  ProvideRuntimeFolder();
  QGuiApplication application(argc, argv);
  const QFont font = LoadFont();
  const QFontMetrics metrics(font);
  std::vector<Glyph> glyphs;
  for (char32_t c = kFirstGlyph; c <= kLastGlyph; ++c) glyphs.push_back(Rasterise(font, metrics, c));
  for (const char32_t c : GlyphFont::kExtraCharacters) glyphs.push_back(Rasterise(font, metrics, c));

  std::ofstream out(argv[1]);
  out << "// Generated at build time by platform/fontgen/WindowFontRasteriser.cpp from\n// " << kFontFile
      << "; do not edit.\n\n#include <utility>\n#include <vector>\n\n#include \"platform/WindowFont.h\"\n\nnamespace {\n\n"
      << "// The pixels of every glyph, one glyph after another.\nconstexpr GlyphPixel kInk[] = {\n";
  for (const Glyph& glyph : glyphs)
    for (const GlyphPixel& pixel : glyph.ink) out << "    {" << pixel.dx << ", " << pixel.dy << "},\n";
  if (glyphs.empty() || std::all_of(glyphs.begin(), glyphs.end(), [](const Glyph& g) { return g.ink.empty(); }))
    out << "    {0, 0},\n";
  out << "};\n\nstruct GlyphEntry {\n  int advance;\n  int inkCount;\n};\n"
      << "// Printable ASCII 32..126, then GlyphFont::kExtraCharacters.\nconstexpr GlyphEntry kGlyphs[] = {\n";
  for (const Glyph& glyph : glyphs) out << "    {" << glyph.advance << ", " << glyph.ink.size() << "},\n";
  out << "};\n\n}  // namespace\n\nGlyphFont RasterisedWindowFont() {\n"
      << "  std::vector<Glyph> glyphs;\n  const GlyphPixel* ink = kInk;\n"
      << "  for (const GlyphEntry& entry : kGlyphs) {\n"
      << "    glyphs.push_back({entry.advance, std::vector<GlyphPixel>(ink, ink + entry.inkCount)});\n"
      << "    ink += entry.inkCount;\n  }\n"
      << "  return GlyphFont(" << metrics.height() << ", std::move(glyphs));\n}\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
