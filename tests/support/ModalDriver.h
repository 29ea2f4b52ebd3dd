#pragma once
// Answers the modal windows that a click in a window test opens, polling
// for them on a timer while the click's nested event loop runs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

// The file dialog gets a name typed in (or is cancelled); error boxes are
// accepted and their texts and informative texts kept; questions get
// `answer`, their texts kept.
class ModalDriver {
 public:
  ModalDriver() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  // The next file dialog gets `name` typed in and is confirmed; an empty
  // name cancels it. `beforeConfirm` runs just before the confirmation,
  // `onBox` when a message box shows.
  std::string name;
  bool cancel = false;
  std::function<void()> beforeConfirm;
  std::function<void()> onBox;

  QMessageBox::StandardButton answer = QMessageBox::Yes;
  std::vector<std::string> questions;

  std::vector<std::string> boxTexts;
  // Each box's informative text (where its error failed), empty for none.
  std::vector<std::string> boxDetails;
  std::vector<QString> boxTitles;
  int dialogs = 0;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      ++dialogs;
      if (cancel) {
        dialog->reject();
        return;
      }
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      // Typing in the name field replaces the name the dialog was opened
      // with, which it shows selected in its list.
      for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->clearSelection();
      edit->setText(QFile::decodeName(QByteArray::fromStdString(name)));
      if (beforeConfirm) beforeConfirm();
      static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept
    } else if (auto* question = qobject_cast<QMessageBox*>(modal);
               question != nullptr && question->icon() == QMessageBox::Question) {
      questions.push_back(question->text().toStdString());
      question->button(answer)->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (onBox) onBox();
      boxTexts.push_back(box->text().toStdString());
      boxDetails.push_back(box->informativeText().toStdString());
      boxTitles.push_back(box->windowTitle());
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      EXPECT_EQ(box->buttons().size(), 1);
      box->accept();
    }
  }

  QTimer timer_;
};
