#pragma once
// The main window as the drawing routines reach it: its drawing surface and
// its background colour. The shell attaches its window here when it is
// built; tests attach a canvas of their own.

#include "platform/Canvas.h"
#include "platform/Colors.h"

struct MainWindowSurface {
  TCanvas* canvas = nullptr;
  TColor color = clBtnFace;  // the window's background colour setting
};

void AttachMainWindow(TCanvas* canvas, TColor color);
// The attached window's canvas. Throws std::logic_error when none is attached.
TCanvas& MainWindowCanvas();
TColor MainWindowColor();
