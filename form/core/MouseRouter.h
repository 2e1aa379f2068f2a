#pragma once

#include "form/core/ControlStack.h"
#include "form/core/MouseReceiver.h"

#include <QRect>
#include <functional>
#include <optional>

namespace form {

// Routes a window's mouse events to its controls:
//  1. after a left press on a control, every event goes to that control until the left
//     button is released (unless a handler releases the capture); should the release go
//     astray, the first event that shows the left button up ends the capture with a release
//     delivered to that control;
//  2. otherwise to the topmost visible control whose rectangle holds the point;
//  3. a control without a handler for the event swallows it;
//  4. only where no control lies does the window's own move handler see the mouse.
// A click is a left press and release on the same control with the release inside it; the
// second press of a double click is a press but makes no click.
class MouseRouter final : public MouseReceiver {
public:
    // Moves over parts of the client area that no control covers, in window coordinates.
    using UncoveredMove = std::function<void(ShiftState, QPoint)>;

    MouseRouter(const ControlStack& controls, std::function<QRect()> clientRect,
                UncoveredMove uncoveredMove);

    void pressed(const MouseEvent& event, bool secondOfDoubleClick) override;
    void moved(const MouseEvent& event) override;
    void released(const MouseEvent& event) override;

    // Lets go of the mouse capture that a left press on a control took.
    void releaseCapture();
    // Whether a control holds the mouse since a left press.
    bool capturing() const { return m_capture != nullptr; }
    // The press being handled, while a press handler runs.
    const std::optional<MouseEvent>& pressBeingHandled() const { return m_pressing; }

private:
    // The left button came up without its release reaching the capturing control: the
    // control gets the release all the same, where `event` says the mouse is.
    void endLostCapture(const MouseEvent& event);
    // Where an event lies in window terms: while a control holds the mouse, measured from
    // where the window was when the press came, so that a drag follows the mouse on the
    // screen even when the window manager moves the window meanwhile.
    QPoint positionOf(const MouseEvent& event) const;

    const ControlStack& m_controls;
    std::function<QRect()> m_clientRect;
    UncoveredMove m_uncoveredMove;
    Control* m_capture = nullptr; // took the left press; gets everything until the release
    Control* m_clickCandidate = nullptr;
    QPoint m_captureOrigin; // the client area's screen position at the capturing press
    std::optional<MouseEvent> m_pressing;
};

} // namespace form
