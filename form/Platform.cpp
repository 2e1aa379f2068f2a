#include "Platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>
#include <cmath>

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

bool onWayland() {
    // "wayland", "wayland-egl", "wayland-brcm"...: every flavour of Qt's Wayland plugin.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace form
