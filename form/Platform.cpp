#include "Platform.h"

#include "Density.h"
#include "X11Desktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <optional>

namespace form {

void preparePlatform() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Scale factors forced from outside would scale the ruler's pixels all the same.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

int screenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return 96;
    }
    const long dpi = std::lround(screen->logicalDotsPerInchY());
    return dpi > 0 ? static_cast<int>(dpi) : 96;
}

void boundTheDensityOfQtsOwnText(int pixelsPerInch) {
    const int density = plausibleDensity(pixelsPerInch);
    if (density == pixelsPerInch) {
        return;
    }
    // Qt's style sizes frames and margins that belong to no widget in particular (a
    // tooltip's) by the screen's density, unless told to assume the standard one.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QFont font = QToolTip::font();
    if (font.pixelSize() <= 0) {
        constexpr qreal kPointsPerInch = 72;
        font.setPixelSize(std::max(1, qRound(font.pointSizeF() * density / kPointsPerInch)));
        QToolTip::setFont(font);
    }
}

bool onWayland() {
    // "wayland", "wayland-egl", "wayland-brcm"...: every flavour of Qt's Wayland plugin.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// What the X11 window managers we know of let a program do, where it differs from the
// default (the manager honours the places and sizes a program asks for). Measured with each
// manager's Debian package.
struct ManagerTraits {
    const char* name; // how the manager announces itself; the start of it suffices
    // Keeps program-placed windows inside the screen, but moves them anywhere in a drag of its
    // own that it starts at the press.
    bool dragsItself;
    // Lets a pager place and size a window past the screen's edge.
    bool honoursPagerGeometry;
};

constexpr ManagerTraits kManagers[] = {
    {"Mutter", true, false},
    {"GNOME Shell", true, false},
    {"KWin", true, true},
};

const ManagerTraits* managerNamed(const QString& name) {
    for (const ManagerTraits& manager : kManagers) {
        if (!name.isEmpty() && name.startsWith(QLatin1String(manager.name))) {
            return &manager;
        }
    }
    return nullptr;
}

// The running manager's traits (null: the defaults), once asked of the server.
std::optional<const ManagerTraits*> knownManager;

const ManagerTraits* runningManager() {
    if (!knownManager) {
        knownManager = managerNamed(x11::windowManagerName());
    }
    return *knownManager;
}

} // namespace

void forgetWindowManager() {
    knownManager.reset();
}

DragMode dragModeOfDesktop() {
    if (onWayland()) {
        return DragMode::WindowManager; // a Wayland program cannot place its windows at all
    }
    const ManagerTraits* manager = runningManager();
    return manager && manager->dragsItself ? DragMode::WindowManager : DragMode::FollowPointer;
}

QRect windowGeometry(const QWidget& window) {
    return x11::geometryOnScreen(window).value_or(window.geometry());
}

void restoreIfMinimised(QWidget& window) {
    if (x11::isMinimised(window)) {
        x11::restoreMinimised(window);
    } else if (window.windowState().testFlag(Qt::WindowMinimized)) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
}

void placeWindow(QWidget& window, QRect geometry) {
    // A window of fixed size gets its new size in the same request: setting the limits first
    // would send a request of the size alone.
    const bool fixedSize = window.minimumSize() == window.maximumSize();
    if (fixedSize) {
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Qt learns the new geometry at once; it may send the size alone, so the full request
    // follows.
    window.setGeometry(geometry);
    if (fixedSize) {
        window.setFixedSize(geometry.size());
    }
    if (!onWayland()) {
        x11::requestGeometry(window, geometry);
        const ManagerTraits* manager = runningManager();
        if (manager && manager->honoursPagerGeometry) {
            x11::requestGeometryAsPager(window, geometry);
        }
    }
}

void moveClientTo(QWidget& window, QPoint position) {
    if (onWayland()) {
        return; // the compositor places windows
    }
    // Qt still believes the window stands where it was before it was closed and would not
    // ask again; the request goes out directly.
    x11::requestPosition(window, position);
    const ManagerTraits* manager = runningManager();
    if (manager && manager->honoursPagerGeometry) {
        x11::requestGeometryAsPager(window, QRect(position, window.size()));
    }
}

} // namespace form
