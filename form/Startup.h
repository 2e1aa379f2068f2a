#pragma once

#include <QString>
#include <optional>

namespace form {

// The parts of the environment that decide how the program reaches the desktop.
struct DisplayEnvironment {
    std::optional<QString> qtPlatform;     // QT_QPA_PLATFORM
    std::optional<QString> x11Display;     // DISPLAY
    std::optional<QString> waylandDisplay; // WAYLAND_DISPLAY
    // Whether the desktop is found through DISPLAY and WAYLAND_DISPLAY at all: on Linux and
    // the BSDs it is; Windows and macOS have a desktop of their own.
    bool displayVariablesMatter = true;
};

DisplayEnvironment readDisplayEnvironment();

// What to do at start.
struct StartupPlan {
    // The platform to ask Qt for, when the program chooses one. In a Wayland session that
    // also offers X11 (XWayland) the ruler runs on X11: there a window may stay on top and
    // stand exactly where the user puts it, which Wayland does not allow. A platform the
    // user chose is always kept.
    std::optional<QString> platform;
    // Set when there is no desktop to show a window on: the one line to print before ending.
    std::optional<QString> failure;
};

StartupPlan planStartup(const DisplayEnvironment& environment);

} // namespace form
