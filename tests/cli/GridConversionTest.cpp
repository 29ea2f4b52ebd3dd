// A grid table of every plane converted by the program run as a process:
// the standard formats carry every plane and value, a table written holds
// the curve of the planes, a refused grid leaves the output as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/FileReading.h"
#include "formats/GridTable.h"
#include "photometric/PhotometricData.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

// A half C0..C180 at uneven gamma steps over 0..180, as a spreadsheet
// writes it.
constexpr const char* kGrid =
    "gamma,0,45,90,135,180\r\n"
    "0,1000,1000,1000,1000,1000\r\n"
    "30,850.5,800,760.25,700,650\r\n"
    "60,400,380,300,250.125,200\r\n"
    "90,50,40,30,20,10\r\n"
    "120,5,4,3,2,1.5\r\n"
    "180,0,0,0,0,0\r\n";

void ExpectSameCurve(const Curve& actual, const Curve& expected, const std::string& what) {
  for (int k = 0; k < kCurveSamples; ++k) EXPECT_EQ(actual[k], expected[k]) << what << ", degree " << k;
}

TEST(GridConversion, AGridTableWritesEveryPlaneAndReadsBack) {
  TempFolder dir;
  const std::string grid = dir.Write("grid.csv", kGrid);
  const PhotometricData source = ParseGridTable(kGrid, ',', false);
  const FileReading read = ReadFileNamed(grid);
  ASSERT_TRUE(read.curve);

  // LM-63: every plane, angle and value as the grid gives them, and the
  // keywords a drawn curve's export writes.
  const ProcessRun toIes = RunProgram({"--convert", grid, dir / "out.ies"});
  ASSERT_EQ(toIes.status, 0) << toIes.err;
  EXPECT_EQ(toIes.err, "");
  const FileReading ies = ReadFileNamed(dir / "out.ies");
  const PhotometricData& back = ies.WholeOrThrow();
  EXPECT_EQ(back.horizontal, source.horizontal);
  EXPECT_EQ(back.vertical, source.vertical);
  EXPECT_EQ(back.candela, source.candela);
  EXPECT_FALSE(back.Keyword("TEST").empty());
  ExpectSameCurve(ies.CurveOrThrow(), *read.curve, "out.ies");

  // EULUMDAT: the same values, through its cd/klm.
  const ProcessRun toLdt = RunProgram({"--convert", grid, dir / "out.ldt"});
  ASSERT_EQ(toLdt.status, 0) << toLdt.err;
  const PhotometricData ldt = ReadFileNamed(dir / "out.ldt").WholeOrThrow();
  EXPECT_EQ(ldt.horizontal, source.horizontal);
  EXPECT_EQ(ldt.vertical, source.vertical);
  ASSERT_EQ(ldt.candela.size(), source.candela.size());
  for (std::size_t i = 0; i < source.candela.size(); ++i) {
    EXPECT_NEAR(ldt.candela[i], source.candela[i], 1e-12 * source.candela[i]) << i;
  }

  // A table written from a grid holds the curve of its planes.
  const ProcessRun toTable = RunProgram({"--convert", grid, dir / "curve.tsv"});
  ASSERT_EQ(toTable.status, 0) << toTable.err;
  EXPECT_EQ(ReadWholeFile(dir / "curve.tsv").substr(0, 14), "angle\tcandela\n");
  ExpectSameCurve(ReadFileNamed(dir / "curve.tsv").CurveOrThrow(), *read.curve, "curve.tsv");

  // A refused grid: its line and column, and the output kept.
  const std::string kept = dir.Write("kept.ies", "the user's file");
  const std::string bad = dir.Write("bad.csv", "gamma,0,90\n0,1,2\n90,1,-2\n");
  const ProcessRun refused = RunProgram({"--convert", bad, kept});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, bad + ": Line 3: column 3 (C 90): the candela value \"-2\" must not be negative.\n");
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");
}

}  // namespace
