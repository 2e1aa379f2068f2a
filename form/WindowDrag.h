#pragma once

#include "Types.h"

#include <QPoint>

class QWidget;

namespace form {

// How a drag on a frameless window moves the window. Window managers differ in what they let
// a program do, so the mode is chosen once per drag from the desktop (see dragModeOfDesktop).
enum class DragMode {
    // The program moves the window under the pointer itself: exact wherever the manager
    // honours the places a program asks for (no manager, openbox, xfwm4, fluxbox, icewm on
    // the screen).
    FollowPointer,
    // The manager moves it, as in a drag on a title bar, from the press on: for managers that
    // keep program-placed windows inside the screen (mutter, kwin) and for Wayland.
    WindowManager,
};

// Where a window that stood at `windowStart` when the pointer grabbed it at `press` stands
// with the pointer at `pointer`: the grabbed point stays under the pointer.
constexpr QPoint draggedWindowPosition(QPoint windowStart, QPoint press, QPoint pointer) {
    return windowStart + (pointer - press);
}

// One drag of a window with the left button, from the press until the button is up.
class WindowDrag {
public:
    // Starts the drag at the press at `press` (screen coordinates).
    WindowDrag(QWidget& window, DragMode mode, QPoint press);

    // The pointer moved to `pointer` with `held` buttons down. Returns whether the drag goes
    // on: it ends on the first event that shows the left button up, however the release went
    // astray (a manager that took the pointer keeps the release to itself).
    bool pointerMoved(QPoint pointer, MouseButtons held);
    // The left button came up, and the program saw it.
    void released();

private:
    QWidget& m_window;
    DragMode m_mode;
    QPoint m_press;
    QPoint m_windowStart;
};

} // namespace form
