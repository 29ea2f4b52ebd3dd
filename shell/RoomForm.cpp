/*
 * A room window whose spin boxes start from a default Room and whose labels show ComputeRoom's
 * result for the curve being edited. Field changes recompute at once. Curve changes arrive through
 * a controller listener, registered in the constructor and removed in the destructor, which only
 * starts a single-shot timer, so several changes within one frame give one recompute.
 */
#include "shell/RoomForm.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <string>

#include "datasheet/DatasheetText.h"
#include "edit/EditorController.h"
#include "model/Curve.h"
#include "photometric/CurveData.h"

namespace {

// The C locale makes "." the decimal point whatever the user's locale; values past the range are
// clamped, so 1500 m shows as 1000 m.
QDoubleSpinBox* Metres(double value, double minimum) {
  auto* box = new QDoubleSpinBox;
  box->setLocale(QLocale::c());
  box->setRange(minimum, 1000);
  box->setDecimals(2);
  box->setSingleStep(0.1);
  box->setSuffix(QStringLiteral(" m"));
  box->setValue(value);
  return box;
}

// A fraction becomes a whole percent, rounded, so 0.7 shows as 70 %; the box tops out at 99.
QSpinBox* Percent(double fraction) {
  auto* box = new QSpinBox;
  box->setLocale(QLocale::c());
  box->setRange(0, 99);
  box->setSuffix(QStringLiteral(" %"));
  box->setValue(static_cast<int>(std::lround(100 * fraction)));
  return box;
}

QString Text(const std::string& text) { return QString::fromUtf8(text); }

}  // namespace

TRoomForm::TRoomForm(QWidget* owner, EditorController& controller)
    : QWidget(owner, Qt::Window), controller_(controller) {
  setWindowTitle(QString::fromUtf8(kRoomCaption));
  const Room room;
  Length = Metres(room.lengthM, 0.1);
  Width = Metres(room.widthM, 0.1);
  Height = Metres(room.heightM, 0.1);
  // The work plane may sit on the floor at 0 m, while the room's dimensions start at 0.1 m.
  WorkPlane = Metres(room.workPlaneM, 0);
  Ceiling = Percent(room.ceiling);
  Walls = Percent(room.wall);
  Floor = Percent(room.floor);
  Count = new QSpinBox;
  Count->setLocale(QLocale::c());
  Count->setRange(1, 10000);
  Count->setValue(room.count);
  Maintenance = new QDoubleSpinBox;
  Maintenance->setLocale(QLocale::c());
  Maintenance->setRange(0, 1);
  Maintenance->setDecimals(2);
  Maintenance->setSingleStep(0.05);
  Maintenance->setValue(room.maintenanceFactor);
  Illuminance = new QLabel;
  QFont large = Illuminance->font();
  large.setBold(true);
  Illuminance->setFont(large);
  Details = new QLabel;

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Length"), Length);
  fields->addRow(QStringLiteral("Width"), Width);
  fields->addRow(QStringLiteral("Height"), Height);
  fields->addRow(QStringLiteral("Work plane"), WorkPlane);
  fields->addRow(QStringLiteral("Ceiling"), Ceiling);
  fields->addRow(QStringLiteral("Walls"), Walls);
  fields->addRow(QStringLiteral("Floor"), Floor);
  fields->addRow(QStringLiteral("Luminaires"), Count);
  fields->addRow(QStringLiteral("Maintenance factor"), Maintenance);
  fields->addRow(QStringLiteral("Average illuminance"), Illuminance);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(Details);

  // Every field change recomputes at once, without the frame timer.
  for (QDoubleSpinBox* box : {Length, Width, Height, WorkPlane, Maintenance})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { Recompute(); });
  for (QSpinBox* box : {Ceiling, Walls, Floor, Count})
    connect(box, &QSpinBox::valueChanged, this, [this] { Recompute(); });

  frame_ = new QTimer(this);
  frame_->setSingleShot(true);
  frame_->setInterval(kRoomFrameMs);
  connect(frame_, &QTimer::timeout, this, [this] { Recompute(); });
  // Told of every change of the curve: the result follows at the next
  // frame, the changes in between gathered into it.
  listener_ = controller_.AddCurveListener([this] {
    // A hidden form ignores the change (ToggleRoom recomputes before showing it), and a timer
    // already running covers this change too.
    if (isVisible() && !frame_->isActive()) frame_->start();
  });
  // Fills the labels before the first showing.
  Recompute();
}

TRoomForm::~TRoomForm() { controller_.RemoveCurveListener(listener_); }

Room TRoomForm::FieldsRoom() const {
  Room room;
  room.lengthM = Length->value();
  room.widthM = Width->value();
  room.heightM = Height->value();
  room.workPlaneM = WorkPlane->value();
  // Percent boxes go back to fractions: 70 gives 0.7.
  room.ceiling = Ceiling->value() / 100.0;
  room.wall = Walls->value() / 100.0;
  room.floor = Floor->value() / 100.0;
  room.count = Count->value();
  room.maintenanceFactor = Maintenance->value();
  return room;
}

void TRoomForm::Recompute() {
  const Room room = FieldsRoom();
  Shown = ComputeRoom(PhotometricDataOfCurve(controller_.CurveNow()), room);
  // Geometry is checked before the flux: an invalid room reports the work plane even when the
  // curve's flux is not finite.
  if (!Shown.valid) {
    Illuminance->setText(QStringLiteral("none"));
    Details->setText(QStringLiteral("The work plane must lie below the ceiling."));
    return;
  }
  if (!std::isfinite(Shown.averageLux)) {
    Illuminance->setText(QStringLiteral("none"));
    Details->setText(QStringLiteral("The curve has no finite flux."));
    return;
  }
  // Values of magnitude 100 or more ask DatasheetNumber for 0 places and smaller ones for 1: 312.4
  // lx asks for 0, 45.27 for 1, and -150 for 0 because of fabs.
  const auto figure = [](double value) { return DatasheetNumber(value, std::fabs(value) >= 100 ? 0 : 1); };
  Illuminance->setText(Text(figure(Shown.averageLux) + " lx"));
  Details->setText(Text("RCR " + DatasheetNumber(Shown.rcr, 2) + ", CU " + DatasheetNumber(Shown.cu, 2) +
                        " of the luminaire's " + figure(Shown.fluxLm) + " lm\nfloor cavity reflectance " +
                        DatasheetNumber(100 * Shown.floorCavityReflectance, 0) + " %"));
}
