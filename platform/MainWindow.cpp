#include "platform/MainWindow.h"

#include <stdexcept>

namespace {
MainWindowSurface window;
}

void AttachMainWindow(TCanvas* canvas, TColor color) { window = {canvas, color}; }

TCanvas& MainWindowCanvas() {
  if (window.canvas == nullptr) throw std::logic_error("no main window is attached");
  return *window.canvas;
}

TColor MainWindowColor() { return window.color; }
