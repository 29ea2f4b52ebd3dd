#pragma once
// "Transform…" in the main window's context menu: a small modal form that
// asks for one transform of the whole distribution (edit/TransformRequest.h:
// a rotation or tilt in degrees, a mirror, a symmetry, a regular grid) and
// gives the request; the controller applies it as one undo step.

#include <QDialog>
#include <optional>

#include "edit/TransformRequest.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

inline constexpr const char* kTransformCaption = "Transform";

class TTransformForm : public QDialog {
 public:
  explicit TTransformForm(QWidget* owner);

  // Shows the form modally; the request when the user confirmed it.
  std::optional<TransformRequest> Execute();

  // The request the fields describe now.
  TransformRequest FieldsRequest() const;

  QComboBox* Kind;
  QDoubleSpinBox* First;
  QDoubleSpinBox* Second;

 private:
  // The number fields that the kind takes are enabled.
  void KindChanged();
};
