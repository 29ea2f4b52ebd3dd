// File names whose bytes are not UTF-8 (from an older system, say) name
// their files through the dialogs and a drop: Qt shows them with
// replacement characters, and the tool finds the file that was meant.

#include <gtest/gtest.h>

#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <string>

#include "formats/IesWriter.h"
#include "model/LightModel.h"
#include "shell/EditorActions.h"
#include "shell/FileSystemNames.h"
#include "shell/Unit1.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

namespace {

Curve Sloped() {
  Curve curve{};
  for (int k = 0; k < kCurveSamples; ++k) curve[k] = 3.0 - 0.05 * k;
  return curve;
}

class ByteNamesTest : public MainWindowTest {
 protected:
  TempFolder dir;
  const std::string odd = dir / "bad\xff\xfe.ies";
};

TEST_F(ByteNamesTest, LoadAndSaveThroughTheDialogsReachTheFileThatIsThere) {
  WriteTestFile(odd, FormatIesFile(Sloped()));
  {
    ModalDriver driver;  // types the name as Qt shows it
    driver.name = odd;
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(driver.boxTexts.empty()) << driver.boxTexts.front();
  }
  for (int k = 0; k < kCurveSamples; ++k) ASSERT_NEAR(IntensityCurve[k], Sloped()[k], 1e-12) << k;

  IntensityCurve.fill(1.5);
  {
    ModalDriver driver;
    driver.name = odd;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(driver.boxTexts.empty()) << driver.boxTexts.front();
  }
  EXPECT_EQ(ReadWholeFile(odd), FormatIesFile(IntensityCurve));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"bad\xff\xfe.ies"});
}

TEST_F(ByteNamesTest, NamesFindTheirFilesPartByPart) {
  std::filesystem::create_directory(dir / "f\xe9");
  const std::string inside = dir / "f\xe9/\xff.ies";
  WriteTestFile(inside, "x");
  const QString shown = QFile::decodeName(QByteArray::fromStdString(inside));
  ASSERT_NE(QFile::encodeName(shown).toStdString(), inside);  // Qt's text lost the bytes
  EXPECT_EQ(FileSystemName(shown), inside);
  // A new name stays as Qt encodes it; a plain name as it is.
  EXPECT_EQ(FileSystemName(QFile::decodeName(QByteArray::fromStdString(dir / "new\xff.ies"))),
            dir / "new\xef\xbf\xbd.ies");
  EXPECT_EQ(FileSystemName(QString::fromStdString(dir / "caf\u00e9.ies")), dir / "caf\u00e9.ies");

  // A drop carries the bytes percent-encoded.
  QMimeData data;
  data.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(dir.Path()) + "/bad%FF%FE.ies")});
  EXPECT_EQ(TEditorActions::DroppedFileName(data), odd);
}

}  // namespace
