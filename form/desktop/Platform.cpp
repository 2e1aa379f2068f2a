#include "form/desktop/Platform.h"

#include "form/paint/Density.h"

#if defined(FORM_HAVE_WAYLAND_DESKTOP)
#include "form/desktop/wayland/WaylandOutputs.h"
#endif

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace form {

namespace {

int settledScale = 1;

} // namespace

int preparePlatform(bool onWayland) {
    // Scale factors forced from outside would scale the ruler's pixels all the same.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
#if defined(FORM_HAVE_WAYLAND_DESKTOP)
    settledScale = onWayland ? largestWaylandOutputScale() : 1;
#else
    (void)onWayland; // a build with no Wayland back-end draws at the scale of 1
    settledScale = 1;
#endif
    if (settledScale == 1) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        return settledScale;
    }
    // Qt takes the output's scale for its buffers and shrinks its window coordinates by the
    // same factor: window pixels are device pixels, and the pointer's position, which the
    // compositor gives in fractions of its own pixels, lands on device pixels too.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(1.0 / settledScale, 'g', 17));
    return settledScale;
}

int devicePixelsPerDesktopPixel() {
    return settledScale;
}

namespace {

int roundedDown(int value, int unit) {
    return value >= 0 ? value / unit * unit : -((-value + unit - 1) / unit * unit);
}

} // namespace

QRect widenedToWholeUnits(QRect area, int unit) {
    if (unit <= 1 || area.isEmpty()) {
        return area;
    }
    const int left = roundedDown(area.left(), unit);
    const int top = roundedDown(area.top(), unit);
    const int right = roundedDown(area.right(), unit) + unit - 1;
    const int bottom = roundedDown(area.bottom(), unit) + unit - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int screenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return kStandardDensity;
    }
    // Qt gives a Wayland output the standard density, whatever its scale.
    const long dpi = std::lround(screen->logicalDotsPerInchY());
    return dpi > 0 ? static_cast<int>(dpi) * settledScale : kStandardDensity;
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
        font.setPixelSize(std::max(1, qRound(font.pointSizeF() * density / kPointsPerInch)));
        QToolTip::setFont(font);
    }
}

} // namespace form
