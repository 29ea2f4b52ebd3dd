#include "shell/Unit1.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/WindowLayout.h"
#include "platform/MainWindow.h"
#include "platform/PixelCopy.h"
#include "shell/Application.h"
#include "shell/EditorActions.h"
#include "shell/FileDialogs.h"
#include "shell/MenuCommands.h"

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kIesFilter = "ies|*.ies";

QPushButton* MakeButton(QWidget* parent, const char* caption, int left) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setGeometry(left, kButtonTop, kButtonWidth, kButtonHeight);
  return button;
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
      // Three bytes a pixel, as the off-screen bitmaps hold them: the colours
      // are 24-bit either way, and a fourth byte would cost the window a
      // further 0.4 MB for nothing. Painting it on the screen converts only
      // the rows repainted.
      framebuffer_(kClientWidth, kClientHeight, QImage::Format_BGR888) {
  Form1 = this;
  setWindowTitle(QString::fromLatin1(kFormCaption));
  setFixedSize(kClientWidth, kClientHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);

  // The system colours follow the application palette.
  SetSystemColor(clBtnFace, PaletteRgb(palette(), QPalette::Button));
  SetSystemColor(clWindowText, PaletteRgb(palette(), QPalette::WindowText));

  canvas_.SetSurface({framebuffer_.bits(), framebuffer_.width(), framebuffer_.height(),
                      static_cast<std::ptrdiff_t>(framebuffer_.bytesPerLine()), PixelLayout::Bgr24});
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
  // The timer runs only while the left button is held (the controller
  // starts it at the press and stops it at the release or at a failed
  // tick): a tick with the button up does nothing, so an idle window costs
  // no processor time.
  connect(Timer1, &QTimer::timeout, this, [this] {
    RunHandler([this] { Timer1Timer(); });
    FlushCanvas();
  });

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Filter = kIesFilter;
  EditorActions = new TEditorActions(this, controller_, {Button1, Button2, Button3});
  Commands = new TMenuCommands(this, controller_, *EditorActions);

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
  // The diagrams window and the room form listen to the controller, a
  // member that goes before the window's children do.
  delete Commands;
  AttachMainWindow(nullptr, clBtnFace);
  delete SaveDialog1;
  delete OpenDialog1;
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() { controller_.Start(); }

void TForm1::FormPaint() { controller_.Paint(); }

void TForm1::FormMouseDown(TMouseButton button, int, int) {
  if (button == mbLeft) controller_.LeftButtonDown();
}

void TForm1::FormMouseUp(TMouseButton button, int, int) {
  if (button == mbLeft) controller_.LeftButtonUp();
}

void TForm1::FormMouseMove(int x, int y) { controller_.PointerMoved(x, y); }

void TForm1::Button1Click() { controller_.Save(); }

void TForm1::Button2Click() { controller_.Load(); }

void TForm1::Button3Click() { controller_.Reset(); }

void TForm1::Timer1Timer() { controller_.Tick(); }

void TForm1::StartTicks() { Timer1->start(); }

void TForm1::StopTicks() { Timer1->stop(); }

std::optional<std::string> TForm1::ChooseSaveName() {
  if (!SaveDialog1->Execute()) return std::nullopt;
  return SaveDialog1->FileName;
}

std::optional<std::string> TForm1::ChooseLoadName() {
  if (!OpenDialog1->Execute()) return std::nullopt;
  return OpenDialog1->FileName;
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
  const QRect area = event->rect().intersected(framebuffer_.rect());
  // The screen takes 32-bit pixels: the area goes over in strips of a few
  // rows converted into one small picture kept for the purpose, not the
  // whole picture at once, which Qt would convert into a copy as large on
  // a pool of threads kept alive afterwards.
  if (strip_.isNull()) strip_ = QImage(kClientWidth, kStripRows, QImage::Format_RGB32);
  for (int top = area.top(); top <= area.bottom(); top += kStripRows) {
    const int rows = std::min(kStripRows, area.bottom() + 1 - top);
    for (int row = 0; row < rows; ++row) {
      CopyBgrToXrgb(framebuffer_.constScanLine(top + row) + 3 * static_cast<std::ptrdiff_t>(area.left()),
                    reinterpret_cast<std::uint32_t*>(strip_.scanLine(row)), area.width());
    }
    painter.drawImage(QPoint(area.left(), top), strip_, QRect(0, 0, area.width(), rows));
  }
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
  RunHandler([&] { FormMouseDown(button, at.x(), at.y()); });
  FlushCanvas();
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ToMouseButton(event->button(), button)) return;
  const QPoint at = event->position().toPoint();
  RunHandler([&] { FormMouseUp(button, at.x(), at.y()); });
  FlushCanvas();
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  RunHandler([&] { FormMouseMove(at.x(), at.y()); });
  FlushCanvas();
}

void TForm1::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  RunHandler([this] { controller_.PointerLeft(); });
  FlushCanvas();
}
