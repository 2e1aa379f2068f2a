#pragma once

namespace form {

// Where the user has no session bus, the program starts none. Qt's accessibility bridge asks
// the session bus for the accessibility bus as the first window shows; with no
// DBUS_SESSION_BUS_ADDRESS, libdbus then runs `dbus-launch --autolaunch` on an X display,
// and the dbus-daemon it starts outlives the program. So where there is neither that
// variable, nor the user's bus socket in XDG_RUNTIME_DIR, nor a bus autolaunched earlier for
// this X display (which the program joins as before), the program gives itself an address
// that reaches no bus. Programs it starts get the environment it was started with (Opener.h).
// Call before Qt's application object exists. Does nothing where there is no D-Bus.
void startNoSessionBus();

} // namespace form
