#include "Readout.h"

#include "Measure.h"
#include "Units.h"

namespace readout {

Texts textsFor(scale::Axis axis, long double measured, const QString& suffix,
               QChar decimalSeparator, int pixelsPerInch) {
    const QString number = measure::formatMeasure(measured, suffix, decimalSeparator);
    // The desktop's own pixels matter only where the ruler counts in pixels.
    std::optional<QString> desktop;
    if (suffix == units::kPixelSuffix) {
        if (const auto pixels = measure::desktopPixels(measured, pixelsPerInch)) {
            desktop = QString::number(*pixels);
        }
    }
    if (axis == scale::Axis::AlongX) {
        const QString after = desktop ? QStringLiteral(" (%1 px plochy)").arg(*desktop) : QString();
        return {.main = number + suffix + after, .unit = {}, .desktop = std::nullopt};
    }
    if (desktop) {
        desktop = QStringLiteral("(%1)").arg(*desktop);
    }
    return {.main = number, .unit = suffix, .desktop = desktop};
}

namespace {

int horizontalLeft(const Room& room) {
    const int s = room.layoutScale;
    if (room.pointer + room.mainSize + 15 * s > room.length) {
        return room.pointer - room.flippedGap * s - room.mainSize;
    }
    return room.pointer + 10 * s;
}

// The desktop line right under a line that ends at `above`.
LinePlace desktopUnder(int above, bool shown, CutUnit cut, const Room& room) {
    const bool cutOff = cut == CutUnit::Hidden && above + room.desktopSize > room.length;
    if (!shown || cutOff) {
        return {}; // a hidden line keeps its place: moving it would cost a repaint for nothing
    }
    return {.shown = true, .start = above};
}

} // namespace

Place placeFor(const Room& room) {
    if (room.axis == scale::Axis::AlongX) {
        return {.main = horizontalLeft(room), .unit = {}, .desktop = {}};
    }
    const int below = room.pointer + 10 * room.layoutScale;
    if (room.pointer - room.mainSize <= 0) {
        // The number alone, below the pointer; the desktop line under it is never cut away.
        return {.main = below,
                .unit = {.shown = false, .start = std::nullopt},
                .desktop = desktopUnder(below + room.mainSize, room.desktop, CutUnit::Shown, room)};
    }
    const bool unitShown = room.cutUnit == CutUnit::Shown || below + room.unitSize <= room.length;
    return {.main = room.pointer - room.mainSize,
            .unit = {.shown = unitShown, .start = below},
            .desktop =
                desktopUnder(below + room.unitSize, room.desktop && unitShown, room.cutUnit, room)};
}

} // namespace readout
