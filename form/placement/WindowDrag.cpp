#include "form/placement/WindowDrag.h"

#include "form/desktop/Desktop.h"
#include "form/placement/ReachGeometry.h"

#include <QWidget>
#include <algorithm>
#include <optional>

namespace form {

WindowDrag::WindowDrag(QWidget& window, Desktop& desktop, QPoint press)
    // The client area's corner, which the program places: Qt's frame position, pos(), goes by
    // the frame Qt last heard of, and a manager that takes a border away after the mapping
    // (awesome) can leave Qt believing in a border that is gone.
    : m_window(window), m_desktop(desktop), m_press(press),
      m_windowStart(window.geometry().topLeft()), m_pointer(press) {
    if (m_desktop.dragging() == Placing::ByTheDesktop) {
        // A timer of no delay runs once the events already queued have been handled.
        m_mover = Mover::Waiting;
        m_caughtUp.setSingleShot(true);
        QObject::connect(&m_caughtUp, &QTimer::timeout, &m_caughtUp,
                         [this] { startDesktopMoveFromThePointer(); });
        m_caughtUp.start(0);
    }
}

void WindowDrag::startDesktopMoveFromThePointer() {
    if (m_ended || m_mover != Mover::Waiting) {
        return;
    }
    if (m_pointer != m_press && m_desktop.placing() == Placing::ByTheProgram) {
        m_desktop.place(m_window, QRect(draggedWindowPosition(m_windowStart, m_press, m_pointer),
                                        m_window.size()));
    }
    m_mover = m_desktop.startDesktopMove(m_window, m_pointer) ? Mover::Desktop : Mover::Program;
}

void WindowDrag::pressed(const MouseEvent& event, bool) {
    if (event.button == MouseButton::Left) {
        // A new left press: the last release went to the window manager's move. The press
        // is the form's again.
        end(std::nullopt);
        m_passesPressOn = true;
    }
    // Another button pressed during the drag changes nothing.
}

void WindowDrag::moved(const MouseEvent& event) {
    if (!event.held.left) {
        // The release went astray (a manager that took the pointer keeps it to itself): the
        // first event that shows the button up ends the drag, where that move left the window.
        end(std::nullopt);
        return;
    }
    m_pointer = event.globalPosition;
    if (m_mover == Mover::Program) {
        follow(event.globalPosition);
    } else if (m_mover == Mover::Desktop && m_desktop.dragging() == Placing::ByTheDesktop &&
               m_desktop.placing() == Placing::ByTheProgram) {
        // The desktop's move sends the program no motion, so this one came before the move
        // began, which then kept the window behind the pointer by this travel: it begins again
        // from here once the events queued with this one are in.
        m_mover = Mover::Waiting;
        m_caughtUp.start(0);
    }
    // Any other motion needs nothing more: a desktop move that waits starts from m_pointer, and
    // one under way follows the pointer itself.
}

void WindowDrag::released(const MouseEvent& event) {
    if (event.button == MouseButton::Left) {
        end(event.globalPosition);
    }
}

void WindowDrag::follow(QPoint pointer) {
    const QRect wanted(draggedWindowPosition(m_windowStart, m_press, pointer), m_window.size());
    if (m_desktop.canPlace(m_window, wanted) || !m_desktop.desktopMoveGoesOffScreen()) {
        m_desktop.place(m_window, wanted); // where a manager refuses it, as near as it allows
        return;
    }
    // The manager's move keeps the window where it stands relative to the pointer, so it is
    // anchored off the pointer by how far the window stands from where it is wanted. GNOME's
    // takes a move only with its anchor within 64 px of the pointer, which a quick step would
    // pass: the window first goes as near the wanted place as the screens let it.
    const QRect nearest(startingPlace(wanted, m_desktop.monitors()), wanted.size());
    m_handedOverFrom = {m_desktop.geometryOf(m_window), nearest};
    m_desktop.place(m_window, nearest);
    if (m_desktop.startDesktopMove(
            m_window, desktopMoveAnchor(pointer, nearest.topLeft(), wanted.topLeft()))) {
        m_mover = Mover::Desktop;
    } else {
        m_desktop.place(m_window, wanted);
    }
}

void WindowDrag::end(std::optional<QPoint> releasedAt) {
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (!releasedAt) {
        return;
    }
    if (m_mover == Mover::Desktop) {
        // The release reached the program, so the desktop has not taken the pointer (or
        // never will): without this it would take it with no button held, and the window
        // would follow the pointer until the next click.
        m_desktop.cancelDesktopMove(m_window);
        if (m_desktop.dragging() == Placing::ByTheDesktop) {
            return;
        }
        // Where the manager's move did take the pointer, it moved the window and kept the
        // release: a release the program hears of later (Qt makes one up when the pointer
        // comes back over the window, wherever that is) says nothing of where the drag ended,
        // and the window stands where the manager's move left it.
        const QRect now = m_desktop.geometryOf(m_window);
        if (!m_handedOverFrom.empty() && std::find(m_handedOverFrom.begin(), m_handedOverFrom.end(),
                                                   now) == m_handedOverFrom.end()) {
            return;
        }
    }
    // Where the drag says the window ends, whatever came of the motions on the way: a
    // manager busy with other things may have let a request pass, or its own move may have
    // been cancelled before it took the pointer.
    const QRect wanted(draggedWindowPosition(m_windowStart, m_press, *releasedAt), m_window.size());
    if (m_desktop.geometryOf(m_window) != wanted) {
        m_desktop.place(m_window, wanted);
    }
}

} // namespace form
