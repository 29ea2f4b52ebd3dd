#include "shell/DiagramsWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "edit/EditorController.h"
#include "model/LightModel.h"
#include "report/DiagramPainting.h"
#include "shell/Application.h"
#include "shell/DiagramsSource.h"

namespace {
constexpr int kButtonRow = 40;  // pixels below the drawing for the button
}  // namespace

TDiagramsWindow::TDiagramsWindow(QWidget* owner, EditorController& controller, std::function<void()> exportReport)
    : QWidget(owner, Qt::Window), controller_(controller), frame_(new QTimer(this)) {
  setWindowTitle(QString::fromLatin1(kDiagramsCaption));
  setAttribute(Qt::WA_QuitOnClose, false);
  setAutoFillBackground(false);
  resize(static_cast<int>(kSheetSize.width() * 0.8), static_cast<int>(kSheetSize.height() * 0.8) + kButtonRow);
  setMinimumSize(320, 240);

  ExportButton = new QPushButton(QString::fromUtf8("Export report\u2026"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* row = new QHBoxLayout();
  UnitsBox = new QComboBox(this);
  UnitsBox->addItem(QStringLiteral("cd"));
  UnitsBox->addItem(QStringLiteral("cd/klm"));
  UnitsBox->setCurrentIndex(ChosenDiagramUnits() == DiagramUnits::CandelaPerKlm ? 1 : 0);
  UnitsBox->setToolTip(QStringLiteral("The unit of the polar diagram: candela, or candela per 1000 lumens"));
  connect(UnitsBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    ChosenDiagramUnits() = index == 1 ? DiagramUnits::CandelaPerKlm : DiagramUnits::Candela;
    update();
  });
  row->addWidget(UnitsBox);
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

void TDiagramsWindow::CurveChanged() {
  if (!isVisible()) return;  // a shown window paints the curve as it is then
  if (controller_.Dragging()) {
    // One frame at most every kDiagramsFrameMs, the changes in between
    // gathered into it.
    if (!frame_->isActive()) frame_->start();
    return;
  }
  frame_->stop();
  update();
}

void TDiagramsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  shown_ = IntensityCurve;
  const QRectF drawing(0, 0, width(), std::max(1, height() - kButtonRow));
  PaintDiagramSheet(painter, drawing.adjusted(8, 8, -8, 0), CurrentDiagramData());
  ++paints_;
}
