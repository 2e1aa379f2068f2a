#pragma once

#include <QColor>

// The colours of the ruler's pictures.
namespace palette {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBackground = 0xff0b3160;   // RGB(11, 49, 96)
constexpr QRgb kSeparatorKey = 0xff0b305e; // RGB(11, 48, 94)
constexpr QRgb kPointer = 0xffea8417;      // RGB(234, 132, 23)
constexpr QRgb kGold = 0xffebc342;         // RGB(235, 195, 66)

} // namespace palette
