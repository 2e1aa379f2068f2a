#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

// How the horizontal ruler must look when the program starts, in window coordinates.
namespace ruler_look {

inline const QRect kStartGeometry(439, 350, 658, 65);
inline constexpr int kOpacity = 200; // of 255

inline constexpr QRgb kBackground = qRgb(11, 49, 96);
inline constexpr QRgb kOutline = qRgb(0, 128, 0);
inline constexpr QRgb kTicks = qRgb(240, 193, 88);
inline constexpr QRgb kPointer = qRgb(234, 132, 23);

// Pixels that show the background whatever else the ruler draws: between two ticks, above
// the scale's numbers. One lies over the left part of the ruler, one over the right.
inline const QPoint kBackgroundLeft(101, 5);
inline const QPoint kBackgroundRight(501, 5);

// The pointer is a hairline from the top edge down, with an arrowhead on it.
inline constexpr int kPointerLeft = 8;
inline constexpr int kPointerRight = 18;
inline constexpr int kHairlineX = 13;
inline constexpr int kHairlineBottom = 32;

// The pixel scale, hanging from the top edge: a tick on every other pixel from x = 10 on,
// longer every 10, 20 and 100 pixels. Returns 0 where column `x` carries no tick.
constexpr int tickLength(int x, int width) {
    const int offset = x - 10;
    if (offset < 0 || offset % 2 != 0 || offset + 2 >= width) {
        return 0;
    }
    if (offset % 100 == 0) {
        return 10;
    }
    if (offset % 20 == 0) {
        return 7;
    }
    if (offset % 10 == 0) {
        return 5;
    }
    return 3;
}

} // namespace ruler_look
