#include "form/placement/DesktopWindow.h"

#include "form/desktop/Desktop.h"

#include <QWidget>
#include <utility>

namespace form {

DesktopWindow::DesktopWindow(QWidget& window, Frame frame, Desktop& desktop,
                             PaintOpacity paintOpacity)
    : m_window(window), m_paintOpacity(std::move(paintOpacity)), m_frame(frame), m_desktop(desktop),
      m_keeper(window, desktop) {
    // A fixed size, renewed with every change of size: a window whose size the user cannot
    // change is one no window manager maximises or tiles, also when a drag reaches the
    // screen's edge.
    m_window.setFixedSize(m_window.size());
    if (m_frame == Frame::None) {
        m_desktop.prepareFrameless(m_window);
    }
}

QRect DesktopWindow::geometry() const {
    return m_window.geometry();
}

void DesktopWindow::setGeometry(const QRect& geometry) {
    m_desktop.place(m_window, geometry);
    m_keeper.asked(geometry);
}

bool DesktopWindow::visible() const {
    return m_window.isVisible();
}

void DesktopWindow::show() {
    // Dialogs are not made transient for the ruler: some managers (openbox) minimise a
    // dialog's whole family with it, and the ruler would vanish with the dialog. Qt makes
    // them transient for the program as a whole, which keeps them off the taskbar.
    // A window minimised by the window manager's button is still "visible" to Qt, so showing
    // alone would leave it minimised.
    m_desktop.restoreIfMinimised(m_window);
    const bool wasShown = m_window.isVisible();
    if (!wasShown && m_frame == Frame::Dialog) {
        m_window.winId(); // the native window, made now if it is not there, not yet shown
        m_desktop.frameAsDialog(m_window);
    }
    const QPoint asked = m_window.pos(); // not shown yet: the frame's corner the program asked
    m_window.show();
    m_shownBefore = true;
    if (!wasShown && m_leftAt) {
        // A closed window comes back as a new native window, which the window manager
        // places as it likes (inside the screen, say); once it is up it goes back where the
        // user left it.
        m_desktop.moveClientTo(m_window, *m_leftAt);
    } else if (!wasShown && m_frame == Frame::Dialog) {
        m_desktop.framedFirstShown(m_window, asked);
    }
    if (!wasShown && m_frame == Frame::None) {
        m_desktop.framelessShown(m_window);
        if (m_desktop.placing() == Placing::ByTheProgram) {
            if (m_desktop.holdsShownWindowsInPlace()) {
                m_keeper.shown(m_window.geometry());
            } else {
                m_desktop.moveClientTo(m_window,
                                       m_window.pos()); // once, when the desktop has it up
            }
        }
    }
    m_window.raise();
    m_window.activateWindow();
}

void DesktopWindow::hide() {
    m_keeper.stop();
    rememberPlace();
    m_window.hide();
}

void DesktopWindow::keepItsSize() {
    constexpr Qt::WindowStates kLarger = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (m_window.windowState() & kLarger) {
        m_window.setWindowState(m_window.windowState() & ~kLarger);
    }
}

void DesktopWindow::rememberPlace() {
    if (m_frame == Frame::Dialog && m_window.isVisible()) {
        m_leftAt = m_desktop.geometryOf(m_window).topLeft();
    }
}

void DesktopWindow::setOpacity(std::uint8_t alpha) {
    if (m_desktop.opacityRoute() == OpacityRoute::Painted) {
        m_paintOpacity(alpha);
    } else {
        m_window.setWindowOpacity(alpha / 255.0);
    }
}

void DesktopWindow::adoptRealGeometry() {
    if (m_frame != Frame::None) {
        return; // only frameless windows are dragged and resized by the program
    }
    m_keeper.stop();
    const QRect real = m_desktop.geometryOf(m_window);
    if (real != m_window.geometry()) {
        m_desktop.place(m_window, real);
    }
}

} // namespace form
