#include "shell/DiagramsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "edit/EditorController.h"
#include "edit/PlaneFocus.h"
#include "model/Curve.h"
#include "model/Photometry.h"
#include "model/PolarScale.h"
#include "photometric/PlaneSections.h"
#include "report/DiagramPainting.h"
#include "shell/Application.h"
#include "shell/DiagramsSource.h"

namespace {
constexpr int kButtonRow = 40;  // pixels below the drawing for the button
}  // namespace

TDiagramsWindow::TDiagramsWindow(QWidget* owner, EditorController& controller, TDiagramsSource& source,
                                 std::function<void()> exportReport)
    : QWidget(owner, Qt::Window), controller_(controller), source_(source), frame_(new QTimer(this)) {
  setWindowTitle(QString::fromLatin1(kDiagramsCaption));
  setAttribute(Qt::WA_QuitOnClose, false);
  setAutoFillBackground(false);
  resize(static_cast<int>(kSheetSize.width() * 0.8), static_cast<int>(kSheetSize.height() * 0.8) + kButtonRow);
  setMinimumSize(320, 240);

  ExportButton = new QPushButton(QString::fromUtf8("Export report\u2026"), this);
  LogScale = new QCheckBox(QStringLiteral("Log scale"), this);
  Zoom = new QComboBox(this);
  for (const char* step : {"Zoom 1x", "Zoom 2x", "Zoom 4x", "Zoom 8x", "Zoom 16x"}) Zoom->addItem(QString::fromLatin1(step));
  connect(LogScale, &QCheckBox::toggled, this, [this](bool on) {
    choice_.logarithmic = on;
    update();
  });
  connect(Zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
    choice_.zoom = index;
    update();
  });
  Planes = new QComboBox(this);
  Planes->setToolTip(QStringLiteral("The planes in focus: what the chart shows and an edit changes"));
  connect(Planes, &QComboBox::activated, this, [this](int index) {
    RunHandler([this, index] { controller_.SetFocus(index <= 0 ? PlaneFocus{} : PlaneFocus{static_cast<std::size_t>(index - 1)}); });
  });
  setMouseTracking(true);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* row = new QHBoxLayout();
  UnitsBox = new QComboBox(this);
  UnitsBox->addItem(QStringLiteral("cd"));
  UnitsBox->addItem(QStringLiteral("cd/klm"));
  UnitsBox->setCurrentIndex(source_.Units() == DiagramUnits::CandelaPerKlm ? 1 : 0);
  UnitsBox->setToolTip(QStringLiteral("The unit of the polar diagram: candela, or candela per 1000 lumens"));
  connect(UnitsBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    source_.SetUnits(index == 1 ? DiagramUnits::CandelaPerKlm : DiagramUnits::Candela);
    update();
  });
  row->addWidget(UnitsBox);
  row->addWidget(LogScale);
  row->addWidget(Zoom);
  row->addWidget(Planes);
  row->addStretch(1);
  row->addWidget(ExportButton);
  layout->addLayout(row);
  connect(ExportButton, &QPushButton::clicked, this, [work = std::move(exportReport)] {
    if (work) RunHandler(work);
  });

  frame_->setSingleShot(true);
  frame_->setInterval(kDiagramsFrameMs);
  connect(frame_, &QTimer::timeout, this, [this] { update(); });
  listener_ = controller_.AddCurveListener([this] { CurveChanged(); });
}

TDiagramsWindow::~TDiagramsWindow() { controller_.RemoveCurveListener(listener_); }

void TDiagramsWindow::RefreshPlanes() {
  const std::shared_ptr<const PhotometricData> whole = controller_.WholeNow();
  const bool several = whole && whole->horizontal.size() > 1;
  Planes->setVisible(several);
  if (!several) return;
  const int wanted = static_cast<int>(whole->horizontal.size()) + 1;
  if (Planes->count() != wanted) {
    Planes->clear();
    Planes->addItem(QStringLiteral("All planes"));
    for (std::size_t h = 0; h < whole->horizontal.size(); ++h) {
      Planes->addItem(QString::fromStdString(FocusText(*whole, PlaneFocus{h})));
    }
  } else {
    for (std::size_t h = 0; h < whole->horizontal.size(); ++h) {
      Planes->setItemText(static_cast<int>(h) + 1, QString::fromStdString(FocusText(*whole, PlaneFocus{h})));
    }
  }
  const PlaneFocus focus = controller_.Focus();
  Planes->setCurrentIndex(focus.plane ? static_cast<int>(*focus.plane) + 1 : 0);
}

void TDiagramsWindow::CurveChanged() {
  if (!isVisible()) return;  // a shown window paints the curve as it is then
  if (!controller_.Dragging()) RefreshPlanes();
  if (controller_.Dragging()) {
    // One frame at most every kDiagramsFrameMs, the changes in between
    // gathered into it.
    if (!frame_->isActive()) frame_->start();
    return;
  }
  frame_->stop();
  update();
}

void TDiagramsWindow::showEvent(QShowEvent* event) {
  RefreshPlanes();
  QWidget::showEvent(event);
}

void TDiagramsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  shown_ = controller_.CurveNow();
  const QRectF drawing(0, 0, width(), std::max(1, height() - kButtonRow));
  DiagramData diagrams = source_.Data();
  // The curve in candela, or the sections of the whole distribution, drawn
  // on the scale the pointer edits by.
  if (PolarEditable()) {
    const PolarScale scale = Frame().scale;
    if (diagrams.file) {
      std::vector<SectionValues> values;
      for (const PlaneSection& section : diagrams.file->sections) values.push_back({section.label, section.right, section.left});
      diagrams.polar = SectionsDiagramOnScale(diagrams.file->data->vertical, values, diagrams.file->figures.beamAngleDeg,
                                              diagrams.file->figures.fieldAngleDeg, scale);
    } else {
      diagrams.polar = PolarDiagramOnScale(shown_, diagrams.figures, scale);
    }
  }
  PaintDiagramSheet(painter, drawing.adjusted(8, 8, -8, 0), diagrams);
  ++paints_;
}

PolarFrame TDiagramsWindow::Frame() const {
  const QRectF drawing = QRectF(0, 0, width(), std::max(1, height() - kButtonRow)).adjusted(8, 8, -8, 0);
  const PolarPlacement placed = PolarPlacementInSheet(drawing);
  // Fitted to the peak of what is drawn: the whole distribution's, or the
  // curve's.
  const std::shared_ptr<const PhotometricData> whole = held_ ? nullptr : controller_.WholeNow();
  // The largest value of the table is the distribution's peak.
  const double peak = whole && !whole->candela.empty()
                          ? *std::max_element(whole->candela.begin(), whole->candela.end())
                          : ComputePhotometry(controller_.CurveNow()).peakCd;
  const PolarScale scale = held_ ? *held_ : FitPolarScale(choice_, peak);
  return {placed.centre.x(), placed.centre.y(), placed.radius, scale};
}

void TDiagramsWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !PolarEditable()) return QWidget::mousePressEvent(event);
  const PolarFrame frame = Frame();
  const std::optional<EditTarget> target = PolarTargetAt(frame, event->position().x(), event->position().y());
  if (!target || controller_.Dragging()) return;
  held_ = frame.scale;
  controller_.DiagramPointerAt(target);
  controller_.DiagramButtonDown();
}

bool TDiagramsWindow::PolarEditable() const {
  return source_.Units() == DiagramUnits::Candela;
}

void TDiagramsWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!PolarEditable()) return controller_.DiagramPointerAt(std::nullopt);
  controller_.DiagramPointerAt(PolarTargetAt(Frame(), event->position().x(), event->position().y()));
}

void TDiagramsWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  controller_.DiagramButtonUp();
  // The scale refits to the curve as the drag left it.
  held_.reset();
  update();
}

void TDiagramsWindow::hideEvent(QHideEvent* event) {
  // A window closed under a held button gets no release: its drag ends
  // here, and the readout forgets its pointer.
  controller_.DiagramButtonUp();
  controller_.DiagramPointerAt(std::nullopt);
  held_.reset();
  QWidget::hideEvent(event);
}

void TDiagramsWindow::leaveEvent(QEvent* event) {
  controller_.DiagramPointerAt(std::nullopt);
  QWidget::leaveEvent(event);
}
