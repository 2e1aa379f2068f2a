#pragma once

#include "form/desktop/Desktop.h"

#include <QString>

namespace form {

// What an X11 window manager does with a program's request to place a window partly past
// the screens' edges. Managers differ: most honour it, some keep windows inside the screen
// for every program but honour a pager (a task bar), some refuse both.
enum class OffScreenPlaces {
    Unknown,         // not tried yet under this manager
    Honoured,        // the program's own request is honoured
    HonouredAsPager, // only a request sent as a pager sends it is honoured
    Refused,         // the manager keeps the window inside the screen
};

// How a frameless window is kept free of the manager's title bar and border. Qt asks for it
// with the Motif hints, which most managers honour; a few decorate every window they manage
// whatever those hints say, and for those the window asks in another way, chosen by the
// manager's name before the window first shows.
enum class FramelessRoute {
    MotifHints, // Qt's Motif hints are enough
    // fvwm (default configuration) frames every managed window, Motif hints or not, and
    // bspwm gives each a border; both leave a notification unmanaged: the window shows as
    // a notification.
    Unmanaged,
    // awesome puts title bars on normal windows and dialogs only, and a border around every
    // window, but honours a window's request for its border width: the window shows as a
    // utility window and asks for no border after each showing and with each place.
    UtilityWithoutBorder,
};

// What the program knows of the running window manager.
struct ManagerRules {
    OffScreenPlaces offScreen = OffScreenPlaces::Unknown;
    // Whether the manager's own move, started by the program at a press, may carry a window
    // past the screen's edges where the manager refuses the program's places. It may not
    // where that move leaves the window stuck to the pointer after a quick click.
    bool moveGoesOffScreen = true;
    // Whether the manager, as the compositor of a Wayland session, blends an X11 window
    // shown through XWayland at its _NET_WM_WINDOW_OPACITY. Most do not, and show it opaque.
    bool blendsByPropertyOnXWayland = false;
    FramelessRoute frameless = FramelessRoute::MotifHints;
    // Whether the manager puts every new window by its own rule, whatever place the program
    // asked for (awesome: where it overlaps none; bspwm: its own floating place), and then
    // honours the program's request to move it.
    bool placesNewWindowsItself = false;
};

// A head start for the managers we have measured, by the name the manager announces
// (_NET_WM_NAME of its check window); any other manager starts unknown and is learned by
// trying, the first time a window is to go partly off the screen.
ManagerRules headStartFor(const QString& managerName);

// How a window on an X server shows an opacity: a plain X server's compositing manager blends
// the whole window at the window's opacity property; under XWayland only the managers
// measured to do so (by the name they announce) do, and elsewhere the window's own pixels
// carry the alpha.
OpacityRoute x11OpacityRoute(bool xwayland, const QString& managerName);

} // namespace form
