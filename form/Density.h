#pragma once

#include <algorithm>

namespace form {

// The pixels per inch that screens have, with room to spare: from old projectors to phones'
// panels. A desktop may report anything (X11's Xft.dpi is a number a user types); a value
// outside this range is no screen's, and sizing text or controls by it would make them a
// pixel high or larger than any screen.
inline constexpr int kLowestDensity = 20;
inline constexpr int kHighestDensity = 2000;

// `pixelsPerInch` brought into the range above, for sizing what is drawn.
constexpr int plausibleDensity(int pixelsPerInch) {
    return std::clamp(pixelsPerInch, kLowestDensity, kHighestDensity);
}

} // namespace form
