/*
 * Answers the tests' questions about each compositor from one constant table: how to start it,
 * which route the program should take and what the compositor refuses. The other lookups go
 * through compositorInfo(), which searches that table by id, so a new desktop needs an enumerator
 * and a row here. Each call of a row's start function makes a new session, so cases share the
 * table but no session.
 */
#include "Compositors.h"

#include "GnomeSession.h"
#include "KWinSession.h"
#include "Programs.h"
#include "SwaySession.h"
#include "WestonSession.h"

#include <algorithm>
#include <stdexcept>

namespace e2e {

// Built on the first call and kept until the program ends, so references into it stay valid
// between calls. A row that leaves out its last field has a null noPointer, which the cases take
// as having a pointer.
const std::vector<CompositorInfo>& compositors() {
    // GNOME and KDE Plasma: through XWayland the ruler stays above other windows and stands
    // where it is put, which their Wayland side allows no program.
    static const std::vector<CompositorInfo> table = {
        {Compositor::GnomeShell,
         "GnomeShell",
         Route::XWayland,
         [] { return std::make_unique<GnomeSession>(); },
         {{Limit::DragOffTheTopEdge, "mutter keeps every window's top edge below its top bar"},
          {Limit::EveryMotionPastTheEdge,
           "past the screen's edge only mutter's own move carries an X11 window, and it takes "
           "over on the motion that would first go past: the ruler follows from the next one"}}},
        {Compositor::KWin,
         "KWin",
         Route::XWayland,
         [] { return std::make_unique<KWinSession>(); },
         {}},
        {Compositor::Sway,
         "Sway",
         Route::Wayland,
         [] { return std::make_unique<SwaySession>(); },
         {}},
        {Compositor::Weston,
         "Weston",
         Route::Wayland,
         [] { return std::make_unique<WestonSession>(); },
         {{Limit::StartAtItsOwnPlace,
           "weston's shell places every new Wayland window itself, and Wayland has no request "
           "for a place"},
          {Limit::KeepAboveOtherWindows,
           "weston raises the window opened last: Wayland has no request to stay above, and "
           "its X11 window manager ignores _NET_WM_STATE_ABOVE"}},
         "weston's headless backend has no input device and weston offers no protocol to "
         "make one (XTest into its XWayland crashes the X server)"},
    };
    return table;
}

const CompositorInfo& compositorInfo(Compositor compositor) {
    const std::vector<CompositorInfo>& table = compositors();
    const auto found = std::find_if(table.begin(), table.end(), [&](const CompositorInfo& info) {
        return info.id == compositor;
    });
    if (found == table.end()) {
        // Reached when an enumerator has no row; knownLimit() and PrintTo() throw here too.
        throw std::logic_error("a compositor missing from the table");
    }
    return *found;
}

// The first matching entry wins: Weston with KeepAboveOtherWindows gives its reason, while KWin's
// empty list gives nullopt for every limit.
std::optional<std::string> knownLimit(Compositor compositor, Limit limit) {
    for (const KnownLimit& known : compositorInfo(compositor).limits) {
        if (known.limit == limit) {
            return known.reason;
        }
    }
    return std::nullopt;
}

void PrintTo(Compositor compositor, std::ostream* out) {
    *out << compositorInfo(compositor).name;
}

// Cases use `extra` to set variables such as QT_QPA_PLATFORM or SWAYSOCK for this one launch.
Process& launchZumeko(CompositorSession& session, const Environment& extra) {
    return session.launch("zumeko", {zumekoBinary()}, extra);
}

} // namespace e2e
