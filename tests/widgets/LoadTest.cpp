// The "Load" button: the open dialog, the new curve repainted at once, and
// refusals that leave the curve and the window as they were.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "ies/IesReader.h"
#include "model/LightModel.h"
#include "shell/Unit1.h"
#include "support/TempFolder.h"

namespace {

constexpr QRgb kGreen = 0xFF00FF00u;

// Answers the modal windows that a click opens: the open dialog with a name
// (or a cancel when the name is empty), and any message box, whose text it
// keeps.
class ModalAnswers {
 public:
  explicit ModalAnswers(std::string fileName) : fileName_(std::move(fileName)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

  int dialogs = 0;
  QStringList boxTexts;

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      ++dialogs;
      if (fileName_.empty()) {
        dialog->reject();
      } else {
        dialog->selectFile(QString::fromStdString(fileName_));
        static_cast<QDialog*>(dialog)->accept();  // public in QDialog, runs the dialog's own
      }
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxTexts << box->text();
      box->accept();
    }
  }

  std::string fileName_;
  QTimer timer_;
};

class LoadTest : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // A curve and view parameters of their own on screen before each load.
    ViewParams = {4, -8, 15};
    for (int i = 0; i < kCurveSamples; ++i) IntensityCurve[i] = 1.0 + i / 30.0;
    form->Repaint();
  }
  void TearDown() override { form.reset(); }

  // Clicks "Load" and answers the dialog with `fileName`.
  std::unique_ptr<ModalAnswers> ClickLoad(const std::string& fileName) {
    auto answers = std::make_unique<ModalAnswers>(fileName);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QTest::qWait(20);
    return answers;
  }

  // A mark that only a repaint removes.
  void Mark() {
    TCanvas& canvas = form->Canvas();
    canvas.Pen.Color = 0x00FF00;
    canvas.MoveTo(203, 103);
    canvas.LineTo(208, 103);
  }
  bool Marked() const { return form->Framebuffer().pixel(205, 103) == kGreen; }

  TempFolder dir;
  std::unique_ptr<TForm1> form;
};

TEST_F(LoadTest, ALoadedCurveReplacesTheOldOneAndIsRepaintedAtOnce) {
  const std::string bytes =
      "IESNA:\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 45 90\r\n0\r\n5000 300 2\r\n";
  const Curve expected = ParseIesCurve(bytes);
  Mark();
  const auto answers = ClickLoad(dir.Write("shape.ies", bytes));
  EXPECT_EQ(answers->dialogs, 1);
  EXPECT_TRUE(answers->boxTexts.isEmpty()) << answers->boxTexts.join("; ").toStdString();
  EXPECT_EQ(IntensityCurve, expected);
  EXPECT_EQ(ViewParams, (ViewParamArray{4, -8, 15}));
  EXPECT_FALSE(Marked());
  const QImage shown = form->Framebuffer().copy();
  form->Repaint();
  EXPECT_EQ(shown, form->Framebuffer());
}

TEST_F(LoadTest, ARefusedLoadShowsItsMessageAndChangesNothing) {
  const std::string header = "IESNA:\r\nTILT=NONE\r\n1 1000 1 1 1 1 2 0 0 0\r\n1 1 20\r\n";
  std::string manyAngles = header;
  for (int k = 1; k <= 1000; ++k) manyAngles += std::to_string(k) + " ";
  const std::pair<std::string, std::string> cases[] = {
      {dir.Write("comma.ies", header + "0 0 250,5\r\n"), "Invalid numeric input."},
      {dir.Write("notilt.ies", "IESNA:\r\n1 2 3\r\n"), "Not an IES file: no TILT= line."},
      {dir.Write("many.ies", manyAngles), "More than 999 vertical angles."},
      {dir / "missing.ies", "File not found."},
  };
  const Curve before = IntensityCurve;
  for (const auto& [path, message] : cases) {
    Mark();
    const QImage shown = form->Framebuffer().copy();
    const auto answers = ClickLoad(path);
    ASSERT_EQ(answers->boxTexts.size(), 1) << path;
    EXPECT_EQ(answers->boxTexts.front().toStdString(), message);
    EXPECT_EQ(IntensityCurve, before) << path;
    EXPECT_EQ(form->Framebuffer(), shown) << path;
    EXPECT_TRUE(Marked()) << path;
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(LoadTest, CancellingTheDialogChangesAndRepaintsNothing) {
  const Curve before = IntensityCurve;
  Mark();
  const QImage shown = form->Framebuffer().copy();
  const auto answers = ClickLoad("");
  EXPECT_EQ(answers->dialogs, 1);
  EXPECT_TRUE(answers->boxTexts.isEmpty());
  EXPECT_EQ(IntensityCurve, before);
  EXPECT_EQ(form->Framebuffer(), shown);
  EXPECT_TRUE(Marked());
}

}  // namespace
