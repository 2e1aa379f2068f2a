#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

// What the program asks of an X11 window manager directly, where Qt offers no call that says
// exactly what is meant. Every function does nothing (or answers "nothing") when the program
// does not run on X11.
namespace form::x11 {

// The running window manager's name as it announces itself ("Openbox", "KWin", "Mutter"...),
// or an empty string when no manager runs.
QString windowManagerName();

// Asks the window manager to move `window` as in a drag of its title bar that the left button
// began at `press` (screen coordinates). Giving the press's own position, not where the
// pointer is by the time the manager reads the request, keeps the grabbed point under the
// pointer. Returns whether the request went out.
bool startManagerMove(QWidget& window, QPoint press);
// Calls off a move asked for by startManagerMove, for when the button came up before the
// manager took the pointer: otherwise some managers would move the window with no button held.
void cancelManagerMove(QWidget& window);

// Asks for a window's place (of its client area), as the program itself.
void requestPosition(QWidget& window, QPoint position);

// Asks for a window's place and size in one request, as the program itself.
void requestGeometry(QWidget& window, QRect geometry);

// Asks for a window's place and size in one request sent as a pager sends it. Managers that
// keep program-placed windows inside the screen let a pager place them anywhere.
void requestGeometryAsPager(QWidget& window, QRect geometry);

// Whether the window manager has minimised (iconified) the window: it says so, or the window
// that Qt shows is not mapped.
bool isMinimised(const QWidget& window);
// Brings a minimised window back: mapping it again is how a program asks for that.
void restoreMinimised(QWidget& window);

// Where the window really is on the screen and how big, as the X server says; empty off X11.
std::optional<QRect> geometryOnScreen(const QWidget& window);

} // namespace form::x11
