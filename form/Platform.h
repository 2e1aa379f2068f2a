#pragma once

namespace form {

// Turns off Qt's scaling for high-density screens, so that one form pixel is one device
// pixel and the screen's pixels per inch are what the desktop reports. Must run before Qt's
// application object exists.
void preparePlatform();

// The screen's logical pixels per inch in the vertical direction (96 at the standard setting).
int screenPixelsPerInch();

// Qt sizes its own text (tooltips) in points at the screen's density; where the desktop
// reports a density no screen has, that text is sized for the nearest one screens have
// instead, so a tooltip is neither empty nor larger than any screen. Call once the
// application object exists.
void boundTheDensityOfQtsOwnText(int pixelsPerInch);

} // namespace form
