#include "form/desktop/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace form {

std::vector<QRect> Desktop::monitors() const {
    std::vector<QRect> rectangles;
    for (const QScreen* screen : QGuiApplication::screens()) {
        rectangles.push_back(screen->geometry());
    }
    return rectangles;
}

QRegion Desktop::screens() const {
    QRegion all;
    for (const QRect& monitor : monitors()) {
        all += monitor;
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

// Qt's window flags say as much wherever the desktop reads no more than them.
void Desktop::frameAsDialog(QWidget&) {}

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
