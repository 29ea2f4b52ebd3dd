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

#include "ies/IesWriter.h"
#include "model/Photometry.h"
#include "model/PhotometryText.h"
#include "support/TempFolder.h"

namespace {

struct ProcessRun {
  int status = -1;
  std::string out, err;
};

// The program with `arguments`, without DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM.
ProcessRun RunWithoutDisplay(const QString& program, const std::vector<std::string>& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, list);
  ProcessRun run;
  if (!process.waitForFinished(60000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

ProcessRun RunProgram(const std::vector<std::string>& arguments) {
  const char* program = std::getenv("PROJECT1_EXE");
  if (program == nullptr) throw std::runtime_error("PROJECT1_EXE is not set");
  return RunWithoutDisplay(QString::fromLocal8Bit(program), arguments);
}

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
        SignificantText(figures.fluxLm) + " lm, peak " + SignificantText(figures.peakCd) + " cd at 0\u00B0",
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

}  // namespace
