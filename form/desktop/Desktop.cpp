#include "form/desktop/Desktop.h"

#include "form/desktop/Platform.h"
#include "form/desktop/sway/SwayDesktop.h"
#include "form/desktop/wayland/WaylandDesktop.h"
#include "form/desktop/x11/X11Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace form {

QRegion Desktop::screens() const {
    QRegion all;
    for (const QScreen* screen : QGuiApplication::screens()) {
        all += screen->geometry();
    }
    return all;
}

QRect Desktop::geometryOf(const QWidget& window) const {
    return window.geometry();
}

void Desktop::place(QWidget& window, QRect geometry) {
    // A window of fixed size gets its new size in the same request: setting the limits first
    // would send a request of the size alone.
    const bool fixedSize = window.minimumSize() == window.maximumSize();
    if (fixedSize) {
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    window.setGeometry(geometry);
    if (fixedSize) {
        window.setFixedSize(geometry.size());
    }
}

bool Desktop::canPlace(QWidget&, QRect) {
    return placing() == Placing::ByTheProgram;
}

void Desktop::moveClientTo(QWidget&, QPoint) {}

void Desktop::restoreIfMinimised(QWidget& window) {
    if (window.windowState().testFlag(Qt::WindowMinimized)) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
}

bool Desktop::startDesktopMove(QWidget& window, QPoint) {
    return window.windowHandle() && window.windowHandle()->startSystemMove();
}

void Desktop::cancelDesktopMove(QWidget&) {}

namespace {

// Where there is no desktop to speak of (Qt's offscreen platform in the tests): the program
// places its windows as it likes and nothing else moves them.
class PlainDesktop final : public Desktop {};

std::unique_ptr<Desktop> chooseDesktop() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        return std::make_unique<X11Desktop>();
    }
    // "wayland", "wayland-egl", "wayland-brcm"...: every flavour of Qt's Wayland plugin.
    if (platform.startsWith(QLatin1String("wayland"))) {
        const QString swaySocket = qEnvironmentVariable("SWAYSOCK");
        if (!swaySocket.isEmpty()) {
            return std::make_unique<SwayDesktop>(swaySocket, devicePixelsPerDesktopPixel());
        }
        return std::make_unique<WaylandDesktop>();
    }
    return std::make_unique<PlainDesktop>();
}

} // namespace

Desktop& desktop() {
    static const std::unique_ptr<Desktop> chosen = chooseDesktop();
    return *chosen;
}

} // namespace form
