// The Values grid's edits of a whole distribution: a typed value, a pasted
// grid or block, and a copied rectangle, each a step that changes only its
// cells.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "edit/WholeTableEditing.h"
#include "formats/GridTable.h"

namespace {

// Three planes of a half (0..180), gamma 0..90 in 30 degree steps, with
// the metadata a paste must keep.
PhotometricData ThreePlanes() {
  PhotometricData data;
  data.edition = "IESNA:LM-63-2002";
  data.keywords = {{"TEST", "T-3"}, {"LUMINAIRE", "Wall washer"}};
  data.eulumdat = EulumdatHeader{};
  data.eulumdat->company = "Maker";
  data.lumensPerLamp = 1200;
  data.opening = {2, 0.3, 0.6, 0};
  data.tilt.line = "INCLUDE";
  data.horizontal = {0, 90, 180};
  data.vertical = {0, 30, 60, 90};
  data.candela = {500, 400.25, 0.1, 0,  //
                  600, 300.5, 20, 1,    //
                  700, 200.75, 30, 2};
  return data;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The data `edit` makes of `data`; fails the test on a refusal.
PhotometricData Applied(const WholeTableEdit& edit, const PhotometricData& data) {
  if (const auto* refusal = std::get_if<std::string>(&edit)) {
    ADD_FAILURE() << "refused: " << *refusal;
    return data;
  }
  return std::get<DataStep>(edit)(data);
}

// Every value of `out` is that of `data` bit for bit, but where `changed`
// gives one (plane, gamma index -> value).
template <typename Changed>
void ExpectOnlyChanged(const PhotometricData& out, const PhotometricData& data, Changed changed) {
  ASSERT_EQ(out.horizontal, data.horizontal);
  ASSERT_EQ(out.vertical, data.vertical);
  ASSERT_EQ(out.candela.size(), data.candela.size());
  for (std::size_t h = 0; h < data.horizontal.size(); ++h) {
    for (std::size_t v = 0; v < data.vertical.size(); ++v) {
      const std::optional<double> expected = changed(h, v);
      EXPECT_TRUE(SameBits(out.At(h, v), expected ? *expected : data.At(h, v)))
          << "plane " << h << ", gamma index " << v << ": " << out.At(h, v);
    }
  }
  EXPECT_EQ(out.keywords.size(), data.keywords.size());
  EXPECT_EQ(out.lumensPerLamp, data.lumensPerLamp);
}

TEST(WholeTableEditing, ATypedValueSetsThatCellAloneAndWhatIsNoCandelaIsRefused) {
  const PhotometricData data = ThreePlanes();
  const struct {
    const char* text;
    bool decimalComma;
    std::optional<double> candela;  // none: refused
  } cases[] = {
      {"250", false, 250.0},         {" 1.5e3 ", false, 1500.0},   {"12,5", true, 12.5},
      {"0", false, 0.0},             {"-3", false, std::nullopt},  {"nan", false, std::nullopt},
      {"inf", false, std::nullopt},  {"1e999", false, std::nullopt}, {"abc", false, std::nullopt},
      {"", false, std::nullopt},     {"12,5", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const WholeTableEdit edit = WholeValueFromText(data, 1, 2, c.text, c.decimalComma);
    if (c.candela) {
      ExpectOnlyChanged(Applied(edit, data), data, [&](std::size_t h, std::size_t v) {
        return h == 1 && v == 2 ? c.candela : std::nullopt;
      });
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(edit));
      EXPECT_EQ(std::get<std::string>(edit),
                std::string("The intensity must be a number of candela, 0 or more, not \"") + c.text + "\"");
    }
  }
  // A cell the data lack.
  EXPECT_TRUE(std::holds_alternative<std::string>(WholeValueFromText(data, 3, 0, "5", false)));
  EXPECT_TRUE(std::holds_alternative<std::string>(WholeValueFromText(data, 0, 4, "5", false)));
}

TEST(WholeTableEditing, APastedGridReplacesTheAnglesAndValuesAndKeepsTheRest) {
  const struct {
    const char* text;
    bool decimalComma;
  } cases[] = {
      {"gamma,0,90,180,270,360\n0,10,20,30,40,10\n90,1.5,2.5,3.5,4.5,1.5\n", false},
      {"\t0\t90\t180\t270\t360\r\n0\t10\t20\t30\t40\t10\r\n90\t1,5\t2,5\t3,5\t4,5\t1,5\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PhotometricData data = ThreePlanes();
    const PhotometricData out = Applied(WholePasteFromText(data, 2, 1, c.text, c.decimalComma), data);
    EXPECT_EQ(out.horizontal, (std::vector<double>{0, 90, 180, 270, 360}));
    EXPECT_EQ(out.vertical, (std::vector<double>{0, 90}));
    EXPECT_EQ(out.candela, (std::vector<double>{10, 1.5, 20, 2.5, 30, 3.5, 40, 4.5, 10, 1.5}));
    EXPECT_EQ(out.edition, data.edition);
    ASSERT_EQ(out.keywords.size(), 2u);
    EXPECT_EQ(out.keywords[1].value, "Wall washer");
    ASSERT_TRUE(out.eulumdat.has_value());
    EXPECT_EQ(out.eulumdat->company, "Maker");
    EXPECT_EQ(out.lumensPerLamp, 1200);
    EXPECT_EQ(out.opening.length, 0.6);
    EXPECT_EQ(out.tilt.line, "INCLUDE");
  }
  // A grid with a bad value is refused with its line and column.
  const PhotometricData data = ThreePlanes();
  const WholeTableEdit bad = WholePasteFromText(data, 0, 0, "gamma,0,90,180\n0,1,2,3\n90,1,-2,3\n", false);
  ASSERT_TRUE(std::holds_alternative<std::string>(bad));
  EXPECT_EQ(std::get<std::string>(bad), "Line 3: column 3 (C 90): the candela value \"-2\" must not be negative");
}

TEST(WholeTableEditing, APastedBlockFillsRightwardsAndDownwardsAndIsClippedAtTheEdges) {
  const PhotometricData data = ThreePlanes();
  const struct {
    const char* text;
    bool decimalComma;
  } cases[] = {
      {"1\t2\t3\n4\t5\t6\n7\t8\t9\n", false},  // the third column and row fall off
      {"1 2  3\r\n\r\n4 5 6\n7 8 9", false},
      {"1\t2\t3\t\t\n4\t5\t6\n7\t8\t9\n", false},  // a spreadsheet's trailing tabs
      {"1,0\t2\t3\n4\t5,0\t6\n7\t8\t9\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // From plane C90 at gamma 60: two planes and two rows are left.
    ExpectOnlyChanged(Applied(WholePasteFromText(data, 1, 2, c.text, c.decimalComma), data), data,
                      [](std::size_t h, std::size_t v) -> std::optional<double> {
                        if (h < 1 || v < 2) return std::nullopt;
                        return 1.0 + static_cast<double>(h - 1) + 3.0 * static_cast<double>(v - 2);
                      });
  }
  const struct {
    const char* text;
    const char* refusal;
  } bad[] = {
      {"5\t-1\n", "Line 1: the intensity must be a number of candela, 0 or more, not \"-1\""},
      {"1\n\n12O\n", "Line 3: \"12O\" is not a number"},
      {"1 nan\n", "Line 1: \"nan\" is not a number"},
      {"1\t\t2\n", "Line 1: \"\" is not a number"},
      {"\n \n", "The clipboard holds no numbers to paste"},
  };
  for (const auto& c : bad) {
    const WholeTableEdit edit = WholePasteFromText(data, 0, 0, c.text, false);
    ASSERT_TRUE(std::holds_alternative<std::string>(edit)) << c.text;
    EXPECT_EQ(std::get<std::string>(edit), c.refusal);
  }
}

TEST(WholeTableEditing, ACopiedRectangleIsAGridThatPastesBack) {
  const PhotometricData data = ThreePlanes();
  // The whole grid reads back bit for bit.
  const std::string all = WholeRectangleText(data, 0, 2, 0, 3, false);
  ASSERT_EQ(GridTableSeparator(all), '\t');
  const PhotometricData grid = ParseGridTable(all, '\t', false);
  EXPECT_EQ(grid.horizontal, data.horizontal);
  EXPECT_EQ(grid.vertical, data.vertical);
  EXPECT_EQ(grid.candela, data.candela);

  // A part, with its header of C angles and its gamma angles; a decimal
  // comma for the clipboard where the user writes one, whatever the locale.
  EXPECT_EQ(WholeRectangleText(data, 1, 2, 1, 2, false), "gamma\t90\t180\n30\t300.5\t200.75\n60\t20\t30\n");
  const std::string part = WholeRectangleText(data, 0, 0, 0, 1, true);
  EXPECT_EQ(part, "gamma\t0\n0\t500\n30\t400,25\n");
  // Pasted elsewhere, its values land from the cell on: plane C0 to C180.
  ExpectOnlyChanged(Applied(WholePasteFromText(data, 2, 0, part, true), data), data,
                    [](std::size_t h, std::size_t v) -> std::optional<double> {
                      if (h != 2 || v > 1) return std::nullopt;
                      return v == 0 ? 500.0 : 400.25;
                    });
  // A part whose C angles form no set of their own pastes as a block too.
  ExpectOnlyChanged(Applied(WholePasteFromText(data, 0, 0, WholeRectangleText(data, 1, 2, 0, 3, false), false), data),
                    data, [&](std::size_t h, std::size_t v) -> std::optional<double> {
                      if (h > 1) return std::nullopt;
                      return data.At(h + 1, v);
                    });
  // Clipped to the data; nothing of a rectangle without a cell.
  EXPECT_EQ(WholeRectangleText(data, 2, 9, 3, 9, false), "gamma\t180\n90\t2\n");
  EXPECT_EQ(WholeRectangleText(data, 3, 4, 0, 0, false), "");
}

}  // namespace
