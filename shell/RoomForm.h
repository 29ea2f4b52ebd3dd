#pragma once
// "Room…" in the main window's context menu: a small window beside the main
// one with a room's length, width, height and work-plane height (metres),
// the ceiling's, the walls' and the floor's reflectances (%), the number of
// luminaires and the maintenance factor, and the average illuminance on the
// work plane by the lumen method with the room cavity ratio and the
// coefficient of utilisation it used (datasheet/DatasheetTables.h:
// ComputeRoom; the form only wires the fields to it). The luminaire is the
// curve being edited, taken as a one-plane file of its own flux
// (PhotometricDataOfCurve). The result follows every change of a field at
// once and every change of the curve through the controller's listener, at
// most once every kRoomFrameMs.
//
// The numbers read and show "." as the decimal point whatever the locale.

#include <QWidget>

#include "datasheet/DatasheetTables.h"

class EditorController;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTimer;

inline constexpr const char* kRoomCaption = "Room";
inline constexpr int kRoomFrameMs = 16;

class TRoomForm : public QWidget {
 public:
  // A top-level window owned by `owner` (it closes with it), its fields
  // filled with Room's values.
  TRoomForm(QWidget* owner, EditorController& controller);
  ~TRoomForm() override;

  // The room the fields describe.
  Room FieldsRoom() const;
  // Computes and shows the result now.
  void Recompute();

  QDoubleSpinBox* Length;
  QDoubleSpinBox* Width;
  QDoubleSpinBox* Height;
  QDoubleSpinBox* WorkPlane;
  QSpinBox* Ceiling;
  QSpinBox* Walls;
  QSpinBox* Floor;
  QSpinBox* Count;
  QDoubleSpinBox* Maintenance;
  QLabel* Illuminance;  // "312 lx", or why there is none
  QLabel* Details;      // the RCR, the CU and the flux it used
  RoomResult Shown{};   // what the labels show

 private:
  EditorController& controller_;
  int listener_;
  QTimer* frame_;
};
