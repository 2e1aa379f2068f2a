#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <optional>
#include <span>

namespace form {

// Where the pointer went while a button is held, from a relative device's raw steps, where
// the motions that should have carried it never came.
//
// A compositor may leave out a motion whose place within the window equals the last one it
// sent (GNOME 48's does, to XWayland windows). A window that follows the pointer itself, as a
// dragged ruler does, stands after each step where the pointer's place within it is the same
// as before the step, so a step that repeats the one before it is never sent: the drag would
// stop a step short. XWayland still reports every step of a relative device (a mouse, a
// touchpad) as raw motion, ahead of the motion that goes with it; a raw step that no motion
// follows is one the compositor kept back. Only a step of whole pixels can be kept back so
// (the window moves by whole pixels): a fractional step without a motion moved the pointer
// within its pixel, and counts for nothing.
class RawTravel {
public:
    // A raw step of the pointer, of `dx`, `dy` pixels before the compositor's edges stop it.
    void step(QPointF delta);
    // A motion delivered, with the pointer at `position`, the left button held or not.
    void motion(QPoint position, bool leftHeld);
    // Once the motions that came with the steps would have been in: where the pointer went
    // without one (kept on the screens, which stop the pointer), or nothing when no step went
    // unsent, a step was fractional or no button is held.
    std::optional<QPoint> settle(std::span<const QRect> screens);
    // Where a release at `reported` happened: where the travel brought the pointer since
    // the last motion, which a release of the button carries no news of.
    QPoint releasedAt(QPoint reported) const;
    // The left button came up.
    void released();

    bool hasUnsentSteps() const { return m_steps; }

private:
    QPoint m_position;
    QPointF m_travel;
    bool m_steps = false;
    bool m_whole = true;
    bool m_leftHeld = false;
    bool m_positionRecovered = false;
};

// The point of `screens` nearest to `point`; `point` itself where a screen holds it or there
// are none.
QPoint nearestOnScreens(QPoint point, std::span<const QRect> screens);

} // namespace form
