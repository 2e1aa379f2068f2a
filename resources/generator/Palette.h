#pragma once

#include <QColor>

// The colours of the ruler's pictures.
namespace palette {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBackground = 0xff0b3160;   // RGB(11, 49, 96)
constexpr QRgb kSeparatorKey = 0xff0b305e; // RGB(11, 48, 94)
constexpr QRgb kPointer = 0xffea8417;      // RGB(234, 132, 23)
constexpr QRgb kGold = 0xffebc342;         // RGB(235, 195, 66)

// The drop shadow under every glyph: a deep tone right below and to the right of the glyph,
// a softer one where the shadow only grazes it.
constexpr QRgb kShadow = 0xff061c38;     // RGB(6, 28, 56)
constexpr QRgb kShadowSoft = 0xff08264a; // RGB(8, 38, 74)

// The resize grip is dimmed: its glyph is gold blended toward the backdrop, in three tones
// that shade it like the bevel of a raised button.
constexpr QRgb mix(QRgb a, QRgb b, int percentOfA) {
    const auto channel = [=](int x, int y) {
        return (x * percentOfA + y * (100 - percentOfA) + 50) / 100;
    };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}
constexpr QRgb kGripLight = mix(kGold, kBackground, 80);
constexpr QRgb kGripMid = mix(kGold, kBackground, 62);
constexpr QRgb kGripDark = mix(kGold, kBackground, 45);

// The highlight twins show gold as white; the grip's tones turn white and light grey.
constexpr QRgb kGripLitMid = qRgb(226, 226, 226);
constexpr QRgb kGripLitDark = qRgb(196, 196, 196);

constexpr QRgb litColour(QRgb colour) {
    switch (colour) {
    case kGold:
    case kGripLight:
        return kWhite;
    case kGripMid:
        return kGripLitMid;
    case kGripDark:
        return kGripLitDark;
    default:
        return colour;
    }
}

} // namespace palette
