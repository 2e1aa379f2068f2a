#pragma once

#include <QColor>
#include <cmath>
#include <cstdlib>

namespace e2e {

// What a compositor shows for a pixel `front` of a window at `opacity` (0 to 255) over a
// pixel `back`: round(a·front + (1 − a)·back) in each channel.
inline QRgb blend(QRgb front, QRgb back, int opacity) {
    const double a = opacity / 255.0;
    const auto channel = [a](int f, int b) {
        return static_cast<int>(std::lround(a * f + (1 - a) * b));
    };
    return qRgb(channel(qRed(front), qRed(back)), channel(qGreen(front), qGreen(back)),
                channel(qBlue(front), qBlue(back)));
}

// Compositors round differently: allow one step in each channel.
inline bool within1(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
           std::abs(qBlue(a) - qBlue(b)) <= 1;
}

} // namespace e2e
