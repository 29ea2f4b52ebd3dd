#include "shell/ValueTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

#include "edit/EditorController.h"
#include "formats/TableFile.h"
#include "model/Curve.h"
#include "model/Photometry.h"
#include "render/Readout.h"
#include "shell/Application.h"
#include "shell/MenuCommands.h"
#include "shell/ShapeWindow.h"
#include "shell/WindowPlacement.h"

namespace {

constexpr int kAngleColumn = 0;
constexpr int kCandelaColumn = 1;
constexpr int kShownDigits = 6;

bool LocaleHasDecimalComma() { return QLocale().decimalPoint() == QStringLiteral(","); }

// More than one row's worth: a line feed, or a tab between fields.
bool HoldsRows(const QString& text) {
  return text.trimmed().contains(QLatin1Char('\n')) || text.trimmed().contains(QLatin1Char('\t'));
}

// Makes the editors of the grid and lets the grid see their keys first.
class RowPasteDelegate : public QStyledItemDelegate {
 public:
  explicit RowPasteDelegate(TValueGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor != nullptr) editor->installEventFilter(grid_);
    return editor;
  }

 private:
  TValueGrid* grid_;
};

}  // namespace

bool TValueGrid::eventFilter(QObject* watched, QEvent* event) {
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
  return QTableWidget::eventFilter(watched, event);
}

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
  addActions(shared);

  Grid = new TValueGrid(kCurveSamples, 2, this);
  Grid->setHorizontalHeaderLabels({QString::fromUtf8("Angle (\u00B0)"), QStringLiteral("Intensity (cd)")});
  Grid->verticalHeader()->hide();
  // Rows as tall as a line of text, so that many show at once.
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // No editor from a click on the selected row: a click there selects, so
  // that a paste that follows fills rows.
  Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  Grid->setItemDelegate(new RowPasteDelegate(Grid));
  for (int k = 0; k < kCurveSamples; ++k) {
    auto* angle = new QTableWidgetItem(QString::number(k));
    angle->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    angle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(k, kAngleColumn, angle);
    auto* candela = new QTableWidgetItem;
    candela->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(k, kCandelaColumn, candela);
  }
  Grid->setCurrentCell(0, kCandelaColumn);
  Grid->OnCopy = [this] { CopySelectedRows(); };
  Grid->OnPaste = [this] { RunHandler([this] { PasteClipboard(); }); };
  connect(Grid, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { RunHandler([this, item] { CellChanged(item); }); });

  Message = new QLabel(this);
  Message->setWordWrap(true);
  // The Shape window, opened through the main window's entry.
  ShapeButton = new QPushButton(QString::fromUtf8(kShapeEntryCaption), this);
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
    self->MarkOutOfDate();
  });
  RefreshRows();
}

TValueTable::~TValueTable() {
  // An editor still open commits as the grid goes: nothing may reach the
  // curve from a window being destroyed.
  disconnect(Grid, nullptr, this, nullptr);
}

void TValueTable::ShowBeside() {
  RefreshRows();
  ShowBesideParent(*this, placed_);
}

QString TValueTable::CandelaCellText(double candela) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(candela, 'g', kShownDigits);
}

std::optional<double> TValueTable::CellNumber(const QString& text) {
  return TableNumberValue(text.toStdString(), LocaleHasDecimalComma());
}

void TValueTable::MarkOutOfDate() {
  // The first change starts the timer; the changes until it fires ride
  // along: at most one refresh every kRefreshMs.
  if (!refresh_.isActive()) refresh_.start();
}

void TValueTable::RefreshRows() {
  refresh_.stop();
  refreshing_ = true;
  const Curve& curve = controller_.CurveNow();
  for (int k = 0; k < kCurveSamples; ++k) {
    Grid->item(k, kCandelaColumn)->setText(CandelaCellText(std::exp(curve[static_cast<std::size_t>(k)])));
  }
  refreshing_ = false;
  Figures->setText(QString::fromStdString(NadirLine(std::exp(curve[0]), ComputePhotometry(curve).peakCd)));
}

void TValueTable::Refuse(const std::string& problem) {
  Message->setText(QString::fromStdString(ErrorBoxText(problem)));
  RefreshRows();
}

void TValueTable::CellChanged(QTableWidgetItem* item) {
  if (refreshing_ || item->column() != kCandelaColumn) return;
  if (controller_.Dragging()) {
    RefreshRows();
    return;
  }
  if (const auto refusal = controller_.SetSampleText(item->row(), item->text().toStdString(), LocaleHasDecimalComma())) {
    Refuse(*refusal);
    return;
  }
  Message->clear();
  RefreshRows();
}

void TValueTable::CopySelectedRows() {
  std::set<int> rows;
  for (const QModelIndex& index : Grid->selectionModel()->selectedIndexes()) rows.insert(index.row());
  if (rows.empty() && Grid->currentRow() >= 0) rows.insert(Grid->currentRow());
  const std::string text = controller_.CopyRows({rows.begin(), rows.end()}, LocaleHasDecimalComma());
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TValueTable::PasteClipboard() {
  if (controller_.Dragging()) return;
  const std::string text = QApplication::clipboard()->text().toStdString();
  if (const auto refusal = controller_.PasteRows(Grid->currentRow(), text, LocaleHasDecimalComma())) {
    Refuse(*refusal);
    return;
  }
  Message->clear();
  RefreshRows();
}
