#include "platform/WindowFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <stdexcept>
#include <utility>

namespace {

constexpr unsigned char kFirstGlyph = 32;
constexpr unsigned char kLastGlyph = 126;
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

Glyph Rasterise(const QFont& font, const QFontMetrics& metrics, unsigned char c) {
  Glyph glyph;
  const QString text(QChar(static_cast<char16_t>(c)));
  glyph.advance = metrics.horizontalAdvance(text);
  // Room on every side for glyphs that reach past their cell.
  const int pad = kPixelSize;
  QImage image(glyph.advance + 2 * pad, metrics.height() + 2 * pad,
               QImage::Format_ARGB32_Premultiplied);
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

GlyphFont BuildWindowFont() {
  if (QGuiApplication::instance() == nullptr) {
    throw std::logic_error("the window font needs a QGuiApplication");
  }
  const QFont font = LoadFont();
  const QFontMetrics metrics(font);
  std::vector<Glyph> glyphs;
  for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
    glyphs.push_back(Rasterise(font, metrics, static_cast<unsigned char>(c)));
  }
  return GlyphFont(metrics.height(), std::move(glyphs));
}

}  // namespace

GlyphFont::GlyphFont(int height, std::vector<Glyph> glyphs)
    : height_(height), glyphs_(std::move(glyphs)) {
  if (glyphs_.size() != kLastGlyph - kFirstGlyph + 1u) {
    throw std::invalid_argument("a glyph font needs the 95 printable ASCII glyphs");
  }
}

const Glyph& GlyphFont::GlyphFor(unsigned char c) const {
  if (c < kFirstGlyph || c > kLastGlyph) c = '?';
  return glyphs_[c - kFirstGlyph];
}

int GlyphFont::TextWidth(std::string_view text) const {
  int width = 0;
  for (const char c : text) width += GlyphFor(static_cast<unsigned char>(c)).advance;
  return width;
}

const GlyphFont& WindowFont() {
  static const GlyphFont font = BuildWindowFont();
  return font;
}
