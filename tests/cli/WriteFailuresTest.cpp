// Failures that the command line must not report as success: a scale that
// would write zeros or infinities, and a report whose SVG would not parse.
// The real program, run as a process with no display.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

const std::string kData = PROJECT1_TEST_DATA;

TEST(CommandLineScaling, AScaleWhoseResultIsNoNormalNumberIsRefused) {
  TempFolder dir;
  const std::string kept = dir.Write("kept.ies", "the user's file");
  // The planes file's values run from 100 to 1400 cd, its flux 3.22E+3 lm;
  // the drawn curve (flat-curve.ies) is 1 cd everywhere.
  const std::string planes = kData + "/lm63-2002-planes.ies";
  const std::string flat = kData + "/flat-curve.ies";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // a part of standard error
  };
  const std::string usage = "takes a positive number with \".\" as the decimal point, from 2.2250738585072014e-308";
  const Case cases[] = {
      // Not a normal number: a usage error, whatever the file.
      {{"--convert", planes, kept, "--scale-peak", "1e-320"}, 2, "--scale-peak " + usage},
      {{"--convert", planes, kept, "--scale-flux", "1e-320"}, 2, "--scale-flux " + usage},
      {{"--convert", planes, kept, "--scale-flux", "4.9e-324"}, 2, "--scale-flux " + usage},
      {{"--convert", flat, kept, "--to", "ies", "--scale-peak", "2e-308"}, 2, "--scale-peak " + usage},
      {{"--convert", planes, kept, "--scale-peak", "1e309"}, 2, "--scale-peak " + usage},
      // Normal, but the file's values would leave the normal numbers.
      // 100 cd of a 1400 cd peak scaled to 1e-307 cd is 7e-309 cd.
      {{"--convert", planes, kept, "--scale-peak", "1e-307"}, 1,
       planes + ": The scaled intensities are too small for a number: the file cannot be scaled so.\n"},
      // 100 cd of 3.22E+3 lm scaled to 5e-307 lm is 1.6e-308 cd.
      {{"--convert", planes, kept, "--to", "ldt", "--scale-flux", "5e-307"}, 1,
       planes + ": The scaled intensities are too small for a number: the file cannot be scaled so.\n"},
      // 1 cd of 2 pi lm scaled to 1e-307 lm is 1.6e-308 cd.
      {{"--convert", flat, kept, "--to", "ies", "--scale-flux", "1e-307"}, 1,
       flat + ": The scaled intensities are out of a number's range: the curve cannot be scaled to that flux.\n"},
      {{"--convert", flat, dir / "kept.tsv", "--scale-flux", "1e-307"}, 1,
       flat + ": The scaled intensities are out of a number's range: the curve cannot be scaled to that flux.\n"},
  };
  dir.Write("kept.tsv", "the user's table");
  for (const Case& c : cases) {
    const ProcessRun run = RunProgram(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[4] << " " << c.arguments.back() << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");
  EXPECT_EQ(ReadWholeFile(dir / "kept.tsv"), "the user's table");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"kept.ies", "kept.tsv"}));

  // The smallest normal peaks that keep every value normal still scale.
  EXPECT_EQ(RunProgram({"--convert", planes, dir / "small.ies", "--scale-peak", "1e-300"}).status, 0);
  EXPECT_EQ(RunProgram({"--convert", flat, dir / "small-curve.ies", "--to", "ies", "--scale-peak", "3e-308"}).status, 0);
}

TEST(CommandLineReport, TheSvgOfAnAwkwardNameParses) {
  TempFolder dir;
  const std::string flat = kData + "/flat-curve.ies";
  const std::pair<std::string, std::string> names[] = {
      {"A & B", "A & B"},
      {"<title>\"x\" & 'y'</title>", "<title>\"x\" & 'y'</title>"},
      {"Leuchte \xC3\xBC \xE2\x82\xAC", "Leuchte \xC3\xBC \xE2\x82\xAC"},
      {"bell\x07 and \xEF\xBF\xBE", "bell  and \xEF\xBF\xBD"},
  };
  for (const auto& [given, shown] : names) {
    const std::string out = dir / "sheet.svg";
    const ProcessRun run = RunProgram({"--report", flat, out, "--luminaire", given, "--manufacturer", given});
    ASSERT_EQ(run.status, 0) << given << ": " << run.err;
    QXmlStreamReader reader(QByteArray::fromStdString(ReadWholeFile(out)));
    std::string title;
    while (!reader.atEnd()) {
      if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("title")) {
        title = reader.readElementText().toStdString();
      }
    }
    EXPECT_FALSE(reader.hasError()) << given << ": " << reader.errorString().toStdString() << " at line "
                                    << reader.lineNumber();
    EXPECT_EQ(title, "Photometric report: " + shown);
    // A second, independent parser (expat, through Python's xml.etree)
    // where Python is there.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!python.isEmpty()) {
      QProcess expat;
      expat.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import sys, xml.etree.ElementTree as E; "
                                          "print(E.parse(sys.argv[1]).getroot().find('{http://www.w3.org/2000/svg}title').text)"),
                           QString::fromStdString(out)});
      ASSERT_TRUE(expat.waitForFinished(60000));
      EXPECT_EQ(expat.exitCode(), 0) << given << ": " << expat.readAllStandardError().toStdString();
      EXPECT_EQ(QString::fromUtf8(expat.readAllStandardOutput()).trimmed().toStdString(), "Photometric report: " + shown);
    }
  }
}

}  // namespace
