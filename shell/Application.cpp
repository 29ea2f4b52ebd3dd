#include "shell/Application.h"

#include <QMessageBox>

#include "platform/InOutError.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromStdString(Title));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(std::runtime_error("Unexpected error"));
  }
  return true;
}

void TApplication::ShowException(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title),
                  QString::fromStdString(ErrorBoxText(error.what())), QMessageBox::Ok,
                  activeWindow());
  // Where the failure is goes beneath the message, leaving the message as
  // the error number's own.
  if (const auto* inOut = dynamic_cast<const EInOutError*>(&error); inOut != nullptr && !inOut->Detail.empty())
    box.setInformativeText(QString::fromStdString(ErrorBoxDetailText(inOut->Detail)));
  box.exec();
}

bool RunHandler(const std::function<void()>& handler) {
  auto* application = dynamic_cast<TApplication*>(QCoreApplication::instance());
  if (application == nullptr) {
    handler();
    return true;
  }
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    application->ShowException(error);
  } catch (...) {
    application->ShowException(std::runtime_error("Unexpected error"));
  }
  return false;
}
