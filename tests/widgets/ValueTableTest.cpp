// The "Values" window: typing, pasting and copying values, each change one
// undo step with the chart following; the rows following a drag; the
// table import and the scalings of the context menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <string>

#include "formats/Resample.h"
#include "formats/TableFile.h"
#include "model/LightModel.h"
#include "model/Photometry.h"
#include "model/WindowLayout.h"
#include "render/Chart.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/ValueTable.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"

namespace {

class ValueTableTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    table = form->Commands->Table();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    MainWindowTest::TearDown();
  }

  // Types `text` into the candela cell of row `k` and commits it with Enter.
  void Type(int k, const QString& text) {
    QTableWidgetItem* item = table->Grid->item(k, 1);
    table->Grid->setCurrentItem(item);
    table->Grid->editItem(item);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor open";
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the editor's text from the event loop.
    QCoreApplication::processEvents();
  }

  QString Cell(int k) const { return table->Grid->item(k, 1)->text(); }

  // The rows as the curve has them now.
  bool RowsFollowTheCurve() const {
    for (int k = 0; k < kCurveSamples; ++k) {
      if (Cell(k) != TValueTable::CandelaCellText(std::exp(IntensityCurve[static_cast<std::size_t>(k)]))) return false;
    }
    return true;
  }

  // The chart's pixels against the chart of the shared model drawn afresh.
  int ChartDifferences() const {
    TestSurface expected(kClientWidth, kClientHeight, ResolveColor(clBtnFace));
    DrawChartOn(expected.Canvas(), IntensityCurve, clRed);
    int differences = 0;
    for (int y = 0; y < 380; ++y)
      for (int x = 0; x < 380; ++x) differences += (Pixel(x, y) & 0xFFFFFFu) != expected.At(x, y);
    return differences;
  }

  void Paste(const QString& text, int fromRow) {
    QApplication::clipboard()->setText(text);
    table->Grid->setCurrentCell(fromRow, 1);
    QTest::keyClick(table->Grid, Qt::Key_V, Qt::ControlModifier);
  }

  void ExpectOneUndoStepBackTo(const Curve& before) {
    const Curve after = IntensityCurve;
    ASSERT_TRUE(form->Controller().Undo());
    EXPECT_EQ(IntensityCurve, before);
    EXPECT_EQ(ChartDifferences(), 0);
    ASSERT_TRUE(form->Controller().Redo());
    EXPECT_EQ(IntensityCurve, after);
    ASSERT_TRUE(form->Controller().Undo());
    EXPECT_FALSE(form->Controller().CanUndo()) << "more than one step";
  }

  TValueTable* table = nullptr;
};

TEST_F(ValueTableTest, ShowsTheNinetyOneSamplesBesideTheWindow) {
  EXPECT_EQ(table->windowTitle(), QStringLiteral("Values"));
  EXPECT_TRUE(table->isWindow());
  ASSERT_EQ(table->Grid->rowCount(), kCurveSamples);
  EXPECT_EQ(table->Grid->item(90, 0)->text(), QStringLiteral("90"));
  EXPECT_FALSE(table->Grid->item(5, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(table->Grid->item(5, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(Cell(0), QStringLiteral("1"));
  // The main window, centred on the headless 800-pixel screen, leaves room
  // for the table on neither side: it goes as far right as the screen
  // holds it, level with the main window's top.
  ASSERT_EQ(form->screen()->availableGeometry().width(), 800);
  EXPECT_EQ(table->frameGeometry().right(), 799);
  EXPECT_EQ(table->y(), form->frameGeometry().top());
  EXPECT_EQ(form->size(), QSize(kClientWidth, kClientHeight)) << "the main window stays as it is";
}

TEST_F(ValueTableTest, TheMainWindowsKeysWorkInTheTable) {
  Type(7, QStringLiteral("50"));
  ASSERT_EQ(IntensityCurve[7], std::log(50.0));
  table->activateWindow();
  table->Grid->setFocus();
  QTest::keyClick(table->Grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(IntensityCurve[7], 0.0) << "Ctrl+Z in the table undoes";
  QTest::keyClick(table->Grid, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(IntensityCurve[7], std::log(50.0)) << "Ctrl+Y redoes";
}

TEST_F(ValueTableTest, ATypedValueIsOneUndoStepAndTheChartFollows) {
  const Curve before = IntensityCurve;
  for (const QString& typed : {QStringLiteral("1500"), QStringLiteral("1.5e3"), QStringLiteral(" 1500.0 ")}) {
    Type(18, typed);
    EXPECT_EQ(IntensityCurve[18], std::log(1500.0)) << typed.toStdString();
    EXPECT_EQ(IntensityCurve[17], 0.0);
    EXPECT_EQ(ChartDifferences(), 0);
    EXPECT_EQ(Cell(18), QStringLiteral("1500"));
    EXPECT_EQ(table->Message->text(), QString());
    ExpectOneUndoStepBackTo(before);
    QTest::qWait(3 * kRefreshMs);
    EXPECT_TRUE(RowsFollowTheCurve()) << "after the undo";
  }
}

TEST_F(ValueTableTest, ADecimalCommaIsTakenWhereTheLocaleWritesOne) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Type(3, QStringLiteral("1,5"));
  EXPECT_EQ(IntensityCurve[3], std::log(1.5));
  EXPECT_EQ(Cell(3), QStringLiteral("1,5"));
  Type(4, QStringLiteral("2.5e1"));
  EXPECT_EQ(IntensityCurve[4], std::log(25.0));
}

TEST_F(ValueTableTest, ValuesThatAreNoPositiveNumberAreRefusedAndNothingChanges) {
  Type(10, QStringLiteral("200"));
  const Curve before = IntensityCurve;
  for (const char* bad : {"abc", "-5", "0", "1e999", "inf", "", "1,5"}) {
    Type(10, QString::fromUtf8(bad));
    EXPECT_EQ(IntensityCurve, before) << bad;
    EXPECT_EQ(Cell(10), QStringLiteral("200")) << bad;
    EXPECT_TRUE(table->Message->text().startsWith(QStringLiteral("The intensity must be a positive number of candela")))
        << bad << ": " << table->Message->text().toStdString();
  }
  ASSERT_TRUE(form->Controller().Undo());
  EXPECT_FALSE(form->Controller().CanUndo()) << "only the first value made a step";
}

TEST_F(ValueTableTest, APastedColumnFillsTheRowsFromTheCurrentOneOn) {
  const Curve before = IntensityCurve;
  Paste(QStringLiteral("100\r\n200\r\n\r\n300\r\n"), 40);
  EXPECT_EQ(IntensityCurve[39], 0.0);
  EXPECT_EQ(IntensityCurve[40], std::log(100.0));
  EXPECT_EQ(IntensityCurve[41], std::log(200.0));
  EXPECT_EQ(IntensityCurve[42], std::log(300.0));
  EXPECT_EQ(IntensityCurve[43], 0.0);
  EXPECT_TRUE(RowsFollowTheCurve());
  EXPECT_EQ(ChartDifferences(), 0);
  ExpectOneUndoStepBackTo(before);

  // Past the last row the rest is left out; a bad value refuses it all.
  Paste(QStringLiteral("7\n8\n9\n"), 89);
  EXPECT_EQ(IntensityCurve[89], std::log(7.0));
  EXPECT_EQ(IntensityCurve[90], std::log(8.0));
  const Curve kept = IntensityCurve;
  Paste(QStringLiteral("5\n-1\n"), 0);
  EXPECT_EQ(IntensityCurve, kept);
  EXPECT_EQ(table->Message->text(), QStringLiteral("Line 2: the intensity must be a positive number of candela."));
}

TEST_F(ValueTableTest, PastedRowsOfAngleAndCandelaReplaceTheCurve) {
  const Curve before = IntensityCurve;
  Paste(QStringLiteral("Angle\tCandela\n0\t1000\n45\t100\n90\t10\n"), 60);
  EXPECT_EQ(IntensityCurve, ParseCurveTable("0 1000\n45 100\n90 10\n"));
  EXPECT_EQ(ChartDifferences(), 0);
  EXPECT_TRUE(RowsFollowTheCurve());
  ExpectOneUndoStepBackTo(before);

  Paste(QStringLiteral("0;5\n0;6\n"), 0);
  EXPECT_EQ(IntensityCurve, before);
  EXPECT_EQ(table->Message->text(), QStringLiteral("Line 2: the angles must increase."));
}

TEST_F(ValueTableTest, CopiedRowsPasteBackExactly) {
  // Away from 1 cd, where every logarithm has a double candela value.
  Paste(QStringLiteral("0\t1500\n30\t12.25\n90\t3\n"), 0);
  const Curve drawn = IntensityCurve;
  table->Grid->clearSelection();
  table->Grid->selectRow(3);
  table->Grid->setRangeSelected(QTableWidgetSelectionRange(3, 0, 4, 1), true);
  QTest::keyClick(table->Grid, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied, QStringLiteral("3\t") + QString::fromStdString(CandelaText(drawn[3])) + QStringLiteral("\n4\t") +
                        QString::fromStdString(CandelaText(drawn[4])) + QStringLiteral("\n"));

  table->Grid->selectAll();
  QTest::keyClick(table->Grid, Qt::Key_C, Qt::ControlModifier);
  form->Controller().Reset();
  Paste(QApplication::clipboard()->text(), 0);
  EXPECT_EQ(IntensityCurve, drawn);
}

TEST_F(ValueTableTest, TheRowsFollowADragOnTheChart) {
  SendMouse(QEvent::MouseMove, Qt::LeftButton, {190, 200});
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, {190, 200});
  // The ticks by hand, so that the curve holds still between them.
  form->Timer1->stop();
  form->Timer1Timer();
  ASSERT_NE(IntensityCurve[45], 0.0);
  // Within the refresh interval the rows catch up, while the button is
  // still held.
  QTest::qWait(3 * kRefreshMs);
  EXPECT_TRUE(RowsFollowTheCurve()) << Cell(45).toStdString();
  SendMouse(QEvent::MouseMove, Qt::LeftButton, {230, 150});
  form->Timer1Timer();
  QTest::qWait(3 * kRefreshMs);
  EXPECT_TRUE(RowsFollowTheCurve());
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, {230, 150});
  QTest::qWait(3 * kRefreshMs);
  EXPECT_TRUE(RowsFollowTheCurve());
}

// Answers the next input dialog with `text`.
void AnswerInputDialog(const QString& text) {
  QTimer::singleShot(0, [text] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setTextValue(text);
    dialog->accept();
  });
}

TEST_F(ValueTableTest, ScalingToAFluxOrAPeakIsOneUndoStep) {
  const Curve before = IntensityCurve;
  AnswerInputDialog(QStringLiteral("1500"));
  form->EditorActions->Entry(kScaleFluxCaption)->trigger();
  EXPECT_NEAR(LuminousFlux(IntensityCurve), 1500, 1e-9);
  EXPECT_EQ(ChartDifferences(), 0);
  ExpectOneUndoStepBackTo(before);

  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  AnswerInputDialog(QStringLiteral("2,5"));
  form->EditorActions->Entry(kScalePeakCaption)->trigger();
  EXPECT_NEAR(ComputePhotometry(IntensityCurve).peakCd, 2.5, 1e-12);

  // A number that is no positive one is refused in the error box.
  const Curve kept = IntensityCurve;
  ModalDriver boxes;
  AnswerInputDialog(QStringLiteral("-3"));
  form->EditorActions->Entry(kScalePeakCaption)->trigger();
  QTest::qWait(50);
  EXPECT_EQ(IntensityCurve, kept);
  ASSERT_EQ(boxes.boxTexts.size(), 1u);
  EXPECT_EQ(boxes.boxTexts[0], "The peak must be a positive number of candela.");
}

TEST_F(ValueTableTest, ImportingATableIsOneUndoStep) {
  TempFolder dir;
  const std::string file = dir.Write("sheet.txt", "Angle;cd\n0;800\n90;8\n");
  const Curve before = IntensityCurve;
  ModalDriver files;
  files.name = file;
  form->EditorActions->Entry(kImportTableCaption)->trigger();
  EXPECT_EQ(files.dialogs, 1);
  EXPECT_EQ(IntensityCurve, ParseCurveTable("0 800\n90 8\n")) << "a table, though named .txt";
  EXPECT_EQ(ChartDifferences(), 0);
  ExpectOneUndoStepBackTo(before);

  files.name = dir.Write("bad.csv", "0;1\n95;2\n");
  form->EditorActions->Entry(kImportTableCaption)->trigger();
  EXPECT_EQ(IntensityCurve, before);
  ASSERT_EQ(files.boxTexts.size(), 1u);
  EXPECT_EQ(files.boxTexts[0], "Line 2: the angle must lie within 0..90 degrees.");
}

}  // namespace

namespace {

// Whether a cell editor of the grid is open.
bool EditorOpen(const QTableWidget& grid) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>()) {
    if (editor->isVisible()) return true;
  }
  return false;
}

// A paste of rows into an open cell editor goes to the rows, not into the
// one cell; a click on the selected row opens no editor.
TEST_F(ValueTableTest, RowsPasteIntoTheRowsWhateverCellIsBeingEdited) {
  const Curve before = IntensityCurve;
  QTableWidgetItem* item = table->Grid->item(40, 1);
  table->Grid->setCurrentItem(item);
  table->Grid->editItem(item);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "no editor open";
  QTest::keyClicks(editor, QStringLiteral("77"));
  QApplication::clipboard()->setText(QStringLiteral("100\n200\n"));
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(IntensityCurve[40], std::log(100.0));
  EXPECT_EQ(IntensityCurve[41], std::log(200.0));
  EXPECT_FALSE(EditorOpen(*table->Grid));
  EXPECT_TRUE(RowsFollowTheCurve());
  ExpectOneUndoStepBackTo(before);

  // One number pastes into the cell's text, as in any line of text.
  table->Grid->editItem(item);
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QApplication::clipboard()->setText(QStringLiteral("55"));
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), QStringLiteral("55"));
  QTest::keyClick(editor, Qt::Key_Escape);

  const QPoint cell = table->Grid->visualItemRect(table->Grid->item(10, 1)).center();
  for (int click = 0; click < 2; ++click) {
    QTest::mouseClick(table->Grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  }
  EXPECT_FALSE(EditorOpen(*table->Grid)) << "the selected row's click opened an editor";
}

// A column with a typo names its line and text; the message goes with the
// next change of the curve, a Load or an edit.
TEST_F(ValueTableTest, ATyposLineIsNamedAndTheMessageGoesWithTheNextChange) {
  const Curve before = IntensityCurve;
  Paste(QStringLiteral("100\n200\n12O\n400\n"), 0);
  EXPECT_EQ(IntensityCurve, before);
  EXPECT_EQ(table->Message->text(), QStringLiteral("Line 3: \"12O\" is not a number."));

  TempFolder dir;
  form->Controller().LoadFile(dir.Write("spot.csv", "0,1000\n90,10\n"));
  EXPECT_EQ(table->Message->text(), QString()) << "a Load";

  Paste(QStringLiteral("0;5\n0;6\n"), 0);
  ASSERT_NE(table->Message->text(), QString());
  Curve edited = IntensityCurve;
  edited[3] = 4.0;
  form->Controller().ReplaceCurve(edited);
  EXPECT_EQ(table->Message->text(), QString()) << "an edit";
}

// Above the grid: I(0°) and the peak against it, by hand: 100 cd at 0°,
// 200 cd at 30°.
TEST_F(ValueTableTest, TheHeaderShowsTheNadirAndThePeakAgainstIt) {
  Curve batwing{};
  for (int k = 0; k < kCurveSamples; ++k) batwing[k] = k <= 30 ? std::log(100.0 + 100.0 * k / 30.0) : 0.0;
  form->Controller().ReplaceCurve(batwing);
  QTest::qWait(kRefreshMs * 3);
  EXPECT_EQ(table->Figures->text(), QString::fromUtf8("I(0\u00B0) 100 cd, peak/nadir 2.00"));
}

}  // namespace
