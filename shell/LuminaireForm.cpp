#include "shell/LuminaireForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kWattsMessage = "The input watts must be a number of 0 or more, with \".\" as the decimal point, or empty.";

QString WattsText(const std::optional<double>& watts) {
  if (!watts) return {};
  // The shortest text that reads back as the same number, with "." and
  // without an exponent, as ParseInputWatts takes it.
  return QString::number(*watts, 'f', QLocale::FloatingPointShortest);
}

std::string Utf8(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TLuminaireForm::TLuminaireForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Luminaire"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral("What the file says about the luminaire. Empty fields say that the "
                                          "distribution was drawn, not measured."),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* fields = new QFormLayout();
  LuminaireEdit = new QLineEdit(this);
  ManufacturerEdit = new QLineEdit(this);
  LampEdit = new QLineEdit(this);
  WattsEdit = new QLineEdit(this);
  WattsEdit->setPlaceholderText(QStringLiteral("75"));
  fields->addRow(QStringLiteral("&Luminaire:"), LuminaireEdit);
  fields->addRow(QStringLiteral("&Manufacturer:"), ManufacturerEdit);
  fields->addRow(QStringLiteral("L&amp:"), LampEdit);
  fields->addRow(QStringLiteral("Input &watts:"), WattsEdit);
  layout->addLayout(fields);

  WattsError = new QLabel(QString::fromUtf8(kWattsMessage), this);
  WattsError->setWordWrap(true);
  WattsError->setStyleSheet(QStringLiteral("color: #b00000"));
  WattsError->hide();
  layout->addWidget(WattsError);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(Buttons);
  connect(Buttons, &QDialogButtonBox::accepted, this, &TLuminaireForm::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(WattsEdit, &QLineEdit::textEdited, WattsError, &QWidget::hide);
}

void TLuminaireForm::accept() {
  std::optional<double> watts;
  if (!ParseInputWatts(Utf8(WattsEdit), watts)) {
    ShowWattsError();
    WattsEdit->setFocus();
    WattsEdit->selectAll();
    return;
  }
  QDialog::accept();
}

void TLuminaireForm::ShowWattsError() {
  WattsError->show();
  // The message wraps to as many lines as the width needs; the window's
  // minimum size does not count such lines, so the form grows by hand.
  layout()->activate();
  const int needed = heightForWidth(width());
  if (needed > height()) resize(width(), needed);
}

bool TLuminaireForm::Execute(LuminaireInfo& info) {
  LuminaireEdit->setText(QString::fromStdString(info.luminaire));
  ManufacturerEdit->setText(QString::fromStdString(info.manufacturer));
  LampEdit->setText(QString::fromStdString(info.lamp));
  WattsEdit->setText(WattsText(info.inputWatts));
  WattsError->hide();
  LuminaireEdit->setFocus();
  if (exec() != QDialog::Accepted) return false;
  std::optional<double> watts;
  if (!ParseInputWatts(Utf8(WattsEdit), watts)) return false;  // accept() let only valid watts through
  info = {Utf8(LuminaireEdit), Utf8(ManufacturerEdit), Utf8(LampEdit), watts};
  return true;
}
