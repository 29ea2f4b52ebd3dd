// --report run as the real program with no display: the PDF and SVG it
// writes, read back, and its exit statuses.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/IesWriter.h"
#include "model/Photometry.h"
#include "model/PhotometryText.h"
#include "model/SheetNumbers.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

TEST(ReportCommand, WritesPdfAndSvgWithTheFiguresAndKeepsTheOutputOnFailure) {
  TempFolder dir;
  Curve shaped{};
  for (int k = 0; k < kCurveSamples; ++k) shaped[static_cast<std::size_t>(k)] = 8.0 - 0.1 * k;
  const std::string in = dir.Write("in.ies", FormatIesFile(shaped));
  const PhotometricFigures figures = ComputePhotometry(shaped);

  const ProcessRun pdf = RunProgram({"--report", in, dir / "sheet.pdf", "--luminaire", "Spot 12", "--manufacturer",
                              "Lumen & Co", "--lamp", "LED 3000 K", "--watts", "7.5"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(pdf.out + pdf.err, "");
  const std::string pdftotext = PROJECT1_PDFTOTEXT;
  ASSERT_EQ(pdftotext.find("NOTFOUND"), std::string::npos) << "pdftotext not found: install poppler-utils";
  const ProcessRun text = RunWithoutDisplay(QString::fromStdString(pdftotext), {dir / "sheet.pdf", "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const std::string& expected :
       {std::string("Spot 12"), std::string("Lumen & Co"), std::string("LED 3000 K"), std::string("7.5 W"),
        "Flux " + SheetQuantity(figures.fluxLm, "lm"), "Peak " + SheetQuantity(figures.peakCd, "cd"),
        "beam " + ConeAngleText(figures.beamAngleDeg) + ", field " + ConeAngleText(figures.fieldAngleDeg)}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << "missing " << expected << " in\n" << text.out;
  }

  const ProcessRun svg = RunProgram({"--report", in, dir / "sheet.SVG"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  QXmlStreamReader reader(QByteArray::fromStdString(ReadWholeFile(dir / "sheet.SVG")));
  int polylines = 0;
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("polyline")) ++polylines;
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_GE(polylines, 2);  // the polar curve and the chart's

  // Failures: the output stays as it was.
  const std::string kept = dir.Write("kept.pdf", "the user's file");
  const ProcessRun missing = RunProgram({"--report", dir / "missing.ies", kept});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, dir / "missing.ies" + ": File not found.\n");
  const ProcessRun badEnding = RunProgram({"--report", in, dir / "sheet.png"});
  EXPECT_EQ(badEnding.status, 2);
  EXPECT_NE(badEnding.err.find(".pdf or .svg"), std::string::npos) << badEnding.err;
  EXPECT_EQ(RunProgram({"--report", in, kept, "--watts", "-1"}).status, 2);
  EXPECT_EQ(RunProgram({"--report", in, kept, "--json"}).status, 2);
  EXPECT_EQ(RunProgram({"--report", in}).status, 2);
  const ProcessRun noFolder = RunProgram({"--report", in, dir / "no/such/folder.pdf"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.err.find(dir / "no/such/folder.pdf" + ": "), std::string::npos) << noFolder.err;
  EXPECT_EQ(ReadWholeFile(kept), "the user's file");
  EXPECT_FALSE(std::filesystem::exists(dir / "sheet.png"));
}

// A measured file is reported from its own data: its name, maker and whole
// flux (5300 lm as its name says, 72 lm of it upward), not the curve that
// Load draws (0..90 degrees only).
TEST(ReportCommand, AMeasuredFileIsReportedWholeWithItsFieldsAndTheUnitsAsked) {
  TempFolder dir;
  const std::string in = std::string(PROJECT1_TEST_DATA) + "/measured-highbay.ies";
  const ProcessRun pdf = RunProgram({"--report", in, dir / "highbay.pdf", "--units", "cdklm", "--height", "4"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  const ProcessRun text = RunWithoutDisplay(QString::fromStdString(PROJECT1_PDFTOTEXT), {dir / "highbay.pdf", "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* expected : {"HIGHBAY OVNI 60W 5300LM 5000K 120\u00B0", "Interlight", "7006-AB-C", "278/2019",
                               "Interlight Iluminacao", "04/04/2019", "Flux 5 300 lm", "upward 72.2 lm",
                               "the data of measured-highbay.ies", "Polar diagram (cd/klm)",
                               "h = 4 m", "absolute photometry"}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << "missing " << expected << " in\n" << text.out;
  }
  EXPECT_EQ(text.out.find("not measured"), std::string::npos) << text.out;

  const ProcessRun svg = RunProgram({"--report", in, dir / "highbay.svg"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  QXmlStreamReader reader(QByteArray::fromStdString(ReadWholeFile(dir / "highbay.svg")));
  std::string texts;
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("text")) {
      texts += reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString() + "\n";
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  for (const char* expected : {"Interlight", "Flux 5 300 lm", "Polar diagram (cd)"}) {
    EXPECT_NE(texts.find(expected), std::string::npos) << expected << "\n" << texts;
  }

  const ProcessRun badUnits = RunProgram({"--report", in, dir / "x.pdf", "--units", "lux"});
  EXPECT_EQ(badUnits.status, 2);
  EXPECT_NE(badUnits.err.find("--units"), std::string::npos) << badUnits.err;
  EXPECT_EQ(RunProgram({"--report", in, dir / "x.pdf", "--height", "0"}).status, 2);
  EXPECT_EQ(RunProgram({"--report", in, dir / "x.pdf", "--height", "2,5"}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
}

}  // namespace
