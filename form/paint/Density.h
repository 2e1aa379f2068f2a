#pragma once

namespace form {

// The pixels per inch that screens have, with room to spare: from old projectors to phones'
// panels. A desktop may report anything (X11's Xft.dpi is a number a user types); a value
// outside this range is no screen's, and sizing text or controls by it would make them a
// pixel high or larger than any screen.
inline constexpr int kLowestDensity = 20;
inline constexpr int kHighestDensity = 2000;
// The standard density, which desktops report unless told otherwise.
inline constexpr int kStandardDensity = 96;

// The density to size text and controls by: `pixelsPerInch` where a screen can have it,
// else the standard density, since nothing sensible follows from the value.
constexpr int plausibleDensity(int pixelsPerInch) {
    return pixelsPerInch < kLowestDensity || pixelsPerInch > kHighestDensity ? kStandardDensity
                                                                             : pixelsPerInch;
}

// How many pixels `points` are at the screen's density, to the nearest pixel.
inline constexpr int kPointsPerInch = 72;
constexpr int pixelsForPoints(int points, int pixelsPerInch) {
    return (points * plausibleDensity(pixelsPerInch) + kPointsPerInch / 2) / kPointsPerInch;
}

// The whole factor the 96-dpi layout is drawn at on a screen of `pixelsPerInch`: the density
// over 96, rounded to the nearest whole number with halves going down, and at least 1. So
// up to 144 dpi the design stays as it is, 145 to 240 dpi double it, 241 to 336 triple it.
// Halves go down because the screens sold at 150 % (144 dpi) are mostly 1920 pixels wide, on
// which a doubled ruler would take two thirds of the width; the scale's numbers and the
// readouts still grow with the density inside the design's sizes.
// Four times is the most: 384 dpi is past every desktop screen, and a ruler four times its
// design already takes 2632 of a 4K screen's 3840 pixels.
inline constexpr int kLargestLayoutScale = 4;
constexpr int layoutScale(int pixelsPerInch) {
    const int density = plausibleDensity(pixelsPerInch);
    const int nearest = (density + kStandardDensity / 2 - 1) / kStandardDensity;
    return nearest < 1 ? 1 : nearest > kLargestLayoutScale ? kLargestLayoutScale : nearest;
}

} // namespace form
