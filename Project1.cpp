// Entry point: initialises the application, creates the main window and runs
// the event loop until the window is closed.

#include <QIcon>

#include "shell/Application.h"
#include "shell/Unit1.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  application.setWindowIcon(QIcon(QStringLiteral(":/project1/project1.png")));
  TForm1 form;
  form.show();
  return application.exec();
}
