#pragma once
// The "Diagrams" window: a second top-level window beside the main one that
// shows the curve being edited as the polar diagram, the cone diagram, the
// zonal lumen table and the readout's figures (report/DiagramPainting.h),
// scaled to the window's size, with a choice of units and a button that
// exports the report. A loaded file not yet edited is shown from its own
// data (shell/DiagramsSource.h).
//
// It follows every change of the curve through the controller's listener:
// during a drag it redraws at most every kDiagramsFrameMs, else (Reset,
// Load, Undo, Redo, the end of a drag) at the next pass of the event loop.
//
// The polar diagram is editable: a left drag on it sets the intensity under
// the pointer (edit/PolarEditing.h) through the controller, one undo step a
// drag; its scale holds still while the button is down and refits on
// release. "Log scale" and "Zoom" choose the diagram's radial scale.

#include <QWidget>
#include <functional>

#include <optional>

#include "edit/PolarEditing.h"
#include "model/Curve.h"
#include "model/PolarScale.h"

class EditorController;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTimer;
class TDiagramsSource;

inline constexpr int kDiagramsFrameMs = 16;
inline constexpr const char* kDiagramsCaption = "Diagrams";

class TDiagramsWindow : public QWidget {
 public:
  // A top-level window owned by `owner` (it closes with it and never keeps
  // the run going alone). `exportReport` runs when the export button is
  // clicked. What it shows comes from `source`, which outlives it.
  TDiagramsWindow(QWidget* owner, EditorController& controller, TDiagramsSource& source,
                  std::function<void()> exportReport);
  ~TDiagramsWindow() override;

  QPushButton* ExportButton;
  // The unit of the diagrams: "cd" or "cd/klm" (TDiagramsSource::Units).
  QComboBox* UnitsBox;
  QCheckBox* LogScale;
  QComboBox* Zoom;
  // The planes in focus of a whole distribution of several planes ("All
  // planes", then each plane's "C 45°"), hidden otherwise; a choice puts
  // them in focus (EditorController::SetFocus) and follows the focus as it
  // changes elsewhere.
  QComboBox* Planes;
  // The polar diagram's place on the window and its scale as drawn now.
  PolarFrame Frame() const;
  // The polar diagram in candela is drawn on the scale a drag on it edits
  // by: the curve's, or a whole distribution's sections; the diagram in
  // cd/klm is shown only.
  bool PolarEditable() const;
  // The curve the window last painted, and how many paints it has done.
  const Curve& ShownCurve() const { return shown_; }
  int Paints() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void CurveChanged();
  // The plane choice made to match the distribution and its focus.
  void RefreshPlanes();

  EditorController& controller_;
  TDiagramsSource& source_;
  int listener_;
  QTimer* frame_;
  Curve shown_{};
  PolarScaleChoice choice_;
  std::optional<PolarScale> held_;  // the scale held during a drag
  int paints_ = 0;
};
