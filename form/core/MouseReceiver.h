#pragma once

#include "form/core/Types.h"

#include <QPoint>
#include <optional>

namespace form {

// One mouse event of a window, as the window system reported it.
struct MouseEvent {
    std::optional<MouseButton> button; // that went down or up; none for a move
    MouseButtons held;                 // after the event
    ShiftState shift;
    QPoint position;       // window coordinates
    QPoint globalPosition; // screen coordinates
};

// What takes a window's mouse events; a press and a release carry their button: its controls
// through the mouse routing, or, while one lasts, a drag of the window.
class MouseReceiver {
public:
    virtual ~MouseReceiver() = default;
    virtual void pressed(const MouseEvent& event, bool secondOfDoubleClick) = 0;
    virtual void moved(const MouseEvent& event) = 0;
    virtual void released(const MouseEvent& event) = 0;

protected:
    MouseReceiver() = default;
    MouseReceiver(const MouseReceiver&) = default;
    MouseReceiver& operator=(const MouseReceiver&) = default;
};

} // namespace form
