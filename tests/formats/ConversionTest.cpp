// Files written from the photometric data read back to the same data:
// LM-63 to EULUMDAT and back value for value with their metadata, the
// symmetry indicator found in the data.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/EulumdatPhotometry.h"
#include "formats/Lm63Photometry.h"
#include "formats/SmallFiles.h"

namespace {

// Walks every plane of the source's full circle and reads the data written back by angle through
// CircleValue, so a file that stores fewer planes under a symmetry is still compared at every C
// angle. The tolerance is relative, so an expected zero must come back exactly.
void ExpectSameTable(const PhotometricData& back, const PhotometricData& source, double tolerance,
                     const std::string& what) {
  // The gamma angles must match exactly, since v indexes both tables.
  ASSERT_EQ(back.vertical, source.vertical) << what;
  for (const CirclePlane& plane : FullCircle(source.horizontal)) {
    for (std::size_t v = 0; v < source.vertical.size(); ++v) {
      const double expected = source.At(plane.plane, v);
      EXPECT_NEAR(CircleValue(back, plane.angle, v), expected, tolerance * std::fabs(expected))
          << what << " at C" << plane.angle << " gamma " << source.vertical[v];
    }
  }
}

void ExpectSameLuminaire(const PhotometricData& back, const PhotometricData& source, const std::string& what) {
  for (const char* keyword : {"MANUFAC", "LUMINAIRE", "LUMCAT", "LAMP"}) {
    EXPECT_EQ(back.Keyword(keyword), source.Keyword(keyword)) << what << " " << keyword;
  }
  // rfind at 0 checks only that the TEST value written back starts with the source's, which leaves
  // room for the absolute photometry note appended to it.
  EXPECT_EQ(back.Keyword("TEST").rfind(source.Keyword("TEST"), 0), 0u) << what << " " << back.Keyword("TEST");
  EXPECT_EQ(back.Absolute(), source.Absolute()) << what;
  EXPECT_EQ(back.lampCount, source.lampCount) << what;
  EXPECT_NEAR(back.lumensPerLamp, source.lumensPerLamp, 1e-12 * std::fabs(source.lumensPerLamp)) << what;
  EXPECT_EQ(back.inputWatts, source.inputWatts) << what;
  EXPECT_NEAR(back.opening.width, source.opening.width, 1e-12) << what;
  EXPECT_NEAR(back.opening.length, source.opening.length, 1e-12) << what;
  EXPECT_NEAR(back.opening.height, source.opening.height, 1e-12) << what;
}

// The value of line `n` of a file written with CR LF line ends.
std::string LineOf(const std::string& file, int n) {
  std::size_t start = 0;
  // Counts lines from 1 and splits only on CR LF, never on a bare LF.
  for (int k = 1; k < n; ++k) start = file.find("\r\n", start) + 2;
  return file.substr(start, file.find("\r\n", start) - start);
}

struct Source {
  const char* what;
  std::string file;
  int symmetry;  // the indicator the EULUMDAT file gets
};

std::vector<Source> Sources() {
  // The added third gives values with no short decimal form, so 1e-12 is met only when every digit
  // survives the files.
  const auto shaped = [](std::size_t h, std::size_t v) { return 1000.0 / (1 + static_cast<double>(v)) + 0.1 * static_cast<double>(h) + 1.0 / 3; };
  const auto quadrantShaped = [](std::size_t h, std::size_t v) { return 700.0 / (1 + static_cast<double>(v + h)) + 1e-7; };
  return {
      {"rotational", Lm63File({0}, Steps(0, 2.5, 90), shaped), 1},
      {"rotational uplight 0..180", Lm63File({0}, Steps(0, 7.5, 180), shaped), 1},
      {"quadrant", Lm63File(Steps(0, 22.5, 90), Steps(0, 5, 90), quadrantShaped), 4},
      {"half C0..C180", Lm63File(Steps(0, 30, 180), Steps(0, 10, 180), shaped), 2},
      {"half C90..C270", Lm63File(Steps(90, 45, 270), Steps(0, 10, 180), shaped), 3},
      {"full circle", Lm63File(Steps(0, 15, 360), Steps(0, 5, 180),
                               [&](std::size_t h, std::size_t v) { return shaped(h % 24, v); }),
       0},
      {"absolute photometry", Lm63File(Steps(0, 90, 360), {0, 30, 60, 90},
                                       [&](std::size_t h, std::size_t v) { return shaped(h % 4, v); }, "1 -1 1"),
       0},
      {"90..180 only", Lm63File({0}, {90, 120, 180}, shaped, "3 1234.5 1"), 1},
  };
}

TEST(Conversion, Lm63ToEulumdatAndBackKeepsEveryValueAndTheLuminaire) {
  for (const Source& source : Sources()) {
    const PhotometricData data = ReadLm63Photometry(source.file);
    const std::string ldt = WriteEulumdatPhotometry(data, "/some/folder/out.ldt");
    // The symmetry indicator must match the one the source's planes call for, and the file name is
    // written without its folders.
    EXPECT_EQ(LineOf(ldt, 3), std::to_string(source.symmetry)) << source.what;
    EXPECT_EQ(LineOf(ldt, 11), "out.ldt");
    const PhotometricData viaLdt = ReadEulumdatPhotometry(ldt);
    EXPECT_EQ(viaLdt.eulumdat->company, "Maker");
    EXPECT_EQ(viaLdt.eulumdat->luminaireNumber, "CAT-7");
    ExpectSameTable(viaLdt, data, 1e-12, std::string(source.what) + " in EULUMDAT");
    // The second leg goes back to LM-63 from the EULUMDAT read, so the losses of both writers must
    // together stay within the same 1e-12.
    const PhotometricData back = ReadLm63Photometry(WriteLm63Photometry(viaLdt));
    ExpectSameTable(back, data, 1e-12, std::string(source.what) + " back in LM-63");
    ExpectSameLuminaire(back, data, source.what);
  }
}

TEST(Conversion, EachWriterReadsBackToTheSameTable) {
  for (const Source& source : Sources()) {
    const PhotometricData data = ReadLm63Photometry(source.file);
    const PhotometricData lm63 = ReadLm63Photometry(WriteLm63Photometry(data));
    EXPECT_EQ(lm63.horizontal, data.horizontal) << source.what;
    EXPECT_EQ(lm63.candela, data.candela) << source.what;  // every value to the last bit
    EXPECT_EQ(lm63.keywords.size(), data.keywords.size()) << source.what;
    ExpectSameLuminaire(lm63, data, source.what);

    // EULUMDAT is checked against its own first read rather than the LM-63 source, so a second
    // write must keep whatever the first one kept.
    const PhotometricData ldt = ReadEulumdatPhotometry(WriteEulumdatPhotometry(data, "a.ldt"));
    const PhotometricData ldtAgain = ReadEulumdatPhotometry(WriteEulumdatPhotometry(ldt, "a.ldt"));
    EXPECT_EQ(ldtAgain.horizontal, ldt.horizontal) << source.what;
    ExpectSameTable(ldtAgain, ldt, 1e-12, std::string(source.what) + " EULUMDAT twice");
    EXPECT_EQ(ldtAgain.eulumdat->lampSets.at(0).type, ldt.eulumdat->lampSets.at(0).type);
  }
}

TEST(Conversion, AbsolutePhotometryTakesTheTotalFluxAsLampFluxAndSaysSo) {
  // Entry 6 of Sources() is the absolute photometry case, written with "1 -1 1".
  const PhotometricData data = ReadLm63Photometry(Sources()[6].file);
  const PhotometricData ldt = ReadEulumdatPhotometry(WriteEulumdatPhotometry(data, "a.ldt"));
  EXPECT_TRUE(ldt.Absolute());
  // The lamp count comes back as -1 and the light output ratio as 100, and the report number says
  // why.
  EXPECT_EQ(ldt.eulumdat->lampSets.at(0).count, -1);
  EXPECT_NE(ldt.eulumdat->reportNumber.find("absolute photometry"), std::string::npos);
  EXPECT_EQ(ldt.eulumdat->lightOutputRatioPercent, 100);
}

TEST(Conversion, LongKeywordsGoOnInMoreLines) {
  std::string text = Lm63File({0}, {0, 90}, [](std::size_t, std::size_t) { return 1.0; });
  std::string longText;
  // Forty words with blanks make one keyword value longer than a line may be, so the writer has to
  // continue it in [MORE] lines.
  for (int k = 0; k < 40; ++k) longText += "word" + std::to_string(k) + " ";
  longText.pop_back();
  text.insert(text.find("TILT="), "[OTHER] " + longText + "\n");
  const std::string written = WriteLm63Photometry(ReadLm63Photometry(text));
  EXPECT_NE(written.find("[MORE] "), std::string::npos);
  // Each line, measured without its CR LF, must keep within kLm63LineLength.
  for (std::size_t start = 0; start < written.size();) {
    const std::size_t end = written.find("\r\n", start);
    EXPECT_LE(end - start, kLm63LineLength);
    start = end + 2;
  }
  // Read back, the [MORE] lines join into exactly the original text.
  EXPECT_EQ(ReadLm63Photometry(written).Keyword("OTHER"), longText);
}

}  // namespace
