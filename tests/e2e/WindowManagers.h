#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// The desktops the end-to-end tests run on: no window manager at all, or one of the managers
// people use on X11. Their names, start commands and what they refuse to do live only here.
enum class WindowManager {
    None,
    Openbox,
    Xfwm4,
    Icewm,
    Fluxbox,
    Jwm,
    Fvwm,
    Awesome,
    I3,
    Bspwm,
    Mutter,
    Metacity,
    KWin
};

// Things a test asks of a desktop that some managers refuse to every client; a manager that
// refuses one names its reason, and the tests that need it skip with that reason.
enum class Limit {
    DragOffTheLeftEdge,
    DragOffTheTopEdge,
    LengthenPastTheScreenEdge,
    KeepAboveOtherWindows,
    Minimise,
    NoMinimiseForADialog,
    // The manager offers no maximise for a dialog of fixed size, or leaves it where it is.
    NoMaximiseForADialog,
    MoveAndCloseADialogByHand,
    PlaceADialogOffScreen,
    StartAtItsOwnPlace,
    EveryMotionPastTheEdge,
    // A new window opens where it asks, not where the manager's placement would put it.
    OpenANewWindowWhereItAsks,
    // The pointer on the screen's outermost row or column reaches the window under it.
    PointerOnTheScreensOuterPixels,
};

struct KnownLimit {
    Limit limit;
    const char* reason;
};

struct WindowManagerInfo {
    WindowManager id;
    const char* name;                 // as test names and messages show it
    std::vector<std::string> command; // empty for no window manager
    // Some managers announce themselves (_NET_SUPPORTING_WM_CHECK on the root) before they
    // have finished setting up; windows mapped in that time are not yet managed as usual.
    std::chrono::milliseconds settle;
    std::vector<KnownLimit> limits;
    // Files written into the manager's empty home before it starts (path in the home, text),
    // to keep it from opening windows of its own.
    std::vector<std::pair<std::string, std::string>> homeFiles = {};
    // Faults of the program that show under this manager (case name, what goes wrong): those
    // cases run as expected failures until the fault is mended.
    std::vector<std::pair<std::string, std::string>> knownFaults = {};
};

// Every desktop of the matrix, no window manager first.
const std::vector<WindowManagerInfo>& windowManagers();
const WindowManagerInfo& windowManagerInfo(WindowManager manager);
std::vector<WindowManager> allWindowManagers();

// Why `manager` refuses what `limit` names, or nothing when it allows it.
std::optional<std::string> knownLimit(WindowManager manager, Limit limit);

// The known fault of the program that `caseName` shows under `manager`, if any.
std::optional<std::string> knownFault(WindowManager manager, const std::string& caseName);

// GoogleTest names parameters with this rather than dumping their bytes.
void PrintTo(WindowManager manager, std::ostream* out);

} // namespace e2e
