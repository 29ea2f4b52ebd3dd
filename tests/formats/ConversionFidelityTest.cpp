// What conversions keep that other readers read: the luminous opening by
// shape in each edition (and every IES file written taken by ies2rad where
// its source was), lamp counts of absolute photometry, the absolute note
// added once, both layouts of EULUMDAT lamp sets, a full circle without
// its closing plane, C360 planes EULUMDAT cannot hold, and the keywords.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/EulumdatPhotometry.h"
#include "formats/Lm63Photometry.h"
#include "photometric/OpeningShapes.h"
#include "formats/FileReading.h"
#include "formats/SmallFiles.h"
#include "formats/StrictNumber.h"
#include "support/Ies2radDimensions.h"

namespace {

std::string DataFile(const std::string& name) { return std::string(PROJECT1_TEST_DATA) + "/" + name; }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of line `n` (from 1) of a file with LF or CR LF line ends.
std::string LineOf(const std::string& file, int n) {
  std::size_t start = 0;
  for (int k = 1; k < n; ++k) start = file.find('\n', start) + 1;
  std::string line = file.substr(start, file.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// An LM-63 file of one plane with `head` (edition line and keywords, each
// ended by "\n") and the opening `opening` ("W L H") in `units`.
std::string OpeningFile(const std::string& head, const std::string& opening, int units = 2) {
  return head + "TILT=NONE\n1 1000 1 2 1 1 " + std::to_string(units) + " " + opening + "\n1 1 10\n0 90\n0\n100 0\n";
}

std::array<double, 3> NumbersOf(const LuminousOpening& opening) { return {opening.width, opening.length, opening.height}; }

TEST(OpeningShapes, EachEditionsTableReadsAndWritesItsShapes) {
  using S = OpeningShape;
  const auto t95 = OpeningTable::Lm63_1995, t02 = OpeningTable::Lm63_2002;
  struct Case {
    OpeningTable table;
    std::array<double, 3> numbers;  // width, length, height
    OpeningShape shape;
    std::array<double, 3> extents;
  };
  const std::vector<Case> cases = {
      {t95, {0, 0, 0}, S::Point, {0, 0, 0}},
      {t95, {0.3, 0.4, 0}, S::Rectangle, {0.3, 0.4, 0}},
      {t95, {0.3, 0.4, 0.1}, S::Rectangle, {0.3, 0.4, 0.1}},
      {t95, {-0.75, 0, 0}, S::Ellipse, {0.75, 0.75, 0}},
      {t95, {-0.3, 0.6, 0}, S::Ellipse, {0.3, 0.6, 0}},
      {t95, {-0.2, 0, 0.1}, S::VerticalCylinder, {0.2, 0.2, 0.1}},
      {t95, {-0.2, 0.5, 0.1}, S::VerticalCylinder, {0.2, 0.5, 0.1}},
      {t95, {-0.3, 0, -0.3}, S::Ellipsoid, {0.3, 0.3, 0.3}},
      {t95, {-0.2, 0.5, -0.1}, S::Ellipsoid, {0.2, 0.5, 0.1}},
      {t95, {0, 1.2, -0.1}, S::HorizontalCylinderAlong, {0.1, 1.2, 0.1}},
      {t95, {0.9, 0, -0.1}, S::HorizontalCylinderAcross, {0.9, 0.1, 0.1}},
      {t02, {0, 0, 0}, S::Point, {0, 0, 0}},
      {t02, {0.3, 0.4, 0.1}, S::Rectangle, {0.3, 0.4, 0.1}},
      {t02, {-0.75, -0.75, 0}, S::Ellipse, {0.75, 0.75, 0}},
      {t02, {-0.3, -0.6, 0}, S::Ellipse, {0.3, 0.6, 0}},
      {t02, {-0.2, -0.2, 0.1}, S::VerticalCylinder, {0.2, 0.2, 0.1}},
      {t02, {-0.3, -0.3, -0.3}, S::Ellipsoid, {0.3, 0.3, 0.3}},
      {t02, {-0.1, 1.2, -0.2}, S::HorizontalCylinderAlong, {0.1, 1.2, 0.2}},
      {t02, {0.9, -0.1, -0.1}, S::HorizontalCylinderAcross, {0.9, 0.1, 0.1}},
      {t02, {-0.2, 0, -0.2}, S::VerticalEllipse, {0.2, 0, 0.2}},
  };
  for (const Case& c : cases) {
    const std::string what = (c.table == t95 ? "1995 " : "2002 ") + std::to_string(c.numbers[0]) + " " +
                             std::to_string(c.numbers[1]) + " " + std::to_string(c.numbers[2]);
    const std::optional<OpeningGeometry> shape = OpeningShapeOf(c.table, c.numbers[0], c.numbers[1], c.numbers[2]);
    ASSERT_TRUE(shape.has_value()) << what;
    EXPECT_EQ(shape->shape, c.shape) << what;
    EXPECT_EQ((std::array<double, 3>{shape->width, shape->length, shape->height}), c.extents) << what;
    const OpeningGeometry geometry{c.shape, c.extents[0], c.extents[1], c.extents[2]};
    EXPECT_EQ(OpeningNumbers(c.table, geometry), c.numbers) << what;
  }
  // Signs an edition names no shape for, and shapes an edition lacks.
  EXPECT_FALSE(OpeningShapeOf(t95, -0.3, -0.3, 0));
  EXPECT_FALSE(OpeningShapeOf(t95, 0, -0.3, 0));
  EXPECT_FALSE(OpeningShapeOf(t02, -0.3, 0.6, 0));
  EXPECT_FALSE(OpeningShapeOf(t02, 0, -0.3, -0.2));
  EXPECT_FALSE(OpeningNumbers(t95, {S::VerticalEllipse, 0.2, 0, 0.2}));
  EXPECT_FALSE(OpeningNumbers(t95, {S::HorizontalCylinderAlong, 0.1, 1.2, 0.2}));
}

TEST(OpeningShapes, ConversionsTranslateTheOpeningByShape) {
  struct Case {
    std::string head;
    std::string opening;
    int units;
    std::array<double, 3> lm63_2002;   // width, length, height written
    std::array<double, 3> eulumdatMm;  // luminous area: length or diameter, width, height
  };
  const std::string e95 = "IESNA:LM-63-1995\n[TEST] t\n", e02 = "IESNA:LM-63-2002\n[TEST] t\n";
  const std::vector<Case> cases = {
      {e95, "-0.75 0 0", 2, {-0.75, -0.75, 0}, {750, 0, 0}},
      {e95, "-0.2 0 0.1", 2, {-0.2, -0.2, 0.1}, {200, 0, 100}},
      {e95, "-0.3 0 -0.3", 2, {-0.3, -0.3, -0.3}, {300, 0, 300}},
      {e95, "0 1.2 -0.1", 2, {-0.1, 1.2, -0.1}, {1200, 100, 100}},
      {e95, "-0.3 0.6 0", 2, {-0.3, -0.6, 0}, {600, 300, 0}},
      {e95, "-2 0 0", 1, {-2, -2, 0}, {609.6, 0, 0}},
      {e95, "-0.3 -0.3 0", 2, {-0.3, -0.3, 0}, {300, 0, 0}},  // no 1995 shape, a 2002 circle
      {e95, "0 -0.3 0", 2, {0, 0, 0}, {0, 0, 0}},              // no shape in either
      {"Acme 1986 luminaire\n", "-0.5 0 0", 2, {-0.5, -0.5, 0}, {500, 0, 0}},
      {"IESNA91\n", "-0.5 0 0.2", 2, {-0.5, -0.5, 0.2}, {500, 0, 200}},
      {e02, "-0.5 -0.5 0", 2, {-0.5, -0.5, 0}, {500, 0, 0}},
      {e02, "-0.75 0 0", 2, {-0.75, -0.75, 0}, {750, 0, 0}},  // the 1995 circle in a 2002 file
      {e02, "0.3 0.4 0.05", 2, {0.3, 0.4, 0.05}, {400, 300, 50}},
      {"IES:LM-63-2019\n[TEST] t\n", "-0.1 1.2 -0.1", 2, {-0.1, 1.2, -0.1}, {1200, 100, 100}},
  };
  for (const Case& c : cases) {
    const std::string what = c.head.substr(0, c.head.find('\n')) + " " + c.opening;
    const PhotometricData data = ReadLm63Photometry(OpeningFile(c.head, c.opening, c.units));
    const PhotometricData lm63 = ReadLm63Photometry(WriteLm63Photometry(data));
    EXPECT_EQ(lm63.opening.unitsType, c.units) << what;
    EXPECT_EQ(NumbersOf(lm63.opening), c.lm63_2002) << what;
    const std::string ldt = WriteEulumdatPhotometry(data, "a.ldt");
    for (int k = 0; k < 3; ++k) {
      // The luminaire (lines 13-15) and its luminous area (16-18).
      EXPECT_NEAR(*StrictNumber(LineOf(ldt, 13 + k)), c.eulumdatMm[static_cast<std::size_t>(k)], 1e-9) << what;
      EXPECT_NEAR(*StrictNumber(LineOf(ldt, 16 + k)), c.eulumdatMm[static_cast<std::size_t>(k)], 1e-9) << what;
    }
  }

  // Numbers an edition names no shape for are a warning of the check.
  PhotometricFindings findings;
  ReadLm63Photometry(OpeningFile("IESNA:LM-63-1995\n", "0 -0.3 0"), &findings);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 3);
  EXPECT_EQ(findings[0].text, "the luminous opening 0 -0.3 0 names no shape in this edition");
  findings.clear();
  ReadLm63Photometry(OpeningFile("IESNA:LM-63-1995\n", "-0.3 0 -0.3"), &findings);
  EXPECT_TRUE(findings.empty());

  // EULUMDAT's luminous area to LM-63-2002, in metres.
  const struct {
    const char* length;
    const char* width;
    const char* height;
    std::array<double, 3> lm63_2002;
  } areas[] = {
      {"750", "0", "0", {-0.75, -0.75, 0}},     // round: the diameter in the length, width 0
      {"750", "0", "20", {-0.75, -0.75, 0.02}}, // a round area standing out 20 mm
      {"600", "300", "10", {0.3, 0.6, 0.01}},
      {"0", "0", "0", {0, 0, 0}},
      {"0", "0", "30", {0, 0, 0}},
      {"0", "-750", "0", {-0.75, -0.75, 0}},  // a 1995 circle copied into the fields
  };
  for (const auto& area : areas) {
    std::vector<std::string> lines = EulumdatLines();
    lines[15] = area.length;
    lines[16] = area.width;
    lines[17] = area.height;
    const PhotometricData lm63 = ReadLm63Photometry(WriteLm63Photometry(ReadEulumdatPhotometry(Joined(lines))));
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(NumbersOf(lm63.opening)[k], area.lm63_2002[k], 1e-15) << area.length << " " << area.width;
    }
  }
}

// The grid of openings in every edition ies2rad tells apart, and the test
// data: every IES file written from a source ies2rad takes (and from every
// EULUMDAT source) is taken by it too, directly and through EULUMDAT.
TEST(OpeningShapes, EveryIesFileWrittenIsTakenByIes2radWhereItsSourceIs) {
  std::vector<std::pair<std::string, std::string>> sources;  // name, bytes
  for (const auto& entry : std::filesystem::directory_iterator(PROJECT1_TEST_DATA)) {
    sources.push_back({entry.path().filename().string(), Bytes(entry.path().string())});
  }
  const std::vector<std::string> heads = {"Acme 1986 luminaire\n",    "IESNA91\n",
                                          "IESNA:LM-63-1995\n",       "IESNA:LM-63-2002\n",
                                          "IESNA:LM-63-2019\n",       "IES:LM-63-2019\n"};
  const double values[] = {-0.3, 0, 0.4};
  for (const std::string& head : heads) {
    for (const int units : {1, 2}) {
      for (const double w : values)
        for (const double l : values)
          for (const double h : values) {
            const std::string opening = ExactNumberText(w) + " " + ExactNumberText(l) + " " + ExactNumberText(h);
            sources.push_back({head + opening, OpeningFile(head, opening, units)});
          }
      for (const char* opening : {"-0.3 0 -0.3", "-0.3 -0.3 -0.3", "-0.3 -0.3 0", "-0.3 -0.3 0.4"}) {
        sources.push_back({head + opening, OpeningFile(head, opening, units)});
      }
    }
  }
  int taken = 0;
  for (const auto& [name, bytes] : sources) {
    PhotometricData data;
    try {
      data = ReadFileOnce(bytes, name).WholeOrThrow();
    } catch (const EPhotometricFile&) {
      continue;  // not a file the strict reader takes
    }
    if (FileFormatOfName(name) != FileFormat::Eulumdat && !ies2rad::TakesDimensions(bytes)) continue;
    ++taken;
    const std::string written = WriteLm63Photometry(data);
    EXPECT_TRUE(ies2rad::TakesDimensions(written)) << name << "\n" << written.substr(0, written.find("\r\n1 1"));
    const std::string viaLdt = WriteLm63Photometry(ReadEulumdatPhotometry(WriteEulumdatPhotometry(data, "a.ldt")));
    EXPECT_TRUE(ies2rad::TakesDimensions(viaLdt)) << name << " through EULUMDAT";
  }
  EXPECT_GT(taken, 100);
}

TEST(Conversion, LampCountsOfAbsolutePhotometryAreKept) {
  const auto value = [](std::size_t, std::size_t v) { return 100.0 - 40.0 * static_cast<double>(v); };
  const struct {
    const char* lamps;
    double count;
    bool absolute;
  } cases[] = {{"192 -1 1", 192, true}, {"3 -1 1", 3, true}, {"1 -1 1", 1, true}, {"4 1000 1", 4, false}};
  for (const auto& c : cases) {
    const PhotometricData data = ReadLm63Photometry(Lm63File({0}, {0, 45, 90}, value, c.lamps));
    const PhotometricData lm63 = ReadLm63Photometry(WriteLm63Photometry(data));
    EXPECT_EQ(lm63.lampCount, c.count) << c.lamps;
    EXPECT_EQ(lm63.Absolute(), c.absolute) << c.lamps;
    const std::string ldt = WriteEulumdatPhotometry(data, "a.ldt");
    EXPECT_EQ(LineOf(ldt, 27), (c.absolute ? "-" : "") + ExactNumberText(c.count)) << c.lamps;
    const PhotometricData back = ReadLm63Photometry(WriteLm63Photometry(ReadEulumdatPhotometry(ldt)));
    EXPECT_EQ(back.lampCount, c.count) << c.lamps;
    EXPECT_EQ(back.Absolute(), c.absolute) << c.lamps;
  }
  const std::string real =
      WriteLm63Photometry(ReadFileNamed(DataFile("lm63-1995-round-absolute.ies")).WholeOrThrow());
  EXPECT_EQ(LineOf(real, 14), "192 -1 1 3 1 1 2 -0.75 -0.75 0");
}

// IES -> LDT -> IES -> LDT ...: the note that the lamp flux of absolute
// photometry is the luminaire's goes into the report number once, and the
// [TEST] keyword comes back as it was.
TEST(Conversion, TheAbsolutePhotometryNoteIsAFixedPoint) {
  const auto value = [](std::size_t h, std::size_t v) { return 700.0 / (1.0 + static_cast<double>(v + h)); };
  std::string ies = Lm63File(Steps(0, 90, 360), {0, 30, 60, 90}, value, "2 -1 1");
  std::vector<std::string> ldts, iess;
  for (int pass = 0; pass < 3; ++pass) {
    ldts.push_back(WriteEulumdatPhotometry(ReadLm63Photometry(ies), "a.ldt"));
    ies = WriteLm63Photometry(ReadEulumdatPhotometry(ldts.back()));
    iess.push_back(ies);
  }
  for (std::size_t pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(LineOf(ldts[pass], 8), std::string("R-2") + kEulumdatAbsoluteNote) << pass;
    EXPECT_EQ(ReadLm63Photometry(iess[pass]).Keyword("TEST"), "R-2") << pass;
  }
  // After the first pass, byte for byte.
  EXPECT_EQ(ldts[2], ldts[1]);
  EXPECT_EQ(iess[2], iess[1]);
  // A [TEST] that carries the note already (from an earlier writer) does
  // not get it twice.
  std::string noted = Lm63File({0}, {0, 90}, value, "1 -1 1");
  noted.replace(noted.find("[TEST] R-2"), 10, std::string("[TEST] R-2") + kEulumdatAbsoluteNote);
  EXPECT_EQ(LineOf(WriteEulumdatPhotometry(ReadLm63Photometry(noted), "a.ldt"), 8),
            std::string("R-2") + kEulumdatAbsoluteNote);
}

TEST(StrictEulumdat, LampSetsAreReadInEitherLayoutAndWrittenInTheirs) {
  const struct {
    const char* file;
    bool bySet;
  } layouts[] = {{"eulumdat-sets-by-field.ldt", false}, {"eulumdat-sets-by-set.ldt", true}};
  for (const auto& layout : layouts) {
    const std::string bytes = Bytes(DataFile(layout.file));
    const PhotometricData data = ReadEulumdatPhotometry(bytes);
    const EulumdatHeader& h = *data.eulumdat;
    EXPECT_EQ(h.lampSetsBySet, layout.bySet) << layout.file;
    ASSERT_EQ(h.lampSets.size(), 2u);
    const EulumdatLampSet& a = h.lampSets[0];
    const EulumdatLampSet& b = h.lampSets[1];
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.type, "LED Module");
    EXPECT_EQ(a.fluxLm, 1200);
    EXPECT_EQ(a.colour, "3000 K");
    EXPECT_EQ(a.colourRendering, "1B");
    EXPECT_EQ(a.watts, 15);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(b.fluxLm, 800);
    EXPECT_EQ(b.colour, "4000 K");
    EXPECT_EQ(b.colourRendering, "1A");
    EXPECT_EQ(b.watts, 10);
    EXPECT_EQ(data.lampCount, 3);
    EXPECT_EQ(data.inputWatts, 25);
    // 250 cd/klm of the sets' 2000 lm.
    EXPECT_EQ(data.At(0, 0), 500);
    // Written back in the layout read: the lines of the sets as they were.
    const std::string written = WriteEulumdatPhotometry(data, "two-sets.ldt");
    for (int line = 26; line <= 38; ++line) EXPECT_EQ(LineOf(written, line), LineOf(bytes, line)) << layout.file << line;
  }
  // One set is the same in both layouts: written as the format describes.
  const PhotometricData one = ReadEulumdatPhotometry(Joined(EulumdatLines()));
  EXPECT_FALSE(one.eulumdat->lampSetsBySet);
}

TEST(StrictLm63, AFullCircleWithoutItsClosingPlaneIsReadAsOne) {
  PhotometricFindings findings;
  const PhotometricData data = ReadLm63Photometry(Bytes(DataFile("lm63-full-circle-345.ies")), &findings);
  EXPECT_EQ(data.horizontal, Steps(0, 15, 345));
  EXPECT_EQ(PlaneSetOf(data.horizontal), PlaneSet::FullCircle);
  EXPECT_EQ(PlaneSpans(data.horizontal), std::vector<double>(24, 15.0));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 10);
  EXPECT_FALSE(findings[0].error);
  EXPECT_EQ(findings[0].text,
            "horizontal angles end at 345 without the closing 360: read as the full circle, the last plane next to C0");
  // Written with its closing 360, the first plane again.
  const PhotometricData closed = ReadLm63Photometry(WriteLm63Photometry(data));
  EXPECT_EQ(closed.horizontal, Steps(0, 15, 360));
  for (std::size_t v = 0; v < 3; ++v) EXPECT_EQ(closed.At(24, v), data.At(0, v));
  // A set whose last step round to 360 is wider than any of its own is no
  // full circle.
  const auto one = [](std::size_t, std::size_t) { return 1.0; };
  EXPECT_THROW(ReadLm63Photometry(Lm63File(Steps(0, 10, 200), {0, 90}, one)), EPhotometricFile);
  EXPECT_NO_THROW(ReadLm63Photometry(Lm63File(Steps(0, 90, 270), {0, 90}, one)));
}

TEST(StrictLm63, AC360PlaneThatDiffersFromC0IsAWarning) {
  PhotometricFindings findings;
  ReadLm63Photometry(Bytes(DataFile("lm63-c360-differs.ies")), &findings);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 15);
  // 650 against 600 and 11 against 10: the larger 1/11 of 11.
  EXPECT_EQ(findings[0].text,
            "the C360 plane differs from C0 in 2 of 3 values (up to 9.09 %); EULUMDAT holds one plane for both");
  findings.clear();
  const auto same = [](std::size_t h, std::size_t v) { return 100.0 + static_cast<double>((h % 4) * 3 + v); };
  ReadLm63Photometry(Lm63File(Steps(0, 90, 360), {0, 45, 90}, same), &findings);
  for (const PhotometricFinding& finding : findings) EXPECT_EQ(finding.text.find("C360"), std::string::npos);
}

TEST(Conversion, IesToIesKeepsEveryKeywordAndTheBlanksOfMoreLines) {
  const PhotometricData data = ReadFileNamed(DataFile("lm63-1995-round-absolute.ies")).WholeOrThrow();
  // The [MORE] lines' blanks kept, the one after "[MORE]" aside.
  const std::string table = "Columns:   code   value     A-1      0.5  B-22     12";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TEST", "R-95-7"},         {"TESTLAB", "Test lab of the maker"}, {"ISSUEDATE", "12-MAR-1997"},
      {"MANUFAC", "Maker"},       {"LUMCAT", "DL-192"},                  {"LUMINAIRE", "Round downlight"},
      {"LAMPCAT", "LED-192"},     {"LAMP", "192 LEDs"},                  {"BALLAST", "Driver D-40"},
      {"BALLASTCAT", "D-40-EU"},  {"OTHER", table},
  };
  const auto expectKeywords = [&](const PhotometricData& d, const char* what) {
    ASSERT_EQ(d.keywords.size(), expected.size()) << what;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(d.keywords[k].name, expected[k].first) << what;
      EXPECT_EQ(d.keywords[k].value, expected[k].second) << what;
    }
  };
  expectKeywords(data, "read");
  const std::string once = WriteLm63Photometry(data);
  expectKeywords(ReadLm63Photometry(once), "IES to IES");
  EXPECT_EQ(WriteLm63Photometry(ReadLm63Photometry(once)), once);

  // A text cut into [MORE] lines at a run of blanks comes back whole.
  std::string longText = "start";
  for (int k = 0; k < 30; ++k) longText += (k % 3 == 0 ? "   " : " ") + std::string("word") + std::to_string(k);
  std::string file = Lm63File({0}, {0, 90}, [](std::size_t, std::size_t) { return 1.0; });
  file.insert(file.find("TILT="), "[OTHER] " + longText + "\n");
  const std::string written = WriteLm63Photometry(ReadLm63Photometry(file));
  EXPECT_NE(written.find("[MORE]"), std::string::npos);
  EXPECT_EQ(ReadLm63Photometry(written).Keyword("OTHER"), longText);
}

}  // namespace
