#pragma once
// The application object: runs the event loop and shows any error that
// escapes an event handler in a message box, after which the tool goes on.

#include <QApplication>
#include <exception>
#include <functional>
#include <string>

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the message box for an error: the error icon, one OK button, the
  // application's title, and the message with "." added where it is due.
  void ShowException(const std::exception& error);

  // The title of message boxes.
  std::string Title = "Project1";
};

// Runs an event handler and shows an error that leaves it in the message
// box, as for any error that reaches the event loop, before it can unwind
// through Qt's own frames (Qt does not allow an exception to leave a slot;
// one that does leaks or worse). Without a TApplication the error goes on.
void ShowErrorsOf(const std::function<void()>& handler);
