#pragma once
// The small modal form that asks, before an export, what the file should
// say about the luminaire: its name, the manufacturer, the lamp and the
// input watts. Every field may stay empty; the watts, when given, are a
// number of 0 or more with "." as the decimal point.

#include <QDialog>

#include "edit/LoadedFile.h"
#include "model/LuminaireInfo.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TLuminaireForm : public QDialog {
 public:
  explicit TLuminaireForm(QWidget* owner);

  // Shows `info` in the fields and runs the form modally. True when the user
  // confirmed with valid watts; `info` then holds what the fields say.
  // Cancelling leaves `info` as it was.
  bool Execute(LuminaireInfo& info);

  QLineEdit* LuminaireEdit;
  QLineEdit* ManufacturerEdit;
  QLineEdit* LampEdit;
  QLineEdit* WattsEdit;
  // Tells what is wrong with the watts; hidden while they are fine.
  QLabel* WattsError;
  QDialogButtonBox* Buttons;

  void accept() override;

 private:
  // Shows the watts' message, the form growing to hold it so that the
  // fields keep their height and no line of the message is cut.
  void ShowWattsError();
};

// The luminaire the form starts with is the controller's RememberedLuminaire()
// (edit/EditorDocument.h): as last confirmed, or as the last Load set it.
