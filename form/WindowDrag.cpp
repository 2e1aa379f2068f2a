#include "WindowDrag.h"

#include "X11Desktop.h"

#include <QWidget>
#include <QWindow>

namespace form {

WindowDrag::WindowDrag(QWidget& window, DragMode mode, QPoint press)
    : m_window(window), m_mode(mode), m_press(press), m_windowStart(window.pos()) {
    if (m_mode != DragMode::WindowManager) {
        return;
    }
    // Started at the press, with the press's own position: the manager then moves the window
    // by the pointer's whole travel, the first motion included, and a drag of one motion too.
    const bool started = x11::startManagerMove(window, press) ||
                         (window.windowHandle() && window.windowHandle()->startSystemMove());
    if (!started) {
        m_mode = DragMode::FollowPointer;
    }
}

bool WindowDrag::pointerMoved(QPoint pointer, MouseButtons held) {
    if (!held.left) {
        released();
        return false;
    }
    // Motion that reaches the program in the manager's mode came before the manager took the
    // pointer (it may take a while when busy); following it keeps the window under the
    // pointer meanwhile, and the manager's own move, anchored at the press, carries on from
    // the right place. Without this a drag of one quick motion would not move at all.
    m_window.move(draggedWindowPosition(m_windowStart, m_press, pointer));
    return true;
}

void WindowDrag::released() {
    if (m_mode == DragMode::WindowManager) {
        // The release reached the program, so the manager has not taken the pointer yet (or
        // never will): without this it would take it with no button held, and the window
        // would follow the pointer until the next click.
        x11::cancelManagerMove(m_window);
    }
}

} // namespace form
