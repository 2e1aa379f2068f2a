#pragma once

namespace form {

// When the connection to the X server or to the Wayland compositor breaks (it ended or
// crashed), the program ends at once with code 1 and `line` on standard error, whichever of
// Qt or Xlib notices first, and no note of Qt's. Where the connection to the X server was
// closed for lack of memory, the line is the one that says memory ran short. Does nothing on
// other platforms. Call once Qt's application object exists.
void endQuietlyWhenTheDisplayIsLost(const char* line);

} // namespace form
