/*
 * An application-modal dialog that makes a curve from one of five shapes, shows it in the editor
 * as a preview on every edit, and applies or drops that preview when it closes. The kind box's
 * index chooses the stacked page and is cast straight to ShapeKind, which the static_assert keeps
 * in step. Made reads the chosen page into a ShapeRequest and throws on text that is no number;
 * Preview catches that, shows the message and disables Apply, or else sends the curve to the
 * controller and shows its figures. filling_ keeps rows that the code fills itself from starting
 * previews.
 */
#include "shell/ShapeWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "edit/EditorController.h"
#include "formats/ShapeRequest.h"
#include "model/Photometry.h"
#include "model/PhotometryText.h"
#include "model/Shapes.h"
#include "platform/InOutError.h"
#include "render/Readout.h"
#include "shell/Application.h"
#include "shell/ValueTable.h"
#include "shell/WindowPlacement.h"

namespace {

// The window's list of kinds is in the order of the shape requests' kinds.
static_assert(TShapeWindow::kSpot == static_cast<int>(ShapeKind::Spot) &&
              TShapeWindow::kBatwing == static_cast<int>(ShapeKind::Batwing) &&
              TShapeWindow::kKeyPoints == static_cast<int>(ShapeKind::KeyPoints) &&
              TShapeWindow::kCosine == static_cast<int>(ShapeKind::Cosine) &&
              TShapeWindow::kUniform == static_cast<int>(ShapeKind::Uniform));

QString Q(const char* text) { return QString::fromUtf8(text); }

// Uses the user's locale without group separators and six significant digits: in an English locale
// 1234.5 gives "1234.5" rather than "1,234.5", and 1234567 gives "1.23457e+06".
QString LocaleNumber(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 6);
}

QLineEdit* NumberField(QWidget* parent, double value) {
  auto* field = new QLineEdit(LocaleNumber(value), parent);
  field->setAlignment(Qt::AlignRight);
  return field;
}

// A page of the kind selector: a form of labelled fields.
QWidget* FormPage(QWidget* parent, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* page = new QWidget(parent);
  auto* form = new QFormLayout(page);
  form->setContentsMargins(0, 0, 0, 0);
  for (const auto& [label, field] : rows) form->addRow(Q(label), field);
  return page;
}

}  // namespace

void TKeyPointGrid::keyPressEvent(QKeyEvent* event) {
  // Paste is taken over only when OnPaste is set; any other key, or a paste without it, goes to
  // the table as usual.
  if (event->matches(QKeySequence::Paste) && OnPaste) {
    OnPaste();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

TShapeWindow::TShapeWindow(QWidget* owner, EditorController& controller)
    : QDialog(owner), controller_(controller) {
  setWindowTitle(Q("Shape"));
  // Application-modal: the rest of the program waits while a shape is previewed.
  setWindowModality(Qt::ApplicationModal);

  KindBox = new QComboBox(this);
  KindBox->addItems({Q("Spot or flood"), Q("Batwing"), Q("Key points"), Q("Cosine power"), Q("Uniform")});

  Beam = NumberField(this, 36);
  Field = NumberField(this, 58);
  PeakAngle = NumberField(this, 35);
  Ratio = NumberField(this, 2);
  Cutoff = NumberField(this, 70);
  Exponent = NumberField(this, 1);
  QWidget* pointsPage = KeyPointsPage();

  // Pages are added in the kinds' order, so page i is kind i: spot 0, batwing 1, key points 2,
  // cosine 3, uniform 4.
  pages_ = new QStackedWidget(this);
  pages_->addWidget(FormPage(this, {{"Beam angle (\u00B0, 50 %):", Beam}, {"Field angle (\u00B0, 10 %):", Field}}));
  pages_->addWidget(FormPage(this, {{"Peak angle (\u00B0):", PeakAngle},
                                    {"Peak-to-nadir ratio:", Ratio},
                                    {"Cut-off angle (\u00B0, 1 %):", Cutoff}}));
  pages_->addWidget(pointsPage);
  pages_->addWidget(FormPage(this, {{"Exponent n (cos\u207F, 1 Lambertian):", Exponent}}));
  // The uniform kind has no fields, so an empty widget fills the row.
  pages_->addWidget(FormPage(this, {{"The same intensity at every angle.", new QWidget(this)}}));

  LevelFigure = new QComboBox(this);
  LevelFigure->addItems({Q("Peak (cd)"), Q("Flux (lm)")});
  LevelValue = NumberField(this, 2000);
  auto* levelRow = new QHBoxLayout;
  levelRow->addWidget(LevelFigure);
  levelRow->addWidget(LevelValue);

  Figures = new QLabel(this);
  Message = new QLabel(this);
  Message->setWordWrap(true);
  QPalette warning = Message->palette();
  warning.setColor(QPalette::WindowText, Qt::darkRed);
  Message->setPalette(warning);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(KindBox);
  layout->addWidget(pages_);
  layout->addLayout(levelRow);
  layout->addWidget(Figures);
  layout->addWidget(Message);
  layout->addStretch();
  layout->addLayout(ButtonRow());
  resize(340, 420);
  // Called last, since it connects widgets that the lines above and ButtonRow create.
  ConnectPreview();
}

QWidget* TShapeWindow::KeyPointsPage() {
  Points = new TKeyPointGrid(0, 2, this);
  Points->setHorizontalHeaderLabels({Q("Angle (\u00B0)"), Q("Intensity (cd)")});
  Points->verticalHeader()->hide();
  Points->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Points->verticalHeader()->setDefaultSectionSize(Points->fontMetrics().height() + 4);
  // A paste runs through RunHandler like every other edit.
  Points->OnPaste = [this] { RunHandler([this] { PasteKeyPoints(); }); };
  // The default key points are set before itemChanged is connected.
  SetPoints({{0, 1000}, {20, 800}, {40, 100}, {60, 5}, {90, 1}});
  auto* addPoint = new QPushButton(Q("Add point"), this);
  auto* removePoint = new QPushButton(Q("Remove point"), this);
  auto* page = new QWidget(this);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(Points);
  auto* pointButtons = new QHBoxLayout;
  pointButtons->addWidget(addPoint);
  pointButtons->addWidget(removePoint);
  pointButtons->addStretch();
  pageLayout->addLayout(pointButtons);
  pageLayout->addWidget(new QLabel(Q("Ctrl+V pastes rows of angle and candela."), page));

  // A new row is edited at once; it previews once it holds numbers.
  connect(addPoint, &QPushButton::clicked, this, [this] {
    // filling_ keeps the two empty items from previewing a row that holds no numbers.
    filling_ = true;
    const int row = Points->rowCount();
    Points->insertRow(row);
    Points->setItem(row, 0, new QTableWidgetItem);
    Points->setItem(row, 1, new QTableWidgetItem);
    filling_ = false;
    Points->setCurrentCell(row, 0);
    Points->editItem(Points->item(row, 0));
  });
  connect(removePoint, &QPushButton::clicked, this, [this] {
    // There is nothing to remove while no row is current.
    if (Points->currentRow() < 0) return;
    Points->removeRow(Points->currentRow());
    // Removing a row emits no itemChanged, so the preview is asked for here.
    RunHandler([this] { Preview(); });
  });
  return page;
}

QHBoxLayout* TShapeWindow::ButtonRow() {
  Lambertian = new QPushButton(Q("Lambertian"), this);
  Uniform = new QPushButton(Q("Uniform"), this);
  ApplyButton = new QPushButton(Q("Apply"), this);
  // Apply is the default button, so Enter in a field applies; both buttons end in done().
  ApplyButton->setDefault(true);
  CancelButton = new QPushButton(Q("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Lambertian);
  buttons->addWidget(Uniform);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  connect(ApplyButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  return buttons;
}

void TShapeWindow::ConnectPreview() {
  const auto preview = [this] { RunHandler([this] { Preview(); }); };
  connect(KindBox, &QComboBox::currentIndexChanged, this, [this, preview](int kind) {
    pages_->setCurrentIndex(kind);
    // Key points carry their own candela and Made never reads the level for them, so the level's
    // fields are disabled there.
    LevelFigure->setEnabled(kind != kKeyPoints);
    LevelValue->setEnabled(kind != kKeyPoints);
    preview();
  });
  for (QLineEdit* field : {Beam, Field, PeakAngle, Ratio, Cutoff, Exponent, LevelValue}) {
    // textEdited fires on the user's typing only, not on setText, which is why the Lambertian
    // button asks for its own preview.
    connect(field, &QLineEdit::textEdited, this, preview);
  }
  connect(LevelFigure, &QComboBox::currentIndexChanged, this, preview);
  connect(Points, &QTableWidget::itemChanged, this, [this, preview] {
    if (!filling_) preview();
  });
  connect(Lambertian, &QPushButton::clicked, this, [this, preview] {
    Exponent->setText(LocaleNumber(1));
    // Setting the index the box already has emits no signal, so an already chosen kind needs this
    // explicit preview; otherwise the index change brings the preview.
    if (KindBox->currentIndex() == kCosine) preview();
    else KindBox->setCurrentIndex(kCosine);
  });
  connect(Uniform, &QPushButton::clicked, this, [this, preview] {
    if (KindBox->currentIndex() == kUniform) preview();
    else KindBox->setCurrentIndex(kUniform);
  });
}

void TShapeWindow::Open() {
  // Beside the main window, the first time, so that the preview shows there.
  ShowBesideParent(*this, placed_);
  // Previewed at once, so the editor shows the shape as the fields stand.
  Preview();
}

double TShapeWindow::NumberOf(const QLineEdit* field, const char* what) const {
  const std::optional<double> value = TValueTable::CellNumber(field->text());
  // The message quotes the text: "abc" in Beam gives: The beam angle is not a number: "abc".
  if (!value) throw ShapeError(std::string("The ") + what + " is not a number: \"" + field->text().toStdString() + "\"");
  return *value;
}

void TShapeWindow::SetPoints(const std::vector<std::pair<double, double>>& points) {
  // Replaces every row; filling_ stops each setItem from previewing, and callers preview once
  // afterwards when they need to.
  filling_ = true;
  Points->setRowCount(static_cast<int>(points.size()));
  for (int row = 0; row < static_cast<int>(points.size()); ++row) {
    const auto& [angle, candela] = points[static_cast<std::size_t>(row)];
    Points->setItem(row, 0, new QTableWidgetItem(LocaleNumber(angle)));
    Points->setItem(row, 1, new QTableWidgetItem(LocaleNumber(candela)));
  }
  filling_ = false;
}

Curve TShapeWindow::Made() const {
  ShapeRequest request;
  request.kind = static_cast<ShapeKind>(KindBox->currentIndex());
  if (request.kind == ShapeKind::KeyPoints) {
    std::vector<KeyPointRow> rows;
    for (int row = 0; row < Points->rowCount(); ++row) {
      const QTableWidgetItem* angle = Points->item(row, 0);
      const QTableWidgetItem* candela = Points->item(row, 1);
      // A missing item reads as an empty string, which KeyPointsOfRows then judges.
      rows.push_back({angle ? angle->text().trimmed().toStdString() : std::string(),
                      candela ? candela->text().trimmed().toStdString() : std::string()});
    }
    // Typed in the user's locale, as in the Values window; 0 cd refused.
    request.points = KeyPointsOfRows(
        rows, [](const std::string& text) { return TValueTable::CellNumber(QString::fromStdString(text)); },
        ZeroCandela::Refused);
    return CurveOfShape(request);
  }
  // Index 1 of the level box is flux; any other index is peak.
  request.level = {LevelFigure->currentIndex() == 1 ? ShapeLevel::Figure::Flux : ShapeLevel::Figure::Peak,
                   NumberOf(LevelValue, LevelFigure->currentIndex() == 1 ? "flux" : "peak")};
  // Only the chosen kind's fields are read, so bad text on another page does not block this one.
  switch (request.kind) {
    case ShapeKind::Spot:
      request.beamDeg = NumberOf(Beam, "beam angle");
      request.fieldDeg = NumberOf(Field, "field angle");
      break;
    case ShapeKind::Batwing:
      request.peakAngleDeg = NumberOf(PeakAngle, "peak angle");
      request.ratio = NumberOf(Ratio, "ratio");
      request.cutoffDeg = NumberOf(Cutoff, "cut-off angle");
      break;
    case ShapeKind::Cosine:
      request.exponent = NumberOf(Exponent, "exponent");
      break;
    case ShapeKind::KeyPoints:
    case ShapeKind::Uniform:
      break;
  }
  return CurveOfShape(request);
}

void TShapeWindow::Preview() {
  Curve curve{};
  try {
    curve = Made();
  } catch (const std::exception& error) {
    Message->setText(QString::fromStdString(ErrorBoxText(error.what())));
    ApplyButton->setEnabled(false);
    return;
  }
  Message->clear();
  ApplyButton->setEnabled(true);
  controller_.PreviewCurve(curve);
  const PhotometricFigures figures = ComputePhotometry(curve);
  std::string text = FluxAndPeakLine(figures, true) + "\n" + ConesLine(figures, false);
  if (KindBox->currentIndex() == kBatwing) {
    // The curve's entries are logarithms of candela, as the exp shows, so exp(curve[0]) is the
    // first sample's intensity: a 2000 cd peak over 1000 cd there gives 2.
    text += "\npeak to nadir " + SignificantText(figures.peakCd / std::exp(curve[0])) + ", cut-off " +
            ConeAngleText(CutOffAngle(curve));
  }
  Figures->setText(QString::fromStdString(text));
}

void TShapeWindow::PasteKeyPoints() {
  // Read by the tables' rules, 0 cd taken (ZeroCandela::Floored): the rows
  // then show the floored value, which the typed rule takes.
  std::vector<KeyPoint> pasted;
  try {
    // An unreadable clipboard leaves the rows as they were and only shows the message.
    pasted = KeyPointsOfTable(QApplication::clipboard()->text().toStdString());
  } catch (const std::exception& error) {
    Message->setText(QString::fromStdString(ErrorBoxText(error.what())));
    return;
  }
  std::vector<std::pair<double, double>> points;
  // Converts back from log candela to cd for the rows.
  for (const KeyPoint& point : pasted) points.emplace_back(point.angleDeg, std::exp(point.logCandela));
  SetPoints(points);
  Preview();
}

void TShapeWindow::done(int result) {
  // Apply, Cancel, Escape and the close button all come here, so the controller applies or cancels
  // the preview whichever way the dialog closes.
  RunHandler([this, result] {
    if (result == QDialog::Accepted) controller_.ApplyPreview();
    else controller_.CancelPreview();
  });
  QDialog::done(result);
}
