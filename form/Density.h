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

} // namespace form
