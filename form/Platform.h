#pragma once

#include "WindowDrag.h"

#include <QRect>

class QWidget;

namespace form {

// Turns off Qt's scaling for high-density screens, so that one form pixel is one device
// pixel and the screen's pixels per inch are what the desktop reports. Must run before Qt's
// application object exists.
void preparePlatform();

// The screen's logical pixels per inch in the vertical direction (96 at the standard setting).
int screenPixelsPerInch();

// Qt sizes its own text (tooltips) in points at the screen's density; where the desktop
// reports a density no screen has, that text is sized for the nearest one screens have
// instead, so a tooltip is neither empty nor larger than any screen. Call once the
// application object exists.
void boundTheDensityOfQtsOwnText(int pixelsPerInch);

// Whether the program reaches the desktop through Wayland. A Wayland compositor blends no
// window at a given opacity, keeps no window above the others and places windows itself, so
// a few things are done differently there.
bool onWayland();

// The window manager is asked who it is once, and then known: a lengthening drag places the
// window at every step and asks the server nothing for it. It can be replaced while the
// program runs, so each press calls this, and the next need asks again.
void forgetWindowManager();

// How a drag moves a window on the desktop the program runs on now.
DragMode dragModeOfDesktop();

// Where the window really is and how big, as the window system says: a window manager may
// have placed it elsewhere than the program asked, without Qt having heard of it yet.
QRect windowGeometry(const QWidget& window);

// Asks for a frameless window's place and size in one request, wherever on (or off) the
// screen the window manager allows: the place goes with every change of size, since several
// managers push a window that merely grows back onto the screen.
void placeWindow(QWidget& window, QRect geometry);

// Moves a framed window so that its client area's top-left corner is at `position`, also
// right after it was shown, before Qt has heard where the window manager put it.
void moveClientTo(QWidget& window, QPoint position);

// Brings the window back if the window manager minimised it.
void restoreIfMinimised(QWidget& window);

} // namespace form
