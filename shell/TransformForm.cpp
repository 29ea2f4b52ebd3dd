/*
 * Builds a small modal form: a combo box of transform kinds and two degree fields, which are
 * enabled according to how many numbers the chosen kind takes. FieldsRequest reads the three
 * controls into a TransformRequest at any moment. Execute runs the form and returns that request
 * only when the user presses OK.
 */
#include "shell/TransformForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

// Three decimals, from `lowest` up to 360 degrees. The value is set after the range, so Qt clamps
// it into that range.
QDoubleSpinBox* DegreeField(QWidget* parent, double value, double lowest) {
  auto* field = new QDoubleSpinBox(parent);
  field->setDecimals(3);
  field->setRange(lowest, 360);
  field->setValue(value);
  field->setSuffix(QString::fromUtf8("\u00B0"));
  return field;
}

}  // namespace

TTransformForm::TTransformForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QString::fromUtf8(kTransformCaption));
  Kind = new QComboBox(this);
  for (const TransformKind kind : kTransformKinds) Kind->addItem(QString::fromUtf8(TransformCaption(kind)));
  // The first number may go as low as -360. The second has a floor of 0.001, so it can never be
  // zero or negative.
  First = DegreeField(this, 90, -360);
  Second = DegreeField(this, 5, 0.001);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Transform:"), Kind);
  form->addRow(QStringLiteral("Degrees (C step):"), First);
  form->addRow(QString::fromUtf8("\u03B3 step:"), Second);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // The signal fires only on later changes of index, so KindChanged also runs once here to set the
  // fields' starting state.
  connect(Kind, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
  KindChanged();
}

void TTransformForm::KindChanged() {
  // TransformNumbers tells how many of the two fields the kind uses: 0 disables both, 1 enables
  // only First, 2 enables both.
  const int numbers = TransformNumbers(FieldsRequest().kind);
  First->setEnabled(numbers >= 1);
  Second->setEnabled(numbers >= 2);
}

TransformRequest TTransformForm::FieldsRequest() const {
  const int index = Kind->currentIndex();
  TransformRequest request;
  // currentIndex is -1 when the box has no current item; that falls back to the first kind, so the
  // index into kTransformKinds stays in range.
  request.kind = kTransformKinds[static_cast<std::size_t>(index < 0 ? 0 : index)];
  request.first = First->value();
  request.second = Second->value();
  return request;
}

std::optional<TransformRequest> TTransformForm::Execute() {
  // Cancel, Escape or closing the form gives nothing, and the caller changes nothing.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return FieldsRequest();
}
