// The yardstick of the tool's start-up: a bare Qt Widgets window of the main
// window's client size with the same three push buttons in the same places,
// and nothing else. With PROJECT1_FIRST_FRAME_REPORT set it reports its first
// frame as the tool does (shell/FirstFrameReport.h).

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "shell/FirstFrameReport.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Wexlow IES ______Quorrim_______"));
  window.setFixedSize(821, 521);
  const char* captions[] = {"Save", "Load", "Reset"};
  for (int k = 0; k < 3; ++k) {
    auto* button = new QPushButton(QString::fromLatin1(captions[k]), &window);
    button->setGeometry(8 + 80 * k, 488, 75, 25);
  }
  ReportFirstFrameOnRequest(window);
  window.show();
  return application.exec();
}
