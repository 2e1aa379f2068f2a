#pragma once

#include "form/core/Types.h"
#include "form/placement/PlaceKeeper.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace form {

class Desktop;

// A form's native window as the desktop sees it: its place and size, showing and hiding
// (a dialog comes back where it was left), and its opacity, each done the way the desktop
// allows.
class DesktopWindow {
public:
    // Shows the window at an alpha (of 255) by painting its own pixels with it, for a desktop
    // that cannot blend a whole window.
    using PaintOpacity = std::function<void(std::uint8_t alpha)>;

    DesktopWindow(QWidget& window, Frame frame, Desktop& desktop, PaintOpacity paintOpacity);

    // Qt's idea of the geometry, which every request of the program updates at once: the
    // server's answer to a request can lag behind the next one.
    QRect geometry() const;
    // Asks for a place and size. The window keeps a fixed size between requests, so that no
    // window manager offers to maximise it, tile it or let the user resize it. A frameless
    // window is held there while the manager takes it in after a showing.
    void setGeometry(const QRect& geometry);

    bool visible() const;
    // Whether it has been shown at all: until then a dialog stands at its description's place.
    bool shownBefore() const { return m_shownBefore; }
    // Makes it visible and brings it to the front, active; a minimised window comes back.
    // A dialog comes back exactly where it was when it was last closed or hidden.
    void show();
    void hide();
    // Undoes a maximising or a change to full screen, which a manager may make all the same
    // (fluxbox, asked by a pager or a key): the window keeps the size the program gave it, and
    // a dialog does not come back maximised the next time it is opened. Called on each change
    // of the window's state.
    void keepItsSize();
    // Remembers where a dialog is, for its next showing.
    void rememberPlace();

    // Shows the window at `alpha` of 255, as the desktop can.
    void setOpacity(std::uint8_t alpha);

    // A window manager may have placed or sized the window otherwise than the program asked,
    // without Qt hearing of it (mutter clamps to the screen); a press, which may start a
    // drag or a resize from the window's geometry, first takes the geometry the window
    // system reports as Qt's. From a press on, the user places the window: the program no
    // longer holds it where it asked.
    void adoptRealGeometry();

private:
    QWidget& m_window;
    PaintOpacity m_paintOpacity;
    Frame m_frame;
    Desktop& m_desktop;
    PlaceKeeper m_keeper;
    bool m_shownBefore = false;
    std::optional<QPoint> m_leftAt; // where a dialog's client area was when last closed or hidden
};

} // namespace form
