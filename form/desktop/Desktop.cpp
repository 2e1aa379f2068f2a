#include "form/desktop/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

} // namespace form
