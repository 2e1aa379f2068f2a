#include "form/desktop/x11/WindowManagerRules.h"

namespace form {
namespace {

struct KnownManager {
    const char* name; // the start of the announced name, any case
    ManagerRules rules;
};

// Measured with each manager's Debian package.
constexpr KnownManager kKnownManagers[] = {
    {"Openbox", {.offScreen = OffScreenPlaces::Honoured}},
    {"Xfwm4", {.offScreen = OffScreenPlaces::Honoured}},
    {"Fluxbox", {.offScreen = OffScreenPlaces::Honoured}},
    // KWin keeps a program's windows inside the screen but lets a pager place them anywhere.
    // It blends XWayland windows at their opacity property as it does on a plain X server.
    {"KWin", {.offScreen = OffScreenPlaces::HonouredAsPager, .blendsByPropertyOnXWayland = true}},
    // Mutter keeps windows inside the screen except in its own move; in a Wayland session
    // it shows XWayland windows opaque whatever their opacity property says.
    {"Mutter", {.offScreen = OffScreenPlaces::Refused}},
    {"GNOME Shell", {.offScreen = OffScreenPlaces::Refused}},
    // IceWM's own move, once started, leaves a window stuck to the pointer after a quick
    // click: better a ruler that stops at the edge.
    {"IceWM", {.offScreen = OffScreenPlaces::Refused, .moveGoesOffScreen = false}},
    // fvwm frames every window it manages and leaves a notification unmanaged, which then
    // goes wherever the program puts it.
    {"FVWM", {.offScreen = OffScreenPlaces::Honoured, .frameless = FramelessRoute::Unmanaged}},
    // bspwm gives every window it manages a 1-px border of the X window itself, and refuses
    // a request for none; it leaves a notification unmanaged, borderless. New windows go to
    // its own floating place.
    {"bspwm",
     {.offScreen = OffScreenPlaces::Honoured,
      .frameless = FramelessRoute::Unmanaged,
      .placesNewWindowsItself = true}},
    // awesome puts every new window where it overlaps none.
    {"awesome",
     {.frameless = FramelessRoute::UtilityWithoutBorder, .placesNewWindowsItself = true}},
};

} // namespace

ManagerRules headStartFor(const QString& managerName) {
    for (const KnownManager& known : kKnownManagers) {
        if (!managerName.isEmpty() &&
            managerName.startsWith(QLatin1String(known.name), Qt::CaseInsensitive)) {
            return known.rules;
        }
    }
    return {};
}

OpacityRoute x11OpacityRoute(bool xwayland, const QString& managerName) {
    if (!xwayland || headStartFor(managerName).blendsByPropertyOnXWayland) {
        return OpacityRoute::WindowProperty;
    }
    return OpacityRoute::Painted;
}

} // namespace form
