#pragma once

#include <QRect>

namespace form {

// Makes one form pixel one device pixel, so that the screen's pixels per inch are what the
// desktop reports. Must run before Qt's application object exists. Qt's own scaling for
// high-density screens goes off; on Wayland, where the compositor would enlarge each window by
// its output's scale, Qt instead makes buffers at that scale and counts a window's pixels as
// the buffer's. Returns the device pixels per desktop pixel that leaves: the output's scale on
// Wayland, else 1.
int preparePlatform(bool onWayland);

// The device pixels per desktop pixel preparePlatform() settled on (1 before it ran).
int devicePixelsPerDesktopPixel();

// `area` widened to whole desktop pixels of `unit` device pixels each. On a scaled Wayland
// output Qt clears whole desktop pixels of a see-through window before each paint, and the
// part of one the paint left out would show the desktop through.
QRect widenedToWholeUnits(QRect area, int unit);

// The screen's pixels per inch in the vertical direction (96 at the standard setting): on
// Wayland 96 times the output's scale.
int screenPixelsPerInch();

// Qt sizes its own text (tooltips) in points at the screen's density; where the desktop
// reports a density no screen has, that text is sized for the nearest one screens have
// instead, so a tooltip is neither empty nor larger than any screen. Call once the
// application object exists.
void boundTheDensityOfQtsOwnText(int pixelsPerInch);

} // namespace form
