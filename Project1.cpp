// Entry point: initialises the application, creates the main window and runs
// the event loop until the window is closed.

#include "shell/Application.h"
#include "shell/Unit1.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  TForm1 form;
  form.show();
  return application.exec();
}
