/*
 * Shows the curve, or the whole distribution when the controller holds one, as an editable grid
 * beside the main window, and sends each edit, copy and paste through the controller. The grid has
 * two shapes: one row per curve sample with angle and candela, or one column per C-plane with a
 * row per vertical angle. RefreshRows picks the shape from controller_.WholeNow and rebuilds the
 * grid only when the angles change. Curve changes from anywhere only mark the grid out of date,
 * and a single-shot timer redraws it at most once every kRefreshMs. The refreshing_ flag keeps the
 * grid's own writes from coming back as edits through itemChanged.
 */
#include "shell/ValueTable.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <set>
#include <variant>
#include <vector>

#include "edit/EditorController.h"
#include "edit/WholeTableEditing.h"
#include "formats/TableFile.h"
#include "model/Curve.h"
#include "model/Photometry.h"
#include "render/Readout.h"
#include "shell/Application.h"
#include "shell/MenuCommands.h"
#include "shell/ShapeWindow.h"
#include "shell/WindowPlacement.h"

namespace {

// Column 0 holds the angles in both shapes. In the curve shape, column 1 holds the candela; in the
// whole shape, column 1 is the first plane.
constexpr int kAngleColumn = 0;
constexpr int kCandelaColumn = 1;
constexpr int kShownDigits = 6;
// A C-plane's column: wide enough for "▸ C 112.5°" and a value of six
// digits; the window grows to show this many of them at first.
constexpr int kPlaneColumnWidth = 84;
constexpr int kPlanesShownAtFirst = 6;
// The cells of the plane in focus.
const QColor kFocusBackground(0xE4, 0xEE, 0xFB);
// Put before the heading of the plane in focus, which is also drawn bold.
constexpr const char* kFocusMark = "\u25B8 ";
constexpr const char* kAngleHeading = "Angle (\u00B0)";

// Every parse of typed or pasted text, and every text made for the clipboard, is told this flag,
// so numbers follow the user's locale.
bool LocaleHasDecimalComma() { return QLocale().decimalPoint() == QStringLiteral(","); }

// More than one row's worth: a line feed, or a tab between fields.
bool HoldsRows(const QString& text) {
  // Example: "10\t300" holds rows and "300" does not. "300\n" does not either, because trimming
  // drops the final line feed, so a single value pasted into an open cell stays the editor's own
  // paste.
  return text.trimmed().contains(QLatin1Char('\n')) || text.trimmed().contains(QLatin1Char('\t'));
}

// Makes the editors of the grid and lets the grid see their keys first.
class RowPasteDelegate : public QStyledItemDelegate {
 public:
  explicit RowPasteDelegate(TValueGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // With the grid as the editor's event filter, TValueGrid::eventFilter sees a paste typed into
    // an open cell before the editor takes it.
    if (editor != nullptr) editor->installEventFilter(grid_);
    return editor;
  }

 private:
  TValueGrid* grid_;
};

}  // namespace

bool TValueGrid::eventFilter(QObject* watched, QEvent* event) {
  // Both the ShortcutOverride and the KeyPress are taken. Accepting the override keeps Ctrl+V from
  // firing one of the window's shortcuts, and only the KeyPress runs the paste, so it runs once.
  const bool shortcut = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (shortcut && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && OnPaste &&
      HoldsRows(QApplication::clipboard()->text())) {
    if (event->type() == QEvent::KeyPress) {
      // The cell's own text goes; the rows arrive through the window's paste.
      if (auto* editor = qobject_cast<QWidget*>(watched)) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      OnPaste();
    }
    event->accept();
    return true;
  }
  // Any other key, and a paste of a single value, reaches the editor as usual.
  return QTableWidget::eventFilter(watched, event);
}

// Keys the grid gets with no editor open. Ctrl+C and Ctrl+V go to the window's handlers whatever
// the clipboard holds, and other keys keep the table's behaviour.
void TValueGrid::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) && OnCopy) {
    OnCopy();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste) && OnPaste) {
    OnPaste();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

TValueTable::TValueTable(QWidget* owner, EditorController& controller, const QList<QAction*>& shared)
    : QWidget(owner, Qt::Window), controller_(controller) {
  setWindowTitle(QString::fromUtf8(kValueTableCaption));
  // Closing the main window ends the run, whether or not this one is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  // With the main window's actions added here, their shortcuts also fire while this window has
  // focus.
  addActions(shared);

  // Starts in the curve shape with kCurveSamples rows. RefreshRows turns it to the whole shape if
  // the controller holds whole data.
  Grid = new TValueGrid(kCurveSamples, 2, this);
  Grid->verticalHeader()->hide();
  // Rows as tall as a line of text, so that many show at once.
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
  Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // No editor from a click on the selected row: a click there selects, so
  // that a paste that follows fills rows.
  Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  Grid->setItemDelegate(new RowPasteDelegate(Grid));
  ShapeForCurve();
  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { RunHandler([this, section] { HeaderClicked(section); }); });
  Grid->OnCopy = [this] { CopySelectedRows(); };
  Grid->OnPaste = [this] { RunHandler([this] { PasteClipboard(); }); };
  // itemChanged also fires for the window's own setText calls; CellChanged drops those while
  // refreshing_ is set.
  connect(Grid, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { RunHandler([this, item] { CellChanged(item); }); });

  Message = new QLabel(this);
  Message->setWordWrap(true);
  // The Shape window, opened through the main window's entry.
  ShapeButton = new QPushButton(QString::fromUtf8(kShapeEntryCaption), this);
  // The button looks for the entry named kShapeActionName among the shared actions and triggers
  // it. If no action has that name, the click does nothing.
  connect(ShapeButton, &QPushButton::clicked, this, [shared] {
    for (QAction* action : shared)
      if (action->objectName() == QString::fromUtf8(kShapeActionName)) action->trigger();
  });
  Figures = new QLabel(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Figures);
  layout->addWidget(Grid);
  layout->addWidget(Message);
  layout->addWidget(ShapeButton);
  resize(280, 640);

  refresh_.setSingleShot(true);
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, [this] { RefreshRows(); });
  // The controller outlives no window of its own: the listener finds out
  // whether the table is still there.
  QPointer<TValueTable> self(this);
  controller_.AddCurveListener([self] {
    if (!self) return;
    // A change of the curve from anywhere (a Load, a drag, an undo) leaves
    // the last refusal behind.
    self->Message->clear();
    // The listener only marks the grid out of date: a drag changes the curve many times between
    // two timer firings, and one refresh covers them all.
    self->MarkOutOfDate();
  });
  // Filled at once, so the window holds values before any change arrives.
  RefreshRows();
}

TValueTable::~TValueTable() {
  // An editor still open commits as the grid goes: nothing may reach the
  // curve from a window being destroyed.
  disconnect(Grid, nullptr, this, nullptr);
}

void TValueTable::ShowBeside() {
  // Refreshed before it shows, so the rows match the curve at once rather than after the next
  // timer firing.
  RefreshRows();
  ShowBesideParent(*this, placed_);
}

QString TValueTable::CandelaCellText(double candela) {
  // Uses the user's locale with 'g' and six significant digits and no group separator. For
  // example, 1500.25 shows as 1500.25 (or 1500,25 with a decimal comma), and 1234567 shows as
  // 1.23457e+06.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(candela, 'g', kShownDigits);
}

std::optional<double> TValueTable::CellNumber(const QString& text) {
  // Read by TableNumberValue's rules with the locale's decimal sign; the result is empty when the
  // text is no number.
  return TableNumberValue(text.toStdString(), LocaleHasDecimalComma());
}

void TValueTable::MarkOutOfDate() {
  // The first change starts the timer; the changes until it fires ride
  // along: at most one refresh every kRefreshMs.
  if (!refresh_.isActive()) refresh_.start();
}

QString TValueTable::PlaneHeading(double angle) {
  char text[32];
  // to_chars with no format gives the shortest text that reads back as the same double, always
  // with a point: 112.5 gives "C 112.5°" and 90 gives "C 90°".
  const auto end = std::to_chars(text, text + sizeof text, angle).ptr;
  return QStringLiteral("C ") + QString::fromLatin1(text, static_cast<int>(end - text)) + QString::fromUtf8("\u00B0");
}

void TValueTable::ShapeForCurve() {
  // The flag's earlier value is saved and restored because RefreshRows calls this with the flag
  // already set, and the flag must stay set until RefreshRows clears it.
  const bool was = refreshing_;
  refreshing_ = true;
  Grid->clear();
  Grid->setRowCount(kCurveSamples);
  Grid->setColumnCount(2);
  Grid->setHorizontalHeaderLabels({QString::fromUtf8(kAngleHeading), QStringLiteral("Intensity (cd)")});
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int k = 0; k < kCurveSamples; ++k) {
    auto* angle = new QTableWidgetItem(QString::number(k));
    // Angle cells can be selected but not edited, and row k is labelled k degrees.
    angle->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    angle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(k, kAngleColumn, angle);
    auto* candela = new QTableWidgetItem;
    candela->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(k, kCandelaColumn, candela);
  }
  Grid->setCurrentCell(0, kCandelaColumn);
  // Clearing what was shown makes a later switch to the whole shape rebuild the grid, and makes
  // the focus mark start afresh.
  showsWhole_ = false;
  shownHorizontal_.clear();
  shownVertical_.clear();
  shownCandela_.clear();
  markedFocus_.reset();
  refreshing_ = was;
}

void TValueTable::ShapeForWhole(const PhotometricData& whole) {
  const bool was = refreshing_;
  refreshing_ = true;
  // Vertical angles become the rows; each C-plane becomes a column after the angle column.
  const int rows = static_cast<int>(whole.vertical.size());
  const int planes = static_cast<int>(whole.horizontal.size());
  Grid->clear();
  Grid->setRowCount(rows);
  Grid->setColumnCount(planes + 1);
  Grid->setHorizontalHeaderItem(kAngleColumn, new QTableWidgetItem(QString::fromUtf8(kAngleHeading)));
  for (int h = 0; h < planes; ++h) {
    Grid->setHorizontalHeaderItem(h + 1, new QTableWidgetItem(PlaneHeading(whole.horizontal[static_cast<std::size_t>(h)])));
  }
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Grid->horizontalHeader()->setDefaultSectionSize(kPlaneColumnWidth);
  // Cells, not rows: a rectangle of them is copied.
  Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  for (int v = 0; v < rows; ++v) {
    // The vertical angles use the candela text too, so they follow the locale's decimal sign.
    auto* angle = new QTableWidgetItem(CandelaCellText(whole.vertical[static_cast<std::size_t>(v)]));
    angle->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    angle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(v, kAngleColumn, angle);
    for (int h = 0; h < planes; ++h) {
      auto* candela = new QTableWidgetItem;
      candela->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid->setItem(v, h + 1, candela);
    }
  }
  Grid->setCurrentCell(0, 1);
  showsWhole_ = true;
  shownHorizontal_ = whole.horizontal;
  shownVertical_ = whole.vertical;
  // An empty shownCandela_ makes the next RefreshWhole write every cell of the new grid.
  shownCandela_.clear();
  markedFocus_.reset();
  // Wide enough for the first planes, never narrower than it was, nor
  // wider than the screen: further planes scroll.
  const int wanted = Grid->columnWidth(kAngleColumn) + std::min(planes, kPlanesShownAtFirst) * kPlaneColumnWidth + 60;
  const int room = screen() != nullptr ? screen()->availableGeometry().width() : wanted;
  if (width() < std::min(wanted, room)) resize(std::min(wanted, room), height());
  refreshing_ = was;
}

void TValueTable::RefreshWhole(const PhotometricData& whole) {
  const std::size_t planes = whole.horizontal.size(), rows = whole.vertical.size();
  // A candela count that is not planes × rows leaves the cells as they were.
  if (whole.candela.size() != planes * rows) return;
  // A size that differs from what was shown (as after a rebuild, when shownCandela_ is empty)
  // writes every cell. Otherwise only the cells whose value changed are written.
  const bool all = shownCandela_.size() != whole.candela.size();
  for (std::size_t h = 0; h < planes; ++h) {
    for (std::size_t v = 0; v < rows; ++v) {
      // Candela is stored plane by plane: plane h, vertical index v sits at h·rows + v. With 37
      // rows, plane 2, row 5 is at 79.
      const std::size_t at = h * rows + v;
      // A NaN put here by CellChanged never compares equal, so that cell always gets the data's
      // value again.
      if (!all && shownCandela_[at] == whole.candela[at]) continue;
      Grid->item(static_cast<int>(v), static_cast<int>(h) + 1)->setText(CandelaCellText(whole.candela[at]));
    }
  }
  shownCandela_ = whole.candela;
  MarkFocus(whole);
}

void TValueTable::MarkFocus(const PhotometricData& whole) {
  const PlaneFocus focus = controller_.Focus();
  // Nothing changes while the focus is the one already marked.
  if (markedFocus_ == focus) return;
  const auto mark = [this, &whole](std::optional<std::size_t> plane, bool marked) {
    if (!plane || *plane >= whole.horizontal.size()) return;
    const int column = static_cast<int>(*plane) + 1;
    if (QTableWidgetItem* header = Grid->horizontalHeaderItem(column)) {
      const QString heading = PlaneHeading(whole.horizontal[*plane]);
      header->setText(marked ? QString::fromUtf8(kFocusMark) + heading : heading);
      QFont font = header->font();
      font.setBold(marked);
      header->setFont(font);
    }
    for (int v = 0; v < Grid->rowCount(); ++v) {
      if (QTableWidgetItem* cell = Grid->item(v, column)) cell->setBackground(marked ? QBrush(kFocusBackground) : QBrush());
    }
  };
  // The old plane's heading and cells are restored before the new plane is marked. A missing
  // plane, or one past the columns, is ignored by mark.
  if (markedFocus_) mark(markedFocus_->plane, false);
  mark(focus.plane, true);
  markedFocus_ = focus;
}

void TValueTable::RefreshRows() {
  // This refresh covers any pending one, so the timer is stopped.
  refresh_.stop();
  refreshing_ = true;
  if (const std::shared_ptr<const PhotometricData> whole = controller_.WholeNow()) {
    // The grid is rebuilt only on a change of shape or angles; otherwise the cells are updated in
    // place.
    if (!showsWhole_ || shownHorizontal_ != whole->horizontal || shownVertical_ != whole->vertical) ShapeForWhole(*whole);
    RefreshWhole(*whole);
  } else {
    if (showsWhole_) ShapeForCurve();
    const Curve& curve = controller_.CurveNow();
    for (int k = 0; k < kCurveSamples; ++k) {
      // Each cell shows exp of the curve's sample, so the curve's values are the logarithms of the
      // candela shown.
      Grid->item(k, kCandelaColumn)->setText(CandelaCellText(std::exp(curve[static_cast<std::size_t>(k)])));
    }
  }
  refreshing_ = false;
  const Curve& curve = controller_.CurveNow();
  // In both shapes, the figures line comes from CurveNow: the nadir as exp of sample 0, and the
  // peak from ComputePhotometry.
  Figures->setText(QString::fromStdString(NadirLine(std::exp(curve[0]), ComputePhotometry(curve).peakCd)));
}

void TValueTable::HeaderClicked(int section) {
  if (!showsWhole_ || section < 0) return;
  // A click on the angle heading clears the focus. A plane's heading focuses that plane, with
  // column 1 being plane 0.
  if (section == kAngleColumn) {
    controller_.SetFocus({});
  } else {
    controller_.SetFocus({static_cast<std::size_t>(section - 1)});
  }
  // The refresh moves the mark through MarkFocus.
  RefreshRows();
}

void TValueTable::Refuse(const std::string& problem) {
  // The message stays until the next curve change or successful edit. The refresh puts the refused
  // cell back to the data's value.
  Message->setText(QString::fromStdString(ErrorBoxText(problem)));
  RefreshRows();
}

void TValueTable::CellChanged(QTableWidgetItem* item) {
  if (refreshing_) return;
  // Only value cells count as edits: in the whole shape any column except the angles, and in the
  // curve shape only the candela column.
  if (showsWhole_ ? item->column() == kAngleColumn : item->column() != kCandelaColumn) return;
  // A value typed during a drag is dropped, and the cell shows the curve again.
  if (controller_.Dragging()) {
    RefreshRows();
    return;
  }
  if (showsWhole_) {
    const std::shared_ptr<const PhotometricData> whole = controller_.WholeNow();
    // If the whole data has gone since the cell was shown, the refresh redraws the grid in the
    // curve shape.
    if (!whole) {
      RefreshRows();
      return;
    }
    // Column 1 is plane 0, and the row is the vertical index.
    const auto h = static_cast<std::size_t>(item->column() - 1), v = static_cast<std::size_t>(item->row());
    // The cell shows the data's value again whatever becomes of the text
    // typed (a refusal, or a number the cell had already).
    if (const std::size_t at = h * whole->vertical.size() + v; at < shownCandela_.size()) {
      shownCandela_[at] = std::numeric_limits<double>::quiet_NaN();
    }
    ApplyWholeEdit(WholeValueFromText(*whole, h, v, item->text().toStdString(), LocaleHasDecimalComma()));
    return;
  }
  // SetSampleText returns a message when it refuses the text, and nothing when it takes it.
  if (const auto refusal = controller_.SetSampleText(item->row(), item->text().toStdString(), LocaleHasDecimalComma())) {
    Refuse(*refusal);
    return;
  }
  Message->clear();
  RefreshRows();
}

void TValueTable::CopySelectedRows() {
  if (showsWhole_) {
    if (const std::shared_ptr<const PhotometricData> whole = controller_.WholeNow()) CopyWholeCells(*whole);
    return;
  }
  // Each row with any selected cell counts once, in ascending order. With nothing selected, the
  // current row is used.
  std::set<int> rows;
  for (const QModelIndex& index : Grid->selectionModel()->selectedIndexes()) rows.insert(index.row());
  if (rows.empty() && Grid->currentRow() >= 0) rows.insert(Grid->currentRow());
  const std::string text = controller_.CopyRows({rows.begin(), rows.end()}, LocaleHasDecimalComma());
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TValueTable::CopyWholeCells(const PhotometricData& whole) {
  // The rectangle round the selection, or the current cell.
  int top = Grid->rowCount(), bottom = -1, left = Grid->columnCount(), right = -1;
  for (const QTableWidgetSelectionRange& range : Grid->selectedRanges()) {
    top = std::min(top, range.topRow());
    bottom = std::max(bottom, range.bottomRow());
    left = std::min(left, range.leftColumn());
    right = std::max(right, range.rightColumn());
  }
  // A bottom still at -1 means there was no selection range.
  if (bottom < 0) {
    if (Grid->currentRow() < 0) return;
    top = bottom = Grid->currentRow();
    left = right = Grid->currentColumn();
  }
  if (top < 0 || left < 0 || right < 0) return;
  // The angle column alone stands for its rows across every plane.
  const std::size_t h0 = right == kAngleColumn ? 0 : static_cast<std::size_t>(std::max(left, 1) - 1);
  const std::size_t h1 = right == kAngleColumn ? whole.horizontal.size() - 1 : static_cast<std::size_t>(right - 1);
  const std::string text = WholeRectangleText(whole, h0, h1, static_cast<std::size_t>(top),
                                              static_cast<std::size_t>(bottom), LocaleHasDecimalComma());
  // An empty text leaves the clipboard as it was.
  if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TValueTable::PasteClipboard() {
  // Nothing is pasted while a drag is changing the curve.
  if (controller_.Dragging()) return;
  const std::string text = QApplication::clipboard()->text().toStdString();
  if (showsWhole_) {
    if (const std::shared_ptr<const PhotometricData> whole = controller_.WholeNow()) PasteWholeCells(*whole, text);
    return;
  }
  // The rows go in starting at the current row; the controller refuses with a message when it
  // cannot take them.
  if (const auto refusal = controller_.PasteRows(Grid->currentRow(), text, LocaleHasDecimalComma())) {
    Refuse(*refusal);
    return;
  }
  Message->clear();
  RefreshRows();
}

void TValueTable::PasteWholeCells(const PhotometricData& whole, const std::string& text) {
  // The paste's top-left is the current cell. With no current cell (-1) it starts at row 0 and
  // plane 0, and from the angle column it starts at plane 0.
  const std::size_t v = static_cast<std::size_t>(std::max(Grid->currentRow(), 0));
  const std::size_t h = static_cast<std::size_t>(std::max(Grid->currentColumn(), 1) - 1);
  ApplyWholeEdit(WholePasteFromText(whole, h, v, text, LocaleHasDecimalComma()));
}

void TValueTable::ApplyWholeEdit(const WholeTableEdit& edit) {
  // The edit is either a refusal text or a DataStep. Only a DataStep reaches ChangeWhole, and only
  // then is the message cleared.
  if (const auto* refusal = std::get_if<std::string>(&edit)) {
    Refuse(*refusal);
    return;
  }
  controller_.ChangeWhole(std::get<DataStep>(edit));
  Message->clear();
  RefreshRows();
}
