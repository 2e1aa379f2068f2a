#pragma once

#include "AppId.h"
#include "form/process/ApplicationDescription.h"

#include <cstddef>

// What the program tells the form library about itself: its names and icon, what it says
// when it cannot run, and the memory it needs.
inline const form::ApplicationDescription kDescription = {
    .name = "zumeko",
    .desktopId = kAppId,
    .icon = {":/pictures/icon/zumeko-16.png", ":/pictures/icon/zumeko-32.png",
             ":/pictures/icon/zumeko-48.png"},
    .messages =
        {
            .noDesktop = "zumeko: no graphical desktop to show the ruler on "
                         "(neither DISPLAY nor WAYLAND_DISPLAY is set)",
            .cannotOpenDisplay = "zumeko: cannot open the desktop's display (%1=%2)",
            .lostDisplay = "zumeko: lost the connection to the display",
            .shortOfMemory = "zumeko: not enough memory to run the ruler",
            .noOpener = "zumeko: no xdg-open on PATH to open %1 with",
        },
    // Beyond what is mapped at start (75 MB of libraries on Debian 12), Qt's start on X11 (its
    // platform plugin, fonts, two threads with 8 MB stacks) and every window, a ruler 32767 px
    // long among them, took 35 MB under `ulimit -v`; the rest is margin for richer desktops.
    .roomToRun = std::size_t{64} << 20,
};
