#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/Photometry.h"
#include "model/WindowLayout.h"
#include "platform/WindowFont.h"
#include "render/Readout.h"
#include "support/TestCanvas.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Rgb kFace = 0xF0F0F0;   // clBtnFace as the core tests resolve it
constexpr Rgb kMarker = 0x123456;  // what lies around the strip
constexpr int kStripWidth = kStripRight - kStripLeft;

ReadoutText TextFor(const PhotometricFigures& figures, const std::optional<PointedSample>& sample = std::nullopt) {
  TestSurface surface(kClientWidth, kClientHeight);
  return ReadoutTextFor(surface.Canvas(), figures, sample);
}

TEST(Readout, LinesOfTheFiguresAndOfThePointedSample) {
  const PhotometricFigures flat = ComputePhotometry(Curve{});
  EXPECT_EQ(TextFor(flat), (ReadoutText{"6.28 lm, peak 1.00 cd at 0\u00B0", "beam > 180\u00B0, field > 180\u00B0", ""}));
  EXPECT_EQ(TextFor(flat, PointedSample{45, 1000, std::nullopt}).sample, "45\u00B0: 1.00E+3 cd");

  const PhotometricFigures spot{1234.5, 21000, 40, 37.45, 61};
  EXPECT_EQ(TextFor(spot), (ReadoutText{"1.23E+3 lm, peak 2.10E+4 cd at 40\u00B0", "beam 37.5\u00B0, field 61.0\u00B0", ""}));
  EXPECT_EQ(TextFor({kNaN, kNaN, kNaN, kNaN, kNaN}, PointedSample{90, kInf, std::nullopt}),
            (ReadoutText{"n/a lm, peak n/a cd at n/a", "beam n/a, field n/a", "90\u00B0: n/a cd"}));
}

// Beside the sample's value, the one the pointer's row would set.
TEST(Readout, TheSampleLineShowsWhatTheRowSets) {
  TestSurface surface(kClientWidth, kClientHeight);
  const TCanvas& canvas = surface.Canvas();
  const PhotometricFigures flat = ComputePhotometry(Curve{});
  EXPECT_EQ(ReadoutTextFor(canvas, flat, PointedSample{18, 971, 1070}).sample, "18\u00B0: 971 cd, here 1.07E+3 cd");
  EXPECT_EQ(ReadoutTextFor(canvas, flat, PointedSample{45, 0.00242, 0.00101}).sample,
            "45\u00B0: 2.42E-3 cd, here 1.01E-3 cd");
  // The widest a pointer on the chart meets, beside the widest a sample
  // holds: the first unit goes, and the line fits.
  const double widest = 1.7976931348623157e308;
  const std::string line = ReadoutTextFor(canvas, flat, PointedSample{90, widest, 3.93e12}).sample;
  EXPECT_EQ(line, "90\u00B0: 1.80E+308, here 3.93E+12 cd");
  EXPECT_LE(canvas.TextWidth(line), kStripWidth);
  // What drawn curves hold (e^-6.9 to e^29 cd) fits with both units but
  // for the widest values, which fit without the first.
  for (const double cd : {1.01e-3, 0.0123, 9.99e9}) {
    const std::string drawn = ReadoutTextFor(canvas, flat, PointedSample{88, cd, cd}).sample;
    EXPECT_EQ(drawn.find(", here"), drawn.find(" cd") + 3) << drawn;
    EXPECT_LE(canvas.TextWidth(drawn), kStripWidth) << drawn;
  }
  const std::string top = ReadoutTextFor(canvas, flat, PointedSample{88, 3.93e12, 3.93e12}).sample;
  EXPECT_EQ(top, "88\u00B0: 3.93E+12, here 3.93E+12 cd");
  EXPECT_LE(canvas.TextWidth(top), kStripWidth);
}

// A click and a hold forecast: the fullest form that fits, and every
// line fits the strip, however wide the values.
TEST(Readout, ForecastLinesFitTheStrip) {
  TestSurface surface(kClientWidth, kClientHeight);
  const TCanvas& canvas = surface.Canvas();
  const PhotometricFigures flat = ComputePhotometry(Curve{});
  EXPECT_EQ(ReadoutTextFor(canvas, flat, PointedSample{50, 0.233, std::nullopt, 46.9, 56}).sample,
            "50\u00B0: 0.233 > click 46.9, hold 56.0");
  struct Case {
    double intensity, click, hold;
    const char* expected;
  };
  const Case cases[] = {
      {1720, 4.15e5, 5.29e5, "25\u00B0: 1.72E+3 > 4.15E+5 > 5.29E+5"},
      {1.72e-3, 4.15e-3, 5.29e-3, "25\u00B0: 1.72E-3 > 4.15E-3 > 5.29E-3"},
      {3.93e12, 3.93e12, 3.93e12, "25\u00B0: > 3.93E+12 > 3.93E+12"},
      {1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308, "25\u00B0: > 1.80E+308 > 1.80E+308"},
  };
  for (const Case& c : cases) {
    const std::string line = ReadoutTextFor(canvas, flat, PointedSample{25, c.intensity, std::nullopt, c.click, c.hold}).sample;
    EXPECT_EQ(line, c.expected);
    EXPECT_LE(canvas.TextWidth(line), kStripWidth) << line;
  }
}

// The widest figures there are: the peak's angle moves to the second line,
// and then every line fits the strip.
TEST(Readout, LinesTooWideForTheStripMoveThePeaksAngle) {
  TestSurface surface(kClientWidth, kClientHeight);
  const TCanvas& canvas = surface.Canvas();
  const double widest = 1.7976931348623157e308;
  const ReadoutText text = ReadoutTextFor(canvas, {widest, widest, 90, 179.95, 179.95}, PointedSample{90, widest, std::nullopt});
  EXPECT_EQ(text, (ReadoutText{"1.80E+308 lm, peak 1.80E+308 cd", "at 90\u00B0, beam 179.9\u00B0, field 179.9\u00B0",
                               "90\u00B0: 1.80E+308 cd"}));
  for (const std::string& line : {text.figures, text.cones, text.sample})
    EXPECT_LE(canvas.TextWidth(line), kStripWidth) << line;
  // Figures a drawn curve reaches (up to e^29 cd) take the short form only
  // where they must.
  const ReadoutText drawn = ReadoutTextFor(canvas, {2.46e13, 3.93e12, 90, kInf, kInf}, std::nullopt);
  EXPECT_EQ(drawn.cones, "at 90\u00B0, beam > 180\u00B0, field > 180\u00B0");
  EXPECT_EQ(ReadoutTextFor(canvas, {6283, 1000, 45, kInf, kInf}, std::nullopt).figures,
            "6.28E+3 lm, peak 1.00E+3 cd at 45\u00B0");
}

TEST(Readout, DrawsInsideTheStripAloneAndClearsIt) {
  TestSurface surface(kClientWidth, kClientHeight, kMarker);
  TCanvas& canvas = surface.Canvas();
  canvas.Font.Color = clBlack;
  // A line far wider than the strip is cut at its edge.
  const ReadoutText text{"6.28 lm, peak 1.00 cd at 0\u00B0", std::string(200, 'W'), "45\u00B0: 1.00E+3 cd"};
  DrawReadoutOn(canvas, text, clBtnFace);
  EXPECT_EQ(surface.Count(kMarker), kClientWidth * kClientHeight - kStripWidth * (kStripBottom - kStripTop));
  const int ink = surface.Count(0x000000, kStripLeft, kStripTop, kStripRight, kStripBottom);
  EXPECT_EQ(ink + surface.Count(kFace, kStripLeft, kStripTop, kStripRight, kStripBottom),
            kStripWidth * (kStripBottom - kStripTop));
  EXPECT_GT(ink, 300);
  EXPECT_EQ(canvas.Brush.Style, bsClear);
  EXPECT_EQ(canvas.TakeDirtyRect(), (TRect{kStripLeft, kStripTop, kStripRight, kStripBottom}));

  // Each line in its own 12 rows: drawing one line alone paints its rows
  // alone, the same ink as in the whole readout.
  std::string ReadoutText::*const lines[] = {&ReadoutText::figures, &ReadoutText::cones, &ReadoutText::sample};
  for (int line = 0; line < 3; ++line) {
    ReadoutText one;
    one.*lines[line] = text.*lines[line];
    TestSurface alone(kClientWidth, kClientHeight, kMarker);
    alone.Canvas().Font.Color = clBlack;
    DrawReadoutOn(alone.Canvas(), one, clBtnFace);
    const int top = kStripTop + kReadoutLineHeight * line;
    for (int y = kStripTop; y < kStripBottom; ++y)
      for (int x = kStripLeft; x < kStripRight; ++x) {
        const bool inLine = y >= top && y < top + kReadoutLineHeight;
        ASSERT_EQ(alone.At(x, y), inLine ? surface.At(x, y) : kFace) << "line " << line << " at " << x << "," << y;
      }
  }
}

TEST(Readout, TheWindowFontDrawsTheDegreeSign) {
  const GlyphFont& font = WindowFont();
  std::size_t at = 0;
  const Glyph& degree = font.NextGlyph("\u00B0", at);
  EXPECT_EQ(at, 2u);
  EXPECT_NE(&degree, &font.GlyphFor('?'));
  EXPECT_FALSE(degree.ink.empty());
  for (const GlyphPixel& p : degree.ink) EXPECT_LT(p.dy, 6) << "a small ring high in the cell";
  // Other characters beyond ASCII, and broken sequences, stay '?', one for
  // each character or stray byte.
  EXPECT_EQ(font.TextWidth("\u00E9\u20AC"), 2 * font.TextWidth("?"));
  EXPECT_EQ(font.TextWidth("\xC2"), font.TextWidth("?"));
  EXPECT_EQ(font.TextWidth("\xB0\xC2x"), 2 * font.TextWidth("?") + font.TextWidth("x"));
  EXPECT_EQ(font.TextWidth("\xE0\x80\xAF"), 3 * font.TextWidth("?")) << "an overlong form is no character";
}

}  // namespace
