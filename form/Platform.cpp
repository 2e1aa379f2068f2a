#include "Platform.h"

#include "Density.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QtGlobal>
#include <algorithm>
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

} // namespace form
