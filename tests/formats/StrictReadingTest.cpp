// The strict readers: every edition's header is taken apart, and damaged
// files are refused with the line and the field that are wrong.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/EulumdatPhotometry.h"
#include "formats/Lm63Photometry.h"
#include "formats/SmallFiles.h"

namespace {

using Lines = std::vector<std::string>;

// One way of spoiling a good file: what names the case in failure messages, change edits the lines
// in place, line is the 1-based line the reader must blame (not always the edited one), and
// message must appear somewhere in the error's Detail.
struct Damage {
  const char* what;
  std::function<void(Lines&)> change;
  int line;
  const char* message;  // a part of the message after "line N: "
};

// Each damage is applied to its own copy of the good lines, so damages never add up. The reader
// must then throw EPhotometricFile, and its Line, Detail and what() are checked against the case.
// A reader that returns is a failure, and any other exception type escapes and ends the test.
template <typename Read>
void ExpectRefusals(const Lines& good, const std::vector<Damage>& damages, Read read) {
  // The undamaged file must read first; otherwise every damage would seem refused when the refusal
  // came from elsewhere.
  ASSERT_NO_THROW(read(Joined(good)));
  for (const Damage& damage : damages) {
    Lines lines = good;
    damage.change(lines);
    try {
      read(Joined(lines));
      // Reached only when the damaged text was read without throwing.
      ADD_FAILURE() << damage.what << ": read without complaint";
    } catch (const EPhotometricFile& error) {
      EXPECT_EQ(error.Line, damage.line) << damage.what << ": " << error.what();
      EXPECT_NE(error.Detail.find(damage.message), std::string::npos) << damage.what << ": " << error.what();
      EXPECT_EQ(std::string(error.what()), "line " + std::to_string(damage.line) + ": " + error.Detail);
    }
  }
}

// Replaces the 1-based line `line` by `text`: Set(7, ...) rewrites lines[6], the LM-63 line of
// lamps, counts and opening. The line must already exist in the vector.
std::function<void(Lines&)> Set(int line, std::string text) {
  return [line, text](Lines& lines) { lines[static_cast<std::size_t>(line - 1)] = text; };
}
std::function<void(Lines&)> CutAfter(int line) {
  return [line](Lines& lines) { lines.resize(static_cast<std::size_t>(line)); };
}

TEST(StrictLm63, DamagedFilesAreRefusedNamingTheirLine) {
  const std::vector<Damage> damages = {
      {"cut in the last plane", [](Lines& l) { l.back() = "100 60"; }, 12, "candela values: the file ends before its data are complete"},
      {"cut after the first plane", CutAfter(11), 11, "the file ends before its data are complete"},
      {"cut in the header", CutAfter(7), 7, "ballast factor: the file ends"},
      {"no tilt line", [](Lines& l) { l.resize(5); }, 5, "TILT"},
      {"negative count", Set(7, "1 1000 1 -5 2 1 2 0.1 0.2 0.05"), 7, "number of vertical angles: -5 is out of range"},
      {"huge count", Set(7, "1 1000 1 3 1000000000 1 2 0.1 0.2 0.05"), 7, "number of horizontal angles: 1000000000"},
      {"fractional count", Set(7, "1 1000 1 2.5 2 1 2 0.1 0.2 0.05"), 7, "number of vertical angles"},
      {"multiplier 0", Set(7, "1 1000 0 3 2 1 2 0.1 0.2 0.05"), 7, "candela multiplier: 0 is not a positive number"},
      {"multiplier -2", Set(7, "1 1000 -2 3 2 1 2 0.1 0.2 0.05"), 7, "candela multiplier: -2"},
      {"ballast factor 0", Set(8, "0 1 20"), 8, "ballast factor"},
      {"lumens 0", Set(7, "1 0 1 3 2 1 2 0.1 0.2 0.05"), 7, "lumens per lamp"},
      {"no lamp", Set(7, "0 1000 1 3 2 1 2 0.1 0.2 0.05"), 7, "number of lamps"},
      {"type B", Set(7, "1 1000 1 3 2 2 2 0.1 0.2 0.05"), 7, "photometric type: Type B photometry (floodlights) is not read, only type C"},
      {"units 3", Set(7, "1 1000 1 3 2 1 3 0.1 0.2 0.05"), 7, "units type"},
      {"decreasing vertical", Set(9, "0 90 45"), 9, "vertical angles: 45 does not increase on 90"},
      {"no standard vertical set", Set(9, "0 45 80"), 9, "vertical angles: they run from 0 to 80"},
      {"no standard horizontal set", Set(10, "0 45"), 10, "horizontal angles: they run from 0 to 45"},
      {"repeated horizontal", Set(10, "90 90"), 10, "horizontal angles: 90 does not increase on 90"},
      {"malformed value", Set(11, "100 8x 0"), 11, "candela values: \"8x\" is not a number"},
      {"no number at all", Set(11, "100 . 0"), 11, "\".\" is not a number"},
      {"a value beyond a double", Set(11, "100 1e999 0"), 11, "\"1e999\" is not a number"},
      // Damage that used to shift every later number or pass unseen.
      {"decimal comma in the lumens", Set(7, "1 1000,5 1 3 2 1 2 0.1 0.2 0.05"), 7,
       "lumens per lamp: \"1000,5\" has a decimal comma"},
      {"decimal comma in a value", Set(11, "100 2200,5 0"), 11, "candela values: \"2200,5\" has a decimal comma"},
      {"NUL inside a number", Set(11, std::string("100 8\0" "0 0", 8)), 11, "NUL byte"},
      {"NUL bytes after the data", [](Lines& l) { l.push_back(std::string(40, '\0')); }, 13, "NUL byte"},
      {"NUL bytes in place of the last line", Set(12, std::string(9, '\0')), 12, "NUL byte"},
  };
  // The lambda turns the reader into a callable of the text alone, as ExpectRefusals calls it.
  ExpectRefusals(Lm63Lines(), damages, [](const std::string& text) { return ReadLm63Photometry(text); });
}

TEST(StrictEulumdat, DamagedFilesAreRefusedNamingTheirLine) {
  const std::vector<Damage> damages = {
      {"cut in the intensities", CutAfter(53), 53, "luminous intensities: the file ends before its data are complete"},
      {"cut in the header", CutAfter(20), 20, "height of the luminous area at C270: the file ends"},
      {"symmetry 5", Set(3, "5"), 3, "symmetry indicator: 5 is out of range"},
      {"no planes", Set(4, "0"), 4, "number of C-planes: 0 is out of range"},
      {"planes not a multiple of 4", Set(4, "6"), 4, "a multiple of 4 is needed"},
      {"gamma count of 10^9", Set(6, "1000000000"), 6, "number of intensities in each C-plane"},
      {"conversion factor 0", Set(24, "0"), 24, "conversion factor for luminous intensities: 0 is not a positive number"},
      {"no flux", Set(29, "0"), 29, "total luminous flux of lamps"},
      {"no lamps", Set(27, "0"), 27, "number of lamps"},
      {"decreasing C-planes", Set(45, "80"), 45, "C-plane angles: 80 does not increase on 90"},
      {"C-plane of 360", Set(46, "360"), 46, "C-plane angles: 360 is not from 0 to below 360"},
      {"planes beside the quadrant", Set(44, "80"), 46, "do not fit the symmetry indicator 4"},
      {"decreasing gamma", Set(48, "0"), 48, "gamma angles: 0 does not increase on 0"},
      {"no standard gamma set", Set(49, "80"), 49, "gamma angles: they run from 0 to 80"},
      {"malformed intensity", Set(51, "8O"), 51, "luminous intensities: \"8O\" is not a number"},
      {"empty number", Set(5, ""), 5, "distance between C-planes: a number is needed, the line is empty"},
      {"NUL inside a number", Set(51, std::string("8\0" "0", 3)), 51, "NUL byte"},
      {"NUL bytes after the data", [](Lines& l) { l.push_back(std::string(40, '\0')); }, 56, "NUL byte"},
  };
  ExpectRefusals(EulumdatLines(), damages, [](const std::string& text) { return ReadEulumdatPhotometry(text); });
}

// Commas that part numbers stay separators: alone, with blanks after them,
// or on a line that has no other separator.
TEST(StrictLm63, CommasBetweenNumbersStaySeparators) {
  const struct {
    const char* angles;
    const char* values;
  } cases[] = {{"0,45,90", "100,80,0"}, {"0, 45, 90", "100 ,80 , 0"}, {"0,45 ,90", "100,\t80,0"}};
  for (const auto& c : cases) {
    Lines lines = Lm63Lines();
    lines[8] = c.angles;
    lines[10] = c.values;
    const PhotometricData data = ReadLm63Photometry(Joined(lines));
    EXPECT_EQ(data.vertical, (std::vector<double>{0, 45, 90})) << c.angles;
    EXPECT_EQ(std::vector<double>(data.candela.begin(), data.candela.begin() + 3), (std::vector<double>{100, 80, 0}))
        << c.values;
  }
}

// Five edition headers go before one shared numeric tail: two lamps of 500 lm, multiplier 2, two
// vertical angles and one horizontal angle, units 1, an opening of -0.3 by 0.4 by 0, ballast
// factor 0.5 and 33 W. The candela values 10 and 4 come back unchanged because 2 × 0.5 = 1.
TEST(StrictLm63, EveryEditionsHeaderIsTakenApart) {
  const std::string numbers = "TILT=NONE\n2 500 2 2 1 1 1 -0.3 0.4 0\n0.5 1 33\n0 90\n0\n10 4\n";
  struct Edition {
    std::string head;
    std::string edition;
    std::vector<Lm63Keyword> keywords;
  };
  // With no edition line the edition is empty and each header line becomes a keyword with an empty
  // name. In the 1995 case the [MORE] line is expected to continue [OTHER] as "a long text". The
  // 2002 case, with CR LF line ends, keeps the inner double blank of its value but not the outer
  // blanks. The 2019 case keeps the user keyword [_USER].
  const std::vector<Edition> editions = {
      {"Acme luminaire A-1\nmeasured 1984\n", "", {{"", "Acme luminaire A-1"}, {"", "measured 1984"}}},
      {"IESNA91\n[TEST] 91-2\n[MANUFAC] Acme\n", "IESNA91", {{"TEST", "91-2"}, {"MANUFAC", "Acme"}}},
      {"IESNA:LM-63-1995\n[TEST] 95-3\n[OTHER] a long\n[MORE] text\n", "IESNA:LM-63-1995",
       {{"TEST", "95-3"}, {"OTHER", "a long text"}}},
      {"IESNA:LM-63-2002\r\n[TEST] 02-4\r\n[LUMINAIRE]  Down  light \r\n", "IESNA:LM-63-2002",
       {{"TEST", "02-4"}, {"LUMINAIRE", "Down  light"}}},
      {"IESNA:LM-63-2019\n[TEST] 19-5\n[_USER] mine\n", "IESNA:LM-63-2019", {{"TEST", "19-5"}, {"_USER", "mine"}}},
  };
  for (const Edition& e : editions) {
    const PhotometricData data = ReadLm63Photometry(e.head + numbers);
    EXPECT_EQ(data.edition, e.edition);
    // ASSERT, so the loop below never indexes past the shorter list.
    ASSERT_EQ(data.keywords.size(), e.keywords.size()) << e.edition;
    for (std::size_t k = 0; k < e.keywords.size(); ++k) {
      EXPECT_EQ(data.keywords[k].name, e.keywords[k].name) << e.edition;
      EXPECT_EQ(data.keywords[k].value, e.keywords[k].value) << e.edition;
    }
    EXPECT_EQ(data.lampCount, 2);
    EXPECT_EQ(data.lumensPerLamp, 500);
    EXPECT_EQ(data.opening.unitsType, 1);
    EXPECT_EQ(data.opening.width, -0.3);
    EXPECT_EQ(data.opening.length, 0.4);
    EXPECT_EQ(data.inputWatts, 33);
    EXPECT_EQ(data.vertical, (std::vector<double>{0, 90}));
    EXPECT_EQ(data.horizontal, std::vector<double>{0});
    // The multiplier 2 and the ballast factor 0.5 applied.
    EXPECT_EQ(data.candela, (std::vector<double>{10, 4}));
  }
}

TEST(StrictLm63, TiltDataAndCommasAreRead) {
  // TILT=INCLUDE is followed by the lamp-to-luminaire geometry 1, a count of 3, the tilt angles
  // written with commas, and their factors. Lumens per lamp of -1 on the next line mark absolute
  // photometry, and with multiplier 1 and ballast factor 1 the values 7 and 5 stay as written.
  const PhotometricData data = ReadLm63Photometry(
      "IESNA:LM-63-2002\n[TEST] t\nTILT=INCLUDE\n1\n3\n0,45,90\n1 0.9 0.5\n1 -1 1 2 1 1 2 0 0 0\n1 1 0\n0 90\n0\n7 5\n");
  EXPECT_EQ(data.tilt.line, "INCLUDE");
  EXPECT_EQ(data.tilt.angles, (std::vector<double>{0, 45, 90}));
  EXPECT_EQ(data.tilt.factors, (std::vector<double>{1, 0.9, 0.5}));
  EXPECT_TRUE(data.Absolute());
  EXPECT_EQ(data.candela, (std::vector<double>{7, 5}));
}

TEST(StrictEulumdat, SymmetriesKeepTheStoredPlanes) {
  // Eight planes 45 degrees apart; the stored planes of each indicator.
  struct Case {
    int symmetry;
    std::vector<double> horizontal;
  };
  const std::vector<Case> cases = {
      {0, Steps(0, 45, 315)}, {1, {0}}, {2, Steps(0, 45, 180)}, {3, Steps(90, 45, 270)}, {4, Steps(0, 45, 90)}};
  for (const Case& c : cases) {
    Lines lines = EulumdatLines();
    lines[2] = std::to_string(c.symmetry);
    lines[3] = "8";
    lines[4] = "45";
    lines.resize(42);
    for (int k = 0; k < 8; ++k) lines.push_back(std::to_string(45 * k));
    for (const char* g : {"0", "45", "90"}) lines.push_back(g);
    // Planes written per indicator: 0 writes all 8, 1 writes one, 4 writes C0, C45 and C90, and 2
    // (C0..C180) and 3 (C90..C270) write five each.
    const std::size_t stored = c.symmetry == 0 ? 8 : c.symmetry == 1 ? 1 : c.symmetry == 4 ? 3 : 5;
    // Stored plane s holds s+1, s+2, s+3 (in cd/klm of 1000 lm: candela).
    for (std::size_t s = 0; s < stored; ++s)
      for (int v = 1; v <= 3; ++v) lines.push_back(std::to_string(10 * s + v));
    const PhotometricData data = ReadEulumdatPhotometry(Joined(lines));
    EXPECT_EQ(data.horizontal, c.horizontal) << c.symmetry;
    ASSERT_EQ(data.candela.size(), stored * 3);
    // Symmetry 3 stores C270, C315, C0, C45, C90: kept as C90..C270, the
    // mirror images, so C90 (stored last) comes first.
    const std::size_t firstStored = c.symmetry == 3 ? stored - 1 : 0;
    // For symmetry 3 firstStored is 4, so the first kept plane's gamma-0 value is 10 × 4 + 1 = 41;
    // for the other indicators it is 1.
    EXPECT_EQ(data.At(0, 0), 10.0 * static_cast<double>(firstStored) + 1) << c.symmetry;
    EXPECT_EQ(data.eulumdat->symmetry, c.symmetry);
  }
}

TEST(StrictEulumdat, HeaderFieldsAndAbsolutePhotometryAreKept) {
  Lines lines = EulumdatLines();
  lines[26] = "-1";
  lines[23] = "0,5";  // a decimal comma
  const PhotometricData data = ReadEulumdatPhotometry(Joined(lines));
  const EulumdatHeader& h = *data.eulumdat;
  EXPECT_EQ(h.company, "Maker");
  EXPECT_EQ(h.luminaireName, "Lum name");
  EXPECT_EQ(h.luminaireNumber, "LN-1");
  EXPECT_EQ(h.reportNumber, "R-1");
  EXPECT_EQ(h.lampSets.at(0).type, "LED");
  EXPECT_EQ(h.lampSets.at(0).colour, "3000K");
  EXPECT_EQ(h.dimensionsMm[3], 80);
  EXPECT_EQ(h.lightOutputRatioPercent, 80);
  EXPECT_TRUE(data.Absolute());
  EXPECT_EQ(data.inputWatts, 20);
  EXPECT_EQ(data.At(0, 0), 50);  // 100 cd/klm of 1000 lm, times 0.5
}

TEST(StrictReading, WarningsNameTheirLines) {
  Lines lm63 = Lm63Lines();
  lm63.erase(lm63.begin() + 2);  // no [TESTLAB]
  lm63.push_back("7");
  PhotometricFindings findings;
  ReadLm63Photometry(Joined(lm63), &findings);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].line, 1);
  EXPECT_NE(findings[0].text.find("[TESTLAB]"), std::string::npos);
  EXPECT_EQ(findings[1].line, 12);
  EXPECT_NE(findings[1].text.find("after the declared data"), std::string::npos);

  findings.clear();
  Lines ldt = EulumdatLines();
  ldt[22] = "50";  // LOR: the data give 100 cd over a quarter... not 50 %
  ReadEulumdatPhotometry(Joined(ldt), &findings);
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings[0].line, 23);
  EXPECT_NE(findings[0].text.find("light output ratio"), std::string::npos);
}

// Lamp lumens below the flux that the data give (a light output ratio
// above 1) cannot be right: a Save-layout file's fixed lamp under a bright
// drawn curve, say. A uniform 100 cd over 0..90 degrees gives 200 pi lm.
TEST(StrictReading, LampLumensBelowTheFluxAreAWarning) {
  const auto findingsOf = [](const std::string& lamps) {
    PhotometricFindings findings, lampFindings;
    ReadLm63Photometry(Lm63File({0}, {0, 45, 90}, [](std::size_t, std::size_t) { return 100.0; }, lamps), &findings);
    for (const PhotometricFinding& finding : findings) {
      if (finding.text.find("lamp lumens") != std::string::npos) lampFindings.push_back(finding);
    }
    return lampFindings;
  };
  // 200π ≈ 628.3 lm over 500 lamp lumens is a ratio of 1.257, printed as 1.26. Two lamps of 250 lm
  // give the same 500 lm in total, and 629 lm lies above 628.3, so it gives no warning.
  const PhotometricFindings low = findingsOf("1 500 1");
  ASSERT_EQ(low.size(), 1u);
  EXPECT_EQ(low[0].line, 8);
  EXPECT_FALSE(low[0].error);
  EXPECT_EQ(low[0].text,
            "lamp lumens 500 lm are below the flux of the data, 628 lm (a light output ratio of 1.26): they cannot be "
            "right");
  EXPECT_EQ(findingsOf("2 250 1").size(), 1u) << "two lamps of 250 lm";
  EXPECT_TRUE(findingsOf("1 629 1").empty());
  EXPECT_TRUE(findingsOf("1 -1 1").empty()) << "absolute photometry has no lamp lumens";
}

// The check's percentages print as the readout prints its numbers: three
// significant digits, not every digit of a double.
TEST(StrictReading, TheLightOutputRatioWarningPrintsAsTheReadoutDoes) {
  Lines ldt = EulumdatLines();
  ldt[22] = "50";
  PhotometricFindings findings;
  ReadEulumdatPhotometry(Joined(ldt), &findings);
  ASSERT_FALSE(findings.empty());
  const std::string& text = findings[0].text;
  const std::string start = "light output ratio 50 % differs from the data's ";
  ASSERT_EQ(text.substr(0, start.size()), start) << text;
  // The number is the text between the fixed start and the final " %", which is two characters
  // long.
  const std::string number = text.substr(start.size(), text.size() - start.size() - 2);
  EXPECT_EQ(text.substr(text.size() - 2), " %") << text;
  // At most three digits, and nothing but digits and points, so the number has no exponent, no
  // sign and no long fraction of a double.
  std::size_t digits = 0;
  for (const char c : number) digits += c >= '0' && c <= '9' ? 1 : 0;
  EXPECT_LE(digits, 3u) << text;
  EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << text;
}

}  // namespace
