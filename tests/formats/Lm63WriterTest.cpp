// The standard LM-63-2002 export: its identification line and keywords, the
// header that matches its data, the line rules, the texts that say the
// curve was drawn, exact round trips and the curves it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formats/ExportFormats.h"
#include "formats/CrLfLines.h"
#include "formats/ExportText.h"
#include "formats/IesReader.h"
#include "formats/Lm63Writer.h"
#include "platform/InOutError.h"
#include "support/Ies2radDimensions.h"
#include "support/TempFolder.h"

namespace {

constexpr IssueDate kDate{2026, 3, 7};

Curve Sloped() {
  Curve curve{};
  for (int n = 0; n < kCurveSamples; ++n) curve[static_cast<std::size_t>(n)] = 2.5 - 0.085 * n;
  return curve;
}

// Each word is read with from_chars, which ignores the locale and takes no leading "+". A word
// must be read to its last byte, so a stray unit, comma or "+" fails the test, though its value is
// still pushed.
std::vector<double> Numbers(const std::vector<std::string>& lines, std::size_t from) {
  std::vector<double> numbers;
  for (std::size_t i = from; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::string word;
    while (words >> word) {
      double value = 0;
      const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
      EXPECT_TRUE(result.ec == std::errc() && result.ptr == word.data() + word.size()) << "'" << word << "'";
      numbers.push_back(value);
    }
  }
  return numbers;
}

TEST(Lm63Writer, KeywordsHeaderAndCountsThatItsDataHold) {
  LuminaireInfo info{"Downlight 90", "Acme Lights", "LED module 3000 K", 12.5};
  const Curve curve = Sloped();
  const std::string text = FormatLm63File(curve, info, kDate);
  const std::vector<std::string> lines = CrLfLines(text);
  // Eleven lines is the least the checks below use: the identification line, nine header lines,
  // and at least one data line.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], "IESNA:LM-63-2002");
  const std::vector<std::string> head(lines.begin() + 1, lines.begin() + 10);
  // The ninth header line is LM-63's photometric line: one lamp, -1 lumens for absolute
  // photometry, multiplier 1, 91 vertical and 1 horizontal angle, photometric type 1, units type 2
  // (metres), and a width and length of -0.090 for a round opening. The last line is ballast
  // factor 1.0, the factor 1, and the info's input watts.
  EXPECT_EQ(head, (std::vector<std::string>{
                      "[TEST] None (drawn with Project1, not measured)",
                      "[TESTLAB] None (drawn with Project1, not measured)",
                      "[ISSUEDATE] 2026-03-07",
                      "[MANUFAC] Acme Lights",
                      "[LUMINAIRE] Downlight 90",
                      "[LAMP] LED module 3000 K",
                      "TILT=NONE",
                      "1 -1 1 91 1 1 2 -0.090 -0.090 0.000",
                      "1.0 1 12.5",
                  }));
  // These three checks are the Lm63ValueLines rules: no empty line, none past the line length, and
  // no line ending in a space.
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.empty());
    EXPECT_LE(line.size(), kLm63LineLength) << line;
    EXPECT_NE(line.back(), ' ') << line;
  }
  // After the header: exactly 91 vertical angles 0..90, one horizontal angle
  // 0 on a line of its own, and 91 candela values, the same doubles the
  // intensities are.
  const std::vector<double> numbers = Numbers(lines, 10);
  ASSERT_EQ(numbers.size(), 91u + 1u + 91u);
  for (int n = 0; n < 91; ++n) EXPECT_EQ(numbers[static_cast<std::size_t>(n)], n);
  EXPECT_EQ(numbers[91], 0.0);
  // The vertical angles start "0 1 2 ...", so the first line that is only "0" is the horizontal
  // angle. Exactly 91 numbers before it proves that the vertical angles end on the line before it.
  const auto horizontal = std::find(lines.begin() + 10, lines.end(), "0");
  ASSERT_NE(horizontal, lines.end());
  EXPECT_EQ(Numbers(std::vector<std::string>(lines.begin() + 10, horizontal), 0).size(), 91u);
  const CandelaValues candela = CandelaOf(curve);
  // EXPECT_EQ compares exactly, so the candela must be written with enough digits to read back as
  // the same double.
  for (int n = 0; n < 91; ++n) EXPECT_EQ(numbers[92 + static_cast<std::size_t>(n)], candela[static_cast<std::size_t>(n)]);
}

TEST(Lm63Writer, EmptyFieldsSayTheCurveWasDrawnAndWattsAreThoseOfTheSaveLayout) {
  // A space or a tab counts as empty and gets the fallback text. Watts left unset become 75, the
  // Save layout's figure.
  const std::vector<std::string> lines = CrLfLines(FormatLm63File(Curve{}, LuminaireInfo{" ", "", "\t", {}}, kDate));
  EXPECT_EQ(lines[4], "[MANUFAC] Not given (drawn with Project1, not measured)");
  EXPECT_EQ(lines[5], "[LUMINAIRE] Drawn light distribution (drawn with Project1, not measured)");
  EXPECT_EQ(lines[6], "[LAMP] Not given (drawn with Project1, not measured)");
  EXPECT_EQ(lines[9], "1.0 1 75");
  // Watts given as 0.0 are written as 0, not replaced by the 75 that unset watts get.
  EXPECT_EQ(CrLfLines(FormatLm63File(Curve{}, LuminaireInfo{"", "", "", 0.0}, kDate))[9], "1.0 1 0");
}

// A text longer than a line goes on in [MORE] lines, cut at a space or at a
// character boundary; control bytes cannot break the file apart.
TEST(Lm63Writer, LongAndUnrulyTextsStayWithinTheirLines) {
  std::string longName;
  // Forty words, each followed by a space, so the name ends in a space.
  for (int i = 0; i < 40; ++i) longName += "word" + std::to_string(i) + " ";
  std::string unbroken(300, 'x');
  // Each step of three bytes turns the first two into a two-byte é. This gives 100 "éx" pairs with
  // no space, so any cut must fall between characters.
  for (std::size_t i = 0; i < unbroken.size(); i += 3) unbroken.replace(i, 2, "\xC3\xA9");  // é
  const LuminaireInfo info{longName, "Line\r\nbreak\x01maker", unbroken, {}};
  const std::vector<std::string> lines = CrLfLines(FormatLm63File(Curve{}, info, kDate));
  // CR, LF and the 0x01 byte each become one space, which gives two spaces after "Line" and one
  // before "maker".
  EXPECT_EQ(lines[4], "[MANUFAC] Line  break maker");
  std::string luminaire;
  std::string lamp;
  std::string* into = nullptr;
  // The loop rebuilds each text from its keyword line and the [MORE] lines after it. Any other
  // line ends the text being built.
  for (const std::string& line : lines) {
    ASSERT_LE(line.size(), kLm63LineLength);
    if (line.rfind("[LUMINAIRE] ", 0) == 0) {
      into = &luminaire;
      *into = line.substr(12);
    } else if (line.rfind("[LAMP] ", 0) == 0) {
      into = &lamp;
      *into = line.substr(7);
    } else if (line.rfind("[MORE] ", 0) == 0 && into != nullptr) {
      *into += (into == &luminaire ? " " : "") + line.substr(7);
    } else {
      into = nullptr;
    }
  }
  // The written name drops the final space, as no line may end in one.
  EXPECT_EQ(luminaire + " ", longName);
  EXPECT_EQ(lamp, unbroken);
}

TEST(Lm63Writer, ReadsBackAsTheSameCurve) {
  // A fixed seed makes the same 30 curves on every run.
  std::mt19937 random(13);
  std::uniform_real_distribution<double> anyValue(-6.9, 29.0);
  std::vector<Curve> curves = {Curve{}, Sloped()};
  Curve extremes{};
  // The values repeat 29, -6.9, 709. The refusal test takes 709 and refuses 710.
  for (int n = 0; n < kCurveSamples; ++n) extremes[static_cast<std::size_t>(n)] = n % 3 == 0 ? 29.0 : n % 3 == 1 ? -6.9 : 709.0;
  curves.push_back(extremes);
  Curve tiny{};
  // Sample 0 is exactly 1, and each sample after it is 2^11 smaller.
  for (int n = 0; n < kCurveSamples; ++n) tiny[static_cast<std::size_t>(n)] = std::ldexp(1.0, -n * 11);  // down to 2^-990
  curves.push_back(tiny);
  for (int i = 0; i < 30; ++i) {
    Curve curve;
    for (double& v : curve) v = anyValue(random);
    curves.push_back(curve);
  }
  for (const Curve& curve : curves) {
    const Curve loaded = ParseIesCurve(FormatLm63File(curve, LuminaireInfo{}, kDate));
    for (std::size_t n = 0; n < curve.size(); ++n) {
      // The tolerance is 1e-12 relative to the sample when its size is above 1, and 1e-12 absolute
      // below that.
      ASSERT_LE(std::fabs(loaded[n] - curve[n]), 1e-12 * std::max(1.0, std::fabs(curve[n])))
          << "sample " << n << " of " << curve[n];
    }
  }
}

TEST(Lm63Writer, RefusesIntensitiesThatAreNotFiniteAndWritesNothing) {
  TempFolder folder;
  const std::string path = folder.Write("kept.ies", "old");
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 710.0}) {
    Curve curve{};
    // Only sample 45 is bad, so a single value in the middle of the curve must be enough for the
    // refusal.
    curve[45] = bad;
    try {
      WriteCurveFile(path, ExportFormat::Lm63_2002, curve, LuminaireInfo{}, kDate);
      ADD_FAILURE() << "saved a curve holding " << bad;
    } catch (const EInOutError& error) {
      EXPECT_STREQ(error.what(), kNotFiniteMessage);
    }
    // The file written earlier keeps its old bytes after each refusal.
    EXPECT_EQ(ReadWholeFile(path), "old");
  }
  // A negative wattage and month 13 are refused by the formatter itself, with invalid_argument
  // rather than EInOutError.
  EXPECT_THROW(FormatLm63File(Curve{}, LuminaireInfo{"", "", "", -1.0}, kDate), std::invalid_argument);
  EXPECT_THROW(FormatLm63File(Curve{}, LuminaireInfo{}, IssueDate{2026, 13, 1}), std::invalid_argument);
  // No temporary or partial file is left beside the kept one.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.ies"});
}

TEST(Lm63Writer, SavesThroughTheFileReplacement) {
  TempFolder folder;
  const std::string path = folder.Write("lamp.ies", "old");
  WriteCurveFile(path, ExportFormat::Lm63_2002, Sloped(), LuminaireInfo{}, kDate);
  // The saved bytes are exactly the formatter's text.
  EXPECT_EQ(ReadWholeFile(path), FormatLm63File(Sloped(), LuminaireInfo{}, kDate));
  // The folder "missing" does not exist, so the save must fail with EInOutError.
  EXPECT_THROW(WriteCurveFile(folder / "missing/lamp.ies", ExportFormat::Lm63_2002, Sloped(), LuminaireInfo{}, kDate), EInOutError);
}

TEST(LuminaireInfo, WattsAsTypedWithThePointWhateverTheLocale) {
  const std::pair<const char*, std::optional<double>> good[] = {
      {"", std::nullopt}, {"  ", std::nullopt}, {"60", 60.0}, {" 7.5 ", 7.5}, {".5", 0.5}, {"12.", 12.0}, {"0", 0.0},
      {"1e3", 1000.0}, {"7.5E-1", 0.75}, {"2e+2", 200.0}, {".5e1", 5.0}};
  for (const auto& [text, want] : good) {
    // Watts start at 99 so the test can see that a good text overwrites them, with nullopt for a
    // blank text.
    std::optional<double> watts = 99.0;
    EXPECT_TRUE(ParseInputWatts(text, watts)) << text;
    EXPECT_EQ(watts, want) << text;
  }
  for (const char* text : {"-1", "+1", "7,5", ".", "1.2.3", "inf", "nan", "12 W", "0x10", "e3", "1e", "1e+", "1e3.5", "1e-5e2", "1e400", "-1e3"}) {
    std::optional<double> watts = 99.0;
    EXPECT_FALSE(ParseInputWatts(text, watts)) << text;
    // A refused text leaves the watts as they were.
    EXPECT_EQ(watts, 99.0) << text;
  }
  std::optional<double> watts;
  // Four hundred nines overflow a double and are refused.
  EXPECT_FALSE(ParseInputWatts(std::string(400, '9'), watts));
}

// The round opening of the window's IES files in the form of each file's
// edition, which Radiance's ies2rad takes: the Save layout's 1986 form
// (-0.09 0 0) and the 2002 export's (-0.09 -0.09 0).
TEST(Lm63Writer, TheOpeningOfEachIesExportIsTakenByIes2rad) {
  const LuminaireInfo info{"Downlight", "Acme", "LED", 10};
  for (const ExportFormat format : {ExportFormat::SaveLayout, ExportFormat::Lm63_2002}) {
    // Both IES formats pass through one FormatCurveFile call, so each opening is checked in the
    // bytes that a save would write.
    const std::string file = FormatCurveFile(format, Sloped(), info, kDate, "a.ies");
    EXPECT_TRUE(ies2rad::TakesDimensions(file)) << ExportFormatName(format);
  }
  EXPECT_NE(FormatLm63File(Sloped(), info, kDate).find("\r\n1 -1 1 91 1 1 2 -0.090 -0.090 0.000\r\n"),
            std::string::npos);
}

}  // namespace
