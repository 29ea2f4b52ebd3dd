// --convert with the transforms, run as a process with no display: the file
// written is read back by the strict readers and compared with the
// transforms computed here, and the values that cannot be taken are usage
// errors that leave the output as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/EulumdatPhotometry.h"
#include "formats/FileReading.h"
#include "formats/Lm63Photometry.h"
#include "photometric/FileFigures.h"
#include "photometric/Transforms.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

const std::string kData = PROJECT1_TEST_DATA;

void ExpectSameData(const PhotometricData& actual, const PhotometricData& expected, const std::string& what) {
  EXPECT_EQ(actual.horizontal, expected.horizontal) << what;
  EXPECT_EQ(actual.vertical, expected.vertical) << what;
  ASSERT_EQ(actual.candela.size(), expected.candela.size()) << what;
  for (std::size_t i = 0; i < expected.candela.size(); ++i) {
    EXPECT_NEAR(actual.candela[i], expected.candela[i], 1e-12 * expected.candela[i]) << what << " value " << i;
  }
}

TEST(TransformOptions, ARotatedFileReadsBackStrictlyWithEveryPlaneTurned) {
  TempFolder dir;
  // Five planes of a quadrant, 22.5 degrees apart, every value its own.
  const std::string planes = kData + "/lm63-2002-planes.ies";
  const PhotometricData source = ReadFileNamed(planes).WholeOrThrow();

  // A turn by the grid's step: the full circle, each plane the values of
  // the one 22.5 degrees behind it.
  const ProcessRun step = RunProgram({"--convert", planes, dir / "step.ies", "--rotate", "22.5"});
  ASSERT_EQ(step.status, 0) << step.err;
  EXPECT_EQ(step.err, "");
  const PhotometricData turned = ReadLm63Photometry(ReadWholeFile(dir / "step.ies"));
  ExpectSameData(turned, Rotate(source, 22.5), "by 22.5");
  ASSERT_EQ(turned.horizontal.size(), 17u);
  for (std::size_t v = 0; v < source.vertical.size(); ++v) {
    EXPECT_EQ(turned.At(1, v), source.At(0, v)) << v;  // C22.5 has C0's values
    EXPECT_EQ(turned.At(0, v), source.At(1, v)) << v;  // C0 has C337.5's, the mirror image of C22.5
  }
  EXPECT_EQ(turned.Keyword("LUMINAIRE"), source.Keyword("LUMINAIRE"));

  // A quarter turn keeps the quadrant, its planes reversed; as EULUMDAT.
  const ProcessRun quarter = RunProgram({"--convert", planes, dir / "quarter.ldt", "--rotate=-90"});
  ASSERT_EQ(quarter.status, 0) << quarter.err;
  const PhotometricData ldt = ReadEulumdatPhotometry(ReadWholeFile(dir / "quarter.ldt"));
  EXPECT_EQ(ldt.horizontal, source.horizontal);
  for (std::size_t h = 0; h < 5; ++h)
    for (std::size_t v = 0; v < source.vertical.size(); ++v)
      EXPECT_NEAR(ldt.At(h, v), source.At(4 - h, v), 1e-9 * source.At(4 - h, v)) << h << " " << v;
}

TEST(TransformOptions, TheTransformsGoInTheirOrderWhateverTheOrderGiven) {
  TempFolder dir;
  const std::string circle = kData + "/lm63-full-circle-345.ies";
  const PhotometricData source = ReadFileNamed(circle).WholeOrThrow();
  PhotometricData expected = Symmetrise(source, SymmetryKind::Bilateral);
  expected = Mirror(expected, MirrorAxis::C90C270);
  expected = Rotate(expected, 7.5);
  expected = Tilt(expected, 12.5);
  expected = Resample(expected, 5, 2.5);
  const ProcessRun run = RunProgram({"--convert", circle, dir / "all.ies", "--resample", "5,2.5", "--tilt", "12.5",
                                     "--rotate", "7.5", "--mirror", "c90-c270", "--symmetrise", "bilateral"});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectSameData(ReadLm63Photometry(ReadWholeFile(dir / "all.ies")), expected, "all five");

  // The scaling comes after them: the tilted file's own flux is the one asked.
  const ProcessRun scaled = RunProgram({"--convert", circle, dir / "scaled.ies", "--scale-flux", "2000", "--tilt", "40"});
  ASSERT_EQ(scaled.status, 0) << scaled.err;
  const PhotometricData tilted = Tilt(source, 40);
  const double factor = 2000 / ComputeFileFigures(tilted).fluxLm;
  const PhotometricData back = ReadLm63Photometry(ReadWholeFile(dir / "scaled.ies"));
  ASSERT_EQ(back.candela.size(), tilted.candela.size());
  for (std::size_t i = 0; i < back.candela.size(); ++i) {
    EXPECT_NEAR(back.candela[i], tilted.candela[i] * factor, 1e-9 * back.candela[i]) << i;
  }
}

TEST(TransformOptions, ValuesThatCannotBeTakenAreUsageErrors) {
  TempFolder dir;
  const std::string planes = kData + "/lm63-2002-planes.ies";
  const std::string table = dir.Write("curve.csv", "0,100\n90,0\n");
  const std::string kept = dir.Write("kept.ies", "the user's file");
  struct Misuse {
    std::vector<std::string> arguments;
    const char* said;  // in the message
  };
  const std::vector<Misuse> misuses = {
      {{"--convert", planes, kept, "--rotate", "east"}, "--rotate takes an angle"},
      {{"--convert", planes, kept, "--rotate", "1,5"}, "--rotate takes an angle"},
      {{"--convert", planes, kept, "--tilt", "inf"}, "--tilt takes an angle"},
      {{"--convert", planes, kept, "--mirror", "c0"}, "--mirror takes c0-c180 or c90-c270"},
      {{"--convert", planes, kept, "--symmetrise", "radial"}, "--symmetrise takes rotational, bilateral or quadrant"},
      {{"--convert", planes, kept, "--resample", "5"}, "--resample takes CSTEP,GSTEP"},
      {{"--convert", planes, kept, "--resample", "5,0"}, "--resample takes CSTEP,GSTEP"},
      {{"--convert", planes, kept, "--resample", "7,5"}, "--resample: the C step 7 does not divide 90 degrees"},
      {{"--convert", planes, kept, "--resample", "5,0.001"}, "--resample: the gamma step 0.001 makes 90000 steps"},
      {{"--convert", table, kept, "--rotate", "5"}, "--rotate changes the whole data"},
      {{"--convert", planes, dir / "curve.tsv", "--mirror", "c0-c180"}, "--mirror changes the whole data"},
      {{"--convert", planes, kept, "--to", "ies", "--tilt", "5"}, "--tilt changes the whole data"},
      {{"--info", planes, "--rotate", "5"}, "--rotate goes only with --convert"},
  };
  for (const Misuse& misuse : misuses) {
    const ProcessRun run = RunProgram(misuse.arguments);
    EXPECT_EQ(run.status, 2) << misuse.said << "\n" << run.err;
    EXPECT_NE(run.err.find(misuse.said), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");
  EXPECT_FALSE(std::filesystem::exists(dir / "curve.tsv"));

  // Data that no transform takes: the file's fault, status 1.
  const std::string negative = dir.Write(
      "negative.ies", "IESNA:LM-63-2002\n[TEST] t\n[TESTLAB] l\n[ISSUEDATE] 2024\n[MANUFAC] m\nTILT=NONE\n"
                      "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n100 -5 0\n");
  const ProcessRun bad = RunProgram({"--convert", negative, kept, "--rotate", "5"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("-5 cd at C0 gamma 45 is not a finite intensity"), std::string::npos) << bad.err;
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");
}

}  // namespace
