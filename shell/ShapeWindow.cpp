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

#include "edit/EditorController.h"
#include "formats/Resample.h"
#include "formats/TableFile.h"
#include "model/Photometry.h"
#include "model/PhotometryText.h"
#include "model/Shapes.h"
#include "platform/InOutError.h"
#include "render/Readout.h"
#include "shell/Application.h"
#include "shell/ValueTable.h"
#include "shell/WindowPlacement.h"

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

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

  pages_ = new QStackedWidget(this);
  pages_->addWidget(FormPage(this, {{"Beam angle (\u00B0, 50 %):", Beam}, {"Field angle (\u00B0, 10 %):", Field}}));
  pages_->addWidget(FormPage(this, {{"Peak angle (\u00B0):", PeakAngle},
                                    {"Peak-to-nadir ratio:", Ratio},
                                    {"Cut-off angle (\u00B0, 1 %):", Cutoff}}));
  pages_->addWidget(pointsPage);
  pages_->addWidget(FormPage(this, {{"Exponent n (cos\u207F, 1 Lambertian):", Exponent}}));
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
  ConnectPreview();
}

QWidget* TShapeWindow::KeyPointsPage() {
  Points = new TKeyPointGrid(0, 2, this);
  Points->setHorizontalHeaderLabels({Q("Angle (\u00B0)"), Q("Intensity (cd)")});
  Points->verticalHeader()->hide();
  Points->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Points->verticalHeader()->setDefaultSectionSize(Points->fontMetrics().height() + 4);
  Points->OnPaste = [this] { RunHandler([this] { PasteKeyPoints(); }); };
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
    if (Points->currentRow() < 0) return;
    Points->removeRow(Points->currentRow());
    RunHandler([this] { Preview(); });
  });
  return page;
}

QHBoxLayout* TShapeWindow::ButtonRow() {
  Lambertian = new QPushButton(Q("Lambertian"), this);
  Uniform = new QPushButton(Q("Uniform"), this);
  ApplyButton = new QPushButton(Q("Apply"), this);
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
    LevelFigure->setEnabled(kind != kKeyPoints);
    LevelValue->setEnabled(kind != kKeyPoints);
    preview();
  });
  for (QLineEdit* field : {Beam, Field, PeakAngle, Ratio, Cutoff, Exponent, LevelValue}) {
    connect(field, &QLineEdit::textEdited, this, preview);
  }
  connect(LevelFigure, &QComboBox::currentIndexChanged, this, preview);
  connect(Points, &QTableWidget::itemChanged, this, [this, preview] {
    if (!filling_) preview();
  });
  connect(Lambertian, &QPushButton::clicked, this, [this, preview] {
    Exponent->setText(LocaleNumber(1));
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
  Preview();
}

double TShapeWindow::NumberOf(const QLineEdit* field, const char* what) const {
  const std::optional<double> value = TValueTable::CellNumber(field->text());
  if (!value) throw ShapeError(std::string("The ") + what + " is not a number: \"" + field->text().toStdString() + "\"");
  return *value;
}

void TShapeWindow::SetPoints(const std::vector<std::pair<double, double>>& points) {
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
  const int kind = KindBox->currentIndex();
  if (kind == kKeyPoints) {
    std::vector<KeyPoint> points;
    for (int row = 0; row < Points->rowCount(); ++row) {
      const QString angleText = Points->item(row, 0) ? Points->item(row, 0)->text().trimmed() : QString();
      const QString candelaText = Points->item(row, 1) ? Points->item(row, 1)->text().trimmed() : QString();
      if (angleText.isEmpty() && candelaText.isEmpty()) continue;
      const std::string point = "Point " + std::to_string(points.size() + 1) + ": ";
      const std::optional<double> angle = TValueTable::CellNumber(angleText);
      const std::optional<double> candela = TValueTable::CellNumber(candelaText);
      if (!angle) throw ShapeError(point + "\"" + angleText.toStdString() + "\" is not an angle");
      if (!candela || !std::isfinite(*candela) || !(*candela > 0)) {
        throw ShapeError(point + "the intensity must be a positive number of candela, not \"" +
                         candelaText.toStdString() + "\"");
      }
      points.push_back({*angle, LogCandela(*candela)});
    }
    return KeyPointCurve(points);
  }
  const ShapeLevel level{LevelFigure->currentIndex() == 1 ? ShapeLevel::Figure::Flux : ShapeLevel::Figure::Peak,
                         NumberOf(LevelValue, LevelFigure->currentIndex() == 1 ? "flux" : "peak")};
  switch (kind) {
    case kSpot:
      return SpotCurve({NumberOf(Beam, "beam angle"), NumberOf(Field, "field angle"), level});
    case kBatwing:
      return BatwingCurve(
          {NumberOf(PeakAngle, "peak angle"), NumberOf(Ratio, "ratio"), NumberOf(Cutoff, "cut-off angle"), level});
    case kCosine:
      return CosinePowerCurve(NumberOf(Exponent, "exponent"), level);
    default:
      return UniformCurve(level);
  }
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
    text += "\npeak to nadir " + SignificantText(figures.peakCd / std::exp(curve[0])) + ", cut-off " +
            ConeAngleText(CutOffAngle(curve));
  }
  Figures->setText(QString::fromStdString(text));
}

void TShapeWindow::PasteKeyPoints() {
  TablePairs pairs;
  try {
    pairs = ParseTablePairs(QApplication::clipboard()->text().toStdString());
  } catch (const std::exception& error) {
    Message->setText(QString::fromStdString(ErrorBoxText(error.what())));
    return;
  }
  std::vector<std::pair<double, double>> points;
  for (std::size_t i = 0; i < pairs.angles.size(); ++i) points.emplace_back(pairs.angles[i], std::exp(pairs.logValues[i]));
  SetPoints(points);
  Preview();
}

void TShapeWindow::done(int result) {
  RunHandler([this, result] {
    if (result == QDialog::Accepted) controller_.ApplyPreview();
    else controller_.CancelPreview();
  });
  QDialog::done(result);
}
