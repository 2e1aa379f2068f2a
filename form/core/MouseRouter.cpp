/*
 * Turns window mouse events into handler calls in the target control's own coordinates. A left
 * press stores its target as capture and click candidate, and the left release clears both before
 * any handler runs. Positions go through positionOf(), whose result depends on whether a capture
 * is held, so it must be called before the capture is dropped. The control stack is held by
 * reference and must outlive the router.
 */
#include "form/core/MouseRouter.h"

#include <cassert>
#include <utility>

namespace form {

MouseRouter::MouseRouter(const ControlStack& controls, std::function<QRect()> clientRect,
                         UncoveredMove uncoveredMove)
    : m_controls(controls), m_clientRect(std::move(clientRect)),
      m_uncoveredMove(std::move(uncoveredMove)) {}

void MouseRouter::releaseCapture() {
    m_capture = nullptr;
    m_clickCandidate = nullptr;
}

// Clearing the candidate first keeps released() from making a click. The button is set because a
// move carries none, and released() drops the capture only for Left.
void MouseRouter::endLostCapture(const MouseEvent& event) {
    m_clickCandidate = nullptr; // where the button really came up is not known
    MouseEvent release = event;
    release.button = MouseButton::Left;
    released(release);
}

// A press at screen (500, 400) and window (20, 30) sets the origin to (480, 370); a move to screen
// (510, 400) then gives (30, 30), whatever event.position says.
QPoint MouseRouter::positionOf(const MouseEvent& event) const {
    return m_capture ? event.globalPosition - m_captureOrigin : event.position;
}

void MouseRouter::pressed(const MouseEvent& event, bool secondOfDoubleClick) {
    assert(event.button && "a press without its button");
    Control* target = m_capture ? m_capture : m_controls.at(event.position);
    if (event.button == MouseButton::Left && !m_capture) {
        m_capture = target;
        m_captureOrigin = event.globalPosition - event.position;
        m_clickCandidate = secondOfDoubleClick ? nullptr : target;
    }
    if (target && target->handlers.press) {
        const QPoint at = positionOf(event) - target->boundsRect().topLeft();
        m_pressing = event;
        target->handlers.press(target, *event.button, event.shift, at.x(), at.y());
        m_pressing.reset();
    }
}

void MouseRouter::moved(const MouseEvent& event) {
    if (m_capture && !event.held.left) {
        endLostCapture(event);
    }
    // Read only now: ending a lost capture clears m_capture, so this same move then goes to
    // whatever lies under the pointer.
    Control* target = m_capture;
    if (!target) {
        if (!m_clientRect().contains(event.position)) {
            return; // a held right or middle button reports moves outside; they are not ours
        }
        target = m_controls.at(event.position);
    }
    if (!target) {
        if (m_uncoveredMove) {
            m_uncoveredMove(event.shift, event.position);
        }
        return;
    }
    if (target->handlers.move) {
        const QPoint at = positionOf(event) - target->boundsRect().topLeft();
        target->handlers.move(target, event.shift, at.x(), at.y());
    }
}

void MouseRouter::released(const MouseEvent& event) {
    assert(event.button && "a release without its button");
    Control* target = m_capture;
    const QPoint position = positionOf(event);
    if (!target && m_clientRect().contains(event.position)) {
        target = m_controls.at(event.position);
    }
    Control* clicked = nullptr;
    if (event.button == MouseButton::Left) {
        // Must be read before releaseCapture() clears it; a right or middle release leaves it in
        // place and makes no click.
        clicked = m_clickCandidate;
        releaseCapture();
    }
    if (!target) {
        return;
    }
    const QPoint at = position - target->boundsRect().topLeft();
    // As in the classic form libraries, the click comes before the release handler.
    if (clicked == target && QRect(QPoint(), target->boundsRect().size()).contains(at) &&
        target->handlers.click) {
        target->handlers.click(target);
    }
    if (target->handlers.release) {
        target->handlers.release(target, *event.button, event.shift, at.x(), at.y());
    }
}

} // namespace form
