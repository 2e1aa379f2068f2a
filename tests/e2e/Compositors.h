#pragma once

#include "CompositorSession.h"
#include "WindowManagers.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

// The Wayland desktops the end-to-end tests run on, each started headless from its own
// package. Their names, how they start, the way the program reaches them and what they refuse
// to every client live only here.
enum class Compositor { GnomeShell, KWin, Sway, Weston };

// How the program's windows reach the compositor.
enum class Route { Wayland, XWayland };

struct CompositorInfo {
    Compositor id;
    const char* name; // as test names and messages show it
    // The route the program must take there on its own, with no QT_QPA_PLATFORM of the user.
    Route route;
    std::function<std::unique_ptr<CompositorSession>()> start;
    std::vector<KnownLimit> limits;
    // Why the test cannot move a pointer there, where it cannot; the cases that need one skip.
    const char* noPointer = nullptr;
};

const std::vector<CompositorInfo>& compositors();
const CompositorInfo& compositorInfo(Compositor compositor);

// Why `compositor` refuses what `limit` names, or nothing when it allows it.
std::optional<std::string> knownLimit(Compositor compositor, Limit limit);

// GoogleTest names parameters with this rather than dumping their bytes.
void PrintTo(Compositor compositor, std::ostream* out);

// The program under test, started in the session as a user starts it there.
Process& launchZumeko(CompositorSession& session, const Environment& extra = {});

} // namespace e2e
