#include "shell/Unit1.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "edit/CurveEditing.h"
#include "edit/History.h"
#include "edit/ReadoutRefresh.h"
#include "edit/SliderDragging.h"
#include "ies/CurveFile.h"
#include "ies/IesWriter.h"
#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "platform/MainWindow.h"
#include "render/Chart.h"
#include "render/ParamPanel.h"
#include "render/Preview.h"
#include "shell/Application.h"
#include "shell/EditorActions.h"
#include "shell/ExportCommands.h"
#include "shell/FileDialogs.h"

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kIesFilter = "ies|*.ies";

QPushButton* MakeButton(QWidget* parent, const char* caption, int left) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setGeometry(left, kButtonTop, kButtonWidth, kButtonHeight);
  return button;
}

TShiftState ShiftStateOf(const QMouseEvent& event) {
  TShiftState state = 0;
  const Qt::KeyboardModifiers keys = event.modifiers();
  if (keys & Qt::ShiftModifier) state |= ssShift;
  if (keys & Qt::AltModifier) state |= ssAlt;
  if (keys & Qt::ControlModifier) state |= ssCtrl;
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) state |= ssLeft;
  if (buttons & Qt::RightButton) state |= ssRight;
  if (buttons & Qt::MiddleButton) state |= ssMiddle;
  return state;
}

bool ToMouseButton(Qt::MouseButton qtButton, TMouseButton& button) {
  switch (qtButton) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
  }
}

Rgb PaletteRgb(const QPalette& palette, QPalette::ColorRole role) {
  return palette.color(QPalette::Active, role).rgb() & 0xFFFFFFu;
}

}  // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      framebuffer_(kClientWidth, kClientHeight, QImage::Format_RGB32) {
  Form1 = this;
  setWindowTitle(QString::fromLatin1(kFormCaption));
  setFixedSize(kClientWidth, kClientHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);

  // The system colours follow the application palette.
  SetSystemColor(clBtnFace, PaletteRgb(palette(), QPalette::Button));
  SetSystemColor(clWindowText, PaletteRgb(palette(), QPalette::WindowText));

  canvas_.SetSurface({framebuffer_.bits(), framebuffer_.width(), framebuffer_.height(),
                      static_cast<std::ptrdiff_t>(framebuffer_.bytesPerLine()), PixelLayout::Xrgb32});
  canvas_.Brush.Color = Color;
  canvas_.FillRect({0, 0, kClientWidth, kClientHeight});
  canvas_.TakeDirtyRect();
  // A bitmap copied to the window (the preview's progress) shows at once.
  canvas_.OnChange = [this] { FlushCanvas(); };
  AttachMainWindow(&canvas_, Color);

  // Components, in the layout's order.
  Button1 = MakeButton(this, "Save", kButtonLefts[0]);
  Button2 = MakeButton(this, "Load", kButtonLefts[1]);
  Button3 = MakeButton(this, "Reset", kButtonLefts[2]);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);
  connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunHandler([this] { Button2Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { RunHandler([this] { Button3Click(); }); });

  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->Filter = kIesFilter;

  Timer1 = new QTimer(this);
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(1);
  // The timer runs only while the left button is held (FormMouseDown starts
  // it, FormMouseUp stops it): a tick with the button up does nothing, so an
  // idle window costs no processor time.
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (!RunHandler([this] { Timer1Timer(); })) {
      // The error box took the button's release; a drag whose step failed
      // ends here rather than failing again on every tick.
      DragActive = false;
      Timer1->stop();
    }
    FlushCanvas();
  });

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Filter = kIesFilter;
  EditorActions = new TEditorActions(this);
  InstallExportCommands(this, *EditorActions);

  // Centred on the desktop, placed by the tool itself so that it is centred
  // also where no window manager places it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->geometry();
    move(desktop.x() + (desktop.width() - kClientWidth) / 2,
         desktop.y() + (desktop.height() - kClientHeight) / 2);
  }

  FormCreate();
}

TForm1::~TForm1() {
  AttachMainWindow(nullptr, clBtnFace);
  delete SaveDialog1;
  delete OpenDialog1;
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  IntensityCurve.fill(0.0);
  PreviewBitmap.SetWidth(kPreviewWidth);
  PreviewBitmap.SetHeight(kPreviewHeight);
  PreviewBitmap.SetPixelFormat(pf24bit);
  ViewParams[vpAreaOfEditing] = 0;
  EditHistory.Clear();
}

void TForm1::FormPaint() {
  DrawParamPanel(clBlack);
  DrawChart(clRed);
  RenderPreview();
  DrawReadout();
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState, int, int) {
  if (button != mbLeft) return;
  // A drag is one undo step from the left press to its release. A press
  // while idle that finds a drag still open (its release was lost, say to
  // an error box) closes that drag as its own step first.
  if (!DragActive) {
    EndDragStep();
    BeginDragStep();
  }
  DragActive = true;
  Timer1->start();
}

void TForm1::FormMouseUp(TMouseButton button, TShiftState, int, int) {
  if (button != mbLeft) return;
  DragActive = false;
  Timer1->stop();
  EndDragStep();
  RenderPreview();
}

void TForm1::FormMouseMove(TShiftState, int x, int y) {
  PointerX = x;
  PointerY = y;
  ReadoutPointerMoved();
}

void TForm1::Button1Click() {
  if (!SaveDialog1->Execute()) return;
  SaveIesFile(IesFileName(SaveDialog1->FileName), IntensityCurve);
}

void TForm1::Button2Click() {
  if (!OpenDialog1->Execute()) return;
  LoadFile(OpenDialog1->FileName);
}

void TForm1::LoadFile(const std::string& fileName) {
  const Curve loaded = LoadCurveFile(fileName);
  RecordStep([&loaded] { IntensityCurve = loaded; });
  Repaint();
}

void TForm1::Button3Click() {
  RecordStep(ResetCurve);
  Repaint();
}

void TForm1::Timer1Timer() {
  EditCurve();
  DragSliders();
  ReadoutTick();
}

void TForm1::Repaint() {
  canvas_.Brush.Color = Color;
  canvas_.Brush.Style = bsSolid;
  canvas_.FillRect({0, 0, kClientWidth, kClientHeight});
  FormPaint();
  canvas_.TakeDirtyRect();
  repaint();
}

void TForm1::FlushCanvas() {
  const TRect dirty = canvas_.TakeDirtyRect();
  if (!dirty.Empty()) repaint(QRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top));
}

void TForm1::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, framebuffer_, area);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (firstShowDone_) return;
  firstShowDone_ = true;
  // The first platform paint; it runs here and not inside paintEvent, which
  // must never start another paint.
  RunHandler([this] { Repaint(); });
}

void TForm1::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ToMouseButton(event->button(), button)) return;
  const QPoint at = event->position().toPoint();
  const TShiftState shift = ShiftStateOf(*event);
  RunHandler([&] { FormMouseDown(button, shift, at.x(), at.y()); });
  FlushCanvas();
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ToMouseButton(event->button(), button)) return;
  const QPoint at = event->position().toPoint();
  const TShiftState shift = ShiftStateOf(*event);
  RunHandler([&] { FormMouseUp(button, shift, at.x(), at.y()); });
  FlushCanvas();
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const TShiftState shift = ShiftStateOf(*event);
  RunHandler([&] { FormMouseMove(shift, at.x(), at.y()); });
  FlushCanvas();
}

void TForm1::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  RunHandler([] { ReadoutPointerLeft(); });
  FlushCanvas();
}
