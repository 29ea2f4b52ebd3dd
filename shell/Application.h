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
  // application's title, and the message with "." added where it is due;
  // for an I/O error that tells where it failed (its Detail), that place
  // beneath the message as the box's informative text ("In lamp.ies.").
  void ShowException(const std::exception& error);

  // The title of message boxes.
  std::string Title = "Project1";
};

// Runs an event handler and shows an error escaping it in the error box
// right there, so that the error never unwinds through the framework's own
// event delivery (which does not support it and would leak the event).
// Every handler of the main window (clicks, timer ticks, mouse events, the
// first paint) runs through here. Returns false when an error was shown.
bool RunHandler(const std::function<void()>& handler);
