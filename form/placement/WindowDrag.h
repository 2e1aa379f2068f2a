#pragma once

#include "form/core/MouseReceiver.h"

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <optional>
#include <vector>

class QWidget;

namespace form {

class Desktop;

// Where a window that stood at `windowStart` when the pointer grabbed it at `press` stands
// with the pointer at `pointer`: the grabbed point stays under the pointer.
constexpr QPoint draggedWindowPosition(QPoint windowStart, QPoint press, QPoint pointer) {
    return windowStart + (pointer - press);
}

// Where the desktop's own move must be told the press was, for a window that stands at
// `actual` while the drag wants it at `wanted` with the pointer at `pointer`: the desktop
// moves the window by the pointer's travel from that anchor, which brings it to where the
// drag says from the next motion on.
constexpr QPoint desktopMoveAnchor(QPoint pointer, QPoint actual, QPoint wanted) {
    return pointer + (actual - wanted);
}

// One drag of a window with the left button, from the press until the button is up. While it
// lasts it receives every mouse event of its window.
//
// The program moves the window under the pointer itself: it has the pointer from the press
// to the release, so every motion and the release reach it, however late it handles them,
// and the window ends exactly where the pointer's travel says. Only where the drag takes the
// window partly past the screen's edges and the window manager refuses the program such a
// place does the drag hand the window to the manager's own move, anchored so that the
// grabbed point stays under the pointer.
//
// Where only the desktop's own move carries a dragged window (Wayland), that move starts once
// the program has caught up with the events that came after the press: on a busy machine the
// pointer may have travelled on before the program handled the press, and the desktop's move
// keeps the window where it stands relative to the pointer at its start. So the window is first
// brought to where that travel says (where the program may place windows), and the move
// starts from there; a motion that still reaches the program came before the desktop's move
// began, which then begins again from that motion.
class WindowDrag final : public MouseReceiver {
public:
    // Starts the drag at the press at `press` (screen coordinates).
    WindowDrag(QWidget& window, Desktop& desktop, QPoint press);

    void pressed(const MouseEvent& event, bool secondOfDoubleClick) override;
    void moved(const MouseEvent& event) override;
    void released(const MouseEvent& event) override;

    // Whether the drag is over: the left button came up, however the program learned of it.
    bool ended() const { return m_ended; }
    // Whether the event that ended the drag was a new press, which the form then handles.
    bool passesPressOn() const { return m_passesPressOn; }

private:
    // Waiting: for the desktop's own move to start, once the queued events are in.
    enum class Mover { Program, Waiting, Desktop };

    void follow(QPoint pointer);
    void startDesktopMoveFromThePointer();
    // Ends the drag; a release seen at `releasedAt` also puts the window where it says.
    void end(std::optional<QPoint> releasedAt);

    QWidget& m_window;
    Desktop& m_desktop;
    QPoint m_press;
    QPoint m_windowStart;
    QPoint m_pointer; // where the pointer was last seen during the drag
    Mover m_mover = Mover::Program;
    // Where the program last put the window before handing the drag to the manager's move,
    // and where the hand-over put it: a window found elsewhere was moved by the manager's move.
    std::vector<QRect> m_handedOverFrom;
    QTimer m_caughtUp;
    bool m_ended = false;
    bool m_passesPressOn = false;
};

} // namespace form
