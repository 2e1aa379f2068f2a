/*
 * Builds Qt mouse and wheel events and sends them straight to a form's window. The small functions
 * differ only in the event type and the buttons they report, and pass through one sender; the
 * wheel builds its own event. Delivery is synchronous, so a test can check the form's state right
 * after a call.
 */
#pragma once

#include "form/window/Form.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// Feeds a form's native window the mouse events that Qt would deliver for a real mouse,
// with positions in window coordinates.
namespace mouse {

inline Qt::MouseButton qtButton(form::MouseButton button) {
    switch (button) {
    case form::MouseButton::Right:
        return Qt::RightButton;
    case form::MouseButton::Middle:
        return Qt::MiddleButton;
    case form::MouseButton::Left:
        break;
    }
    return Qt::LeftButton;
}

// `button` is the one that changed, `held` the state after the event: a press includes its own
// button, a release no longer does.
inline void send(form::Form& form, QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::MouseButtons held) {
    QWidget* window = form.window();
    QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// For a drag, pass the held button with each move, since nothing is remembered from an earlier
// press.
inline void move(form::Form& form, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    send(form, QEvent::MouseMove, at, Qt::NoButton, held);
}
inline void press(form::Form& form, QPoint at, form::MouseButton button = form::MouseButton::Left) {
    send(form, QEvent::MouseButtonPress, at, qtButton(button), qtButton(button));
}
// Sends the double-click event alone; the first click and the closing release are up to the
// caller.
inline void doubleClickPress(form::Form& form, QPoint at) {
    send(form, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
}
inline void release(form::Form& form, QPoint at,
                    form::MouseButton button = form::MouseButton::Left) {
    send(form, QEvent::MouseButtonRelease, at, qtButton(button), Qt::NoButton);
}
inline void click(form::Form& form, QPoint at, form::MouseButton button = form::MouseButton::Left) {
    // The move comes first, so the form has seen the pointer at `at` before the press.
    move(form, at);
    press(form, at, button);
    release(form, at, button);
}
inline void wheel(form::Form& form, QPoint at, int delta) {
    QWidget* window = form.window();
    // `delta` is the vertical angle delta, 120 for one notch of a common wheel; the pixel delta
    // stays null.
    QWheelEvent event(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace mouse
