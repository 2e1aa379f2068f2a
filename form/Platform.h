#pragma once

class QString;

namespace form {

// Turns off Qt's scaling for high-density screens, so that one form pixel is one device
// pixel and the screen's pixels per inch are what the desktop reports. Must run before Qt's
// application object exists.
void preparePlatform();

// The screen's logical pixels per inch in the vertical direction (96 at the standard setting).
int screenPixelsPerInch();

} // namespace form

namespace form {

// Hands `address` to the desktop's opener (the default browser for a web address), without
// any shell command line. Returns whether the desktop took it.
bool openAddress(const QString& address);

} // namespace form
