#pragma once
// Editing the curve with the mouse: one step per timer tick while the left
// button is held over the chart.

// Timer step: while the left button is held over the chart box, sets the
// sample under the pointer and smooths its neighbourhood, redrawing the
// chart on the main window.
void EditCurve();
