#pragma once
// The "Shape…" window: makes the whole curve from the numbers of a
// datasheet (model/Shapes.h). A kind (spot or flood, batwing, key points,
// cosine power, uniform), its numbers, and the peak in cd or the flux in
// lm; "Lambertian" and "Uniform" are one-click starts. Every change is
// previewed at once in the main window (and in the windows that follow the
// curve) through the controller's curve on trial, with no undo step; the
// window shows the readout's figures of it, or why the numbers cannot be
// met. "Apply" makes the previewed curve one undo step; "Cancel", Escape
// and closing put the curve back as it was. The window is modal: nothing
// else changes the curve while it is open.
//
// Numbers are typed in the user's locale, as in the Values window. The
// key points are a list of angle and candela that can be edited row by row
// or pasted (Ctrl+V: rows of angle and candela, read by the tables' rules).

#include <QDialog>
#include <QTableWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/Curve.h"

class EditorController;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The object name of the context menu's entry, by which the Values window
// finds it among the main window's actions.
inline constexpr const char* kShapeActionName = "shapeAction";

// The key-point list: Ctrl+V goes to the window.
class TKeyPointGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  std::function<void()> OnPaste;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TShapeWindow : public QDialog {
 public:
  enum Kind { kSpot = 0, kBatwing, kKeyPoints, kCosine, kUniform };

  TShapeWindow(QWidget* owner, EditorController& controller);

  // Shows the window (modal) and previews the numbers it holds.
  void Open();
  // Previews the numbers as they stand: the curve, or the message why not.
  void Preview();
  // The key points from the clipboard's rows of angle and candela.
  void PasteKeyPoints();

  QComboBox* KindBox;
  QLineEdit* Beam;
  QLineEdit* Field;
  QLineEdit* PeakAngle;
  QLineEdit* Ratio;
  QLineEdit* Cutoff;
  QLineEdit* Exponent;
  TKeyPointGrid* Points;
  QComboBox* LevelFigure;  // 0: peak (cd), 1: flux (lm)
  QLineEdit* LevelValue;
  QPushButton* Lambertian;
  QPushButton* Uniform;
  QPushButton* ApplyButton;
  QPushButton* CancelButton;
  QLabel* Figures;  // the readout's figures of the preview
  QLabel* Message;  // why the numbers cannot be met; empty when they can

  void done(int result) override;

 private:
  // The parts of the window, built once by the constructor: the key-point
  // page with its buttons, the row of buttons at the foot, and the
  // connections that preview every change.
  QWidget* KeyPointsPage();
  QHBoxLayout* ButtonRow();
  void ConnectPreview();
  // The curve the numbers make; throws ShapeError with the reason.
  Curve Made() const;
  double NumberOf(const QLineEdit* field, const char* what) const;
  void SetPoints(const std::vector<std::pair<double, double>>& points);

  EditorController& controller_;
  QStackedWidget* pages_;
  bool filling_ = false;
  bool placed_ = false;
};
