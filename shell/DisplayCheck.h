#pragma once
// The window needs a display. Without one, Qt's start ends in an abort with
// several lines of its own; here the tool says so in one line on standard
// error and exits with status 1 instead.

#include <string>

// Why the window cannot open, in one line without the program's name, or
// empty when the platform that Qt will take (QT_QPA_PLATFORM, else X11) has
// what it needs: DISPLAY for X11, WAYLAND_DISPLAY for Wayland; platforms
// that need no display server (offscreen, vnc, linuxfb, ...) always pass.
std::string MissingDisplayProblem();

// While it lives (around the creation of the application object), Qt's
// messages are held back; a fatal one (a display named but not reachable)
// prints "Project1: cannot open the window: " with the first message held,
// and ends the process with status 1. The messages held are passed on when
// it ends normally.
class PlatformStartGuard {
 public:
  PlatformStartGuard();
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};
