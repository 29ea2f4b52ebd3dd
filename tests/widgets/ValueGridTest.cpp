// The "Values" window over the whole distribution of a loaded file: a row
// for each gamma angle, a column for each C-plane, the plane in focus
// marked and chosen by its header; typed values, pastes and copies as one
// undo step each, changing only their cells.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "edit/EditorController.h"
#include "model/Curve.h"
#include "shell/MenuCommands.h"
#include "shell/ValueTable.h"
#include "support/FormFixture.h"

namespace {

// Five planes 0..90 in 22.5 degree steps, gamma 0..90 in steps of 5.
const std::string kPlanesFile = std::string(PROJECT1_TEST_DATA) + "/lm63-2002-planes.ies";

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Each test starts with the Values window opened by Ctrl+T and the planes file loaded, so the grid
// shows 19 gamma rows, the gamma column and five plane columns.
class ValueGridTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    table = form->Commands->Table();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
    Controller().LoadFile(kPlanesFile);
    // The grid refreshes on a timer, not at once, so waiting three refresh intervals lets it show
    // the loaded file.
    QTest::qWait(3 * kRefreshMs);
    ASSERT_NE(Controller().WholeNow(), nullptr);
  }
  void TearDown() override {
    // Tests switch the default locale to German, and restoring C keeps later tests parsing and
    // printing with a decimal point.
    QLocale::setDefault(QLocale::c());
    MainWindowTest::TearDown();
  }

  EditorController& Controller() { return form->Controller(); }
  // The candela values run plane by plane, 19 gamma values each. The cell at row r, column c (c ≥
  // 1) is index (c − 1) * 19 + r; for example, row 2, column 2 is 1 * 19 + 2 = 21.
  std::vector<double> Values() { return Controller().WholeNow()->candela; }
  std::size_t Steps() { return Controller().Document().history.UndoCount(); }
  // Assumes the cell exists, since item returns null where the grid has none.
  QString Cell(int row, int column) const { return table->Grid->item(row, column)->text(); }
  QString Heading(int column) const { return table->Grid->horizontalHeaderItem(column)->text(); }

  // Types `text` into the cell and commits it with Enter.
  void Type(int row, int column, const QString& text) {
    QTableWidgetItem* item = table->Grid->item(row, column);
    table->Grid->setCurrentItem(item);
    table->Grid->editItem(item);
    // editItem leaves the line editor with focus, so the focus widget is the editor to type into.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor open";
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the commit triggered by Return run before the caller reads the values.
    QCoreApplication::processEvents();
  }

  void Paste(const QString& text, int row, int column) {
    QApplication::clipboard()->setText(text);
    // The current cell is the top-left corner where the pasted block lands.
    table->Grid->setCurrentCell(row, column);
    QTest::keyClick(table->Grid, Qt::Key_V, Qt::ControlModifier);
  }

  void ClickHeader(int column) {
    QHeaderView* header = table->Grid->horizontalHeader();
    // Scrolls the column into view first, so the point taken from sectionViewportPosition falls
    // within the visible header.
    table->Grid->scrollToItem(table->Grid->item(0, column));
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  TValueTable* table = nullptr;
};

TEST_F(ValueGridTest, ShowsEveryGammaAngleAndCPlaneOfTheFile) {
  // The 19 rows are gamma 0..90 in steps of 5, and the 6 columns are the gamma column plus the
  // five planes.
  ASSERT_EQ(table->Grid->rowCount(), 19);
  ASSERT_EQ(table->Grid->columnCount(), 6);
  const char* headings[] = {"C 0\u00B0", "C 22.5\u00B0", "C 45\u00B0", "C 67.5\u00B0", "C 90\u00B0"};
  for (int h = 0; h < 5; ++h) EXPECT_EQ(Heading(h + 1), QString::fromUtf8(headings[h]));
  // Column 0 holds the gamma angle, with row 2 at 2 * 5 = 10 degrees, and it is read-only.
  EXPECT_EQ(Cell(2, 0), QStringLiteral("10"));
  EXPECT_FALSE(table->Grid->item(2, 0)->flags() & Qt::ItemIsEditable);
  const struct {
    int row, column;
    const char* text;
  } cells[] = {{0, 1, "1000"}, {2, 2, "990"}, {18, 3, "120"}, {18, 5, "140"}, {9, 4, "715"}};
  for (const auto& c : cells) EXPECT_EQ(Cell(c.row, c.column), QString::fromUtf8(c.text)) << c.row << "," << c.column;
  // The figures line is the curve's in focus: all planes, their mean.
  EXPECT_TRUE(table->Figures->text().startsWith(QString::fromUtf8("I(0\u00B0) 1")));
  // Wide enough for the five planes.
  EXPECT_GE(table->width(), table->Grid->columnViewportPosition(5) + table->Grid->columnWidth(5));

  // A drawn curve (after a Reset) has the window as it always was.
  Controller().Reset();
  QTest::qWait(3 * kRefreshMs);
  // After Reset there is a single curve, so the grid goes back to one row per sample and one
  // candela column, selecting whole rows.
  EXPECT_EQ(table->Grid->rowCount(), kCurveSamples);
  EXPECT_EQ(table->Grid->columnCount(), 2);
  EXPECT_EQ(Heading(1), QStringLiteral("Intensity (cd)"));
  EXPECT_EQ(table->Grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(ValueGridTest, ATypedValueChangesThatCellAloneAsOneUndoStep) {
  const std::vector<double> before = Values();
  const std::size_t steps = Steps();
  Type(2, 2, QStringLiteral("1234.5"));  // C22.5 at 10 degrees
  std::vector<double> expected = before;
  // Cell (2, 2) is plane 1 (C22.5) at gamma row 2, which is index 1 * 19 + 2.
  expected[1 * 19 + 2] = 1234.5;
  EXPECT_TRUE(SameBits(Values(), expected));
  EXPECT_EQ(Cell(2, 2), QStringLiteral("1234.5"));
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_TRUE(Controller().Undo());
  EXPECT_TRUE(SameBits(Values(), before));
  // After an undo the grid catches up only on its refresh, hence the wait before reading the cell.
  QTest::qWait(3 * kRefreshMs);
  EXPECT_EQ(Cell(2, 2), QStringLiteral("990"));

  // A dark value is a value; what is no candela is refused, nothing changed.
  Type(4, 5, QStringLiteral("0"));
  expected = before;
  // Cell (4, 5) is plane 4 (C90) at gamma row 4 (20 degrees), which is index 4 * 19 + 4 = 80.
  expected[4 * 19 + 4] = 0;
  EXPECT_TRUE(SameBits(Values(), expected));
  // Each refused text leaves the earlier 0 in both the data and the cell, and the message quotes
  // the text as typed.
  for (const char* bad : {"-5", "abc", ""}) {
    Type(4, 5, QString::fromUtf8(bad));
    EXPECT_TRUE(SameBits(Values(), expected)) << bad;
    EXPECT_EQ(Cell(4, 5), QStringLiteral("0")) << bad;
    EXPECT_EQ(table->Message->text().toStdString(),
              std::string("The intensity must be a number of candela, 0 or more, not \"") + bad + "\"");
  }
  // In the user's decimal form.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Type(0, 1, QStringLiteral("12,5"));
  // Cell (0, 1) is index 0, and the comma is read and shown as the German decimal separator.
  EXPECT_EQ(Values()[0], 12.5);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("12,5"));
}

TEST_F(ValueGridTest, AHeaderClickPutsItsPlaneInFocusAndTheAngleHeaderAllPlanes) {
  ClickHeader(3);
  // Header column 3 is plane index 2, one less than the column because column 0 is the gamma
  // column.
  EXPECT_EQ(Controller().Focus(), PlaneFocus{2});
  EXPECT_EQ(Heading(3), QString::fromUtf8("\u25B8 C 45\u00B0"));
  EXPECT_TRUE(table->Grid->horizontalHeaderItem(3)->font().bold());
  EXPECT_NE(table->Grid->item(7, 3)->background(), QBrush());
  EXPECT_EQ(table->Grid->item(7, 2)->background(), QBrush());
  // The figures follow the curve in focus: C45 has 1200 cd straight down.
  EXPECT_EQ(table->Figures->text().toStdString(), "I(0\u00B0) 1.20E+3 cd, peak/nadir 1.00");

  // Focusing another plane removes the marker, bold font and shading from the previous one.
  ClickHeader(5);
  EXPECT_EQ(Controller().Focus(), PlaneFocus{4});
  EXPECT_EQ(Heading(3), QString::fromUtf8("C 45\u00B0"));
  EXPECT_FALSE(table->Grid->horizontalHeaderItem(3)->font().bold());
  EXPECT_EQ(table->Grid->item(7, 3)->background(), QBrush());
  EXPECT_EQ(Heading(5), QString::fromUtf8("\u25B8 C 90\u00B0"));

  // Clicking the gamma header clears the focus back to all planes.
  ClickHeader(0);
  EXPECT_EQ(Controller().Focus(), PlaneFocus{});
  EXPECT_EQ(Heading(5), QString::fromUtf8("C 90\u00B0"));
}

TEST_F(ValueGridTest, APastedGridReplacesTheAnglesAndABlockFillsFromTheCell) {
  const std::vector<double> before = Values();
  const std::size_t steps = Steps();
  // A block from C67.5 at 85 degrees: what falls past C90 and 90 degrees goes.
  Paste(QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t9\n"), 17, 4);
  std::vector<double> expected = before;
  // From row 17, column 4 (plane 3), only rows 17–18 and columns 4–5 exist, so 1, 2, 4 and 5 land
  // and the third row and column are dropped. The first lands at 3 * 19 + 17 = 74.
  expected[3 * 19 + 17] = 1;
  expected[4 * 19 + 17] = 2;
  expected[3 * 19 + 18] = 4;
  expected[4 * 19 + 18] = 5;
  EXPECT_TRUE(SameBits(Values(), expected));
  EXPECT_EQ(Cell(18, 5), QStringLiteral("5"));
  EXPECT_EQ(Steps(), steps + 1);

  // A block with a "gamma" header row is a whole grid: its first row gives the C angles and its
  // first column the gamma angles, and together they replace the distribution's shape.
  Paste(QStringLiteral("gamma\t0\t90\t180\n0\t10\t20\t30\n45\t5\t6\t7\n90\t1\t2\t3\n"), 0, 1);
  const std::shared_ptr<const PhotometricData> whole = Controller().WholeNow();
  EXPECT_EQ(whole->horizontal, (std::vector<double>{0, 90, 180}));
  EXPECT_EQ(whole->vertical, (std::vector<double>{0, 45, 90}));
  // The file's keywords survive the replacement.
  EXPECT_EQ(whole->Keyword("LUMCAT"), "DL-5");
  EXPECT_EQ(table->Grid->rowCount(), 3);
  EXPECT_EQ(table->Grid->columnCount(), 4);
  EXPECT_EQ(Heading(3), QString::fromUtf8("C 180\u00B0"));
  EXPECT_EQ(Cell(1, 0), QStringLiteral("45"));
  EXPECT_EQ(Cell(1, 3), QStringLiteral("7"));
  EXPECT_EQ(Steps(), steps + 2);

  // Undoing the grid paste restores the 19-by-6 shape with the earlier block paste still in it.
  ASSERT_TRUE(Controller().Undo());
  QTest::qWait(3 * kRefreshMs);
  EXPECT_EQ(table->Grid->rowCount(), 19);
  EXPECT_EQ(table->Grid->columnCount(), 6);
  EXPECT_TRUE(SameBits(Values(), expected));

  // A refusal names the line, nothing changed.
  Paste(QStringLiteral("1\n-2\n"), 0, 1);
  EXPECT_TRUE(SameBits(Values(), expected));
  EXPECT_EQ(table->Message->text().toStdString(),
            "Line 2: the intensity must be a number of candela, 0 or more, not \"-2\"");
}

TEST_F(ValueGridTest, CopiesTheSelectedRectangleAsAGridWithItsCAngles) {
  table->Grid->clearSelection();
  // Selects rows 1–2 (gamma 5 and 10) and columns 2–3 (C22.5 and C45). The copy adds a header row
  // of C angles and puts each row's gamma angle first.
  table->Grid->setRangeSelected(QTableWidgetSelectionRange(1, 2, 2, 3), true);
  QTest::keyClick(table->Grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("gamma\t22.5\t45\n5\t1045\t1140\n10\t990\t1080\n"));

  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  table->Grid->clearSelection();
  table->Grid->setRangeSelected(QTableWidgetSelectionRange(0, 4, 0, 5), true);
  QTest::keyClick(table->Grid, Qt::Key_C, Qt::ControlModifier);
  // Row 0, columns 4–5 are C67.5 and C90, with the angle written using the locale's comma as 67,5.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("gamma\t67,5\t90\n0\t1300\t1400\n"));

  // The whole grid pastes back to the same values.
  QLocale::setDefault(QLocale::c());
  const std::vector<double> before = Values();
  table->Grid->selectAll();
  QTest::keyClick(table->Grid, Qt::Key_C, Qt::ControlModifier);
  // Changes one value so the paste has something to restore. Pasting the copied grid at the
  // top-left then gives back the earlier values bit for bit.
  Type(3, 3, QStringLiteral("1"));
  Paste(QApplication::clipboard()->text(), 0, 1);
  EXPECT_TRUE(SameBits(Values(), before));
}

}  // namespace
