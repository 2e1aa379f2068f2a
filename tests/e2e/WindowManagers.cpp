/*
 * Keeps one constant table of desktops, a row for each, and answers questions from it. A row holds
 * what XSession::startWindowManager() needs to bring the manager up (command, files for its home,
 * a pause after it announces itself) and the reasons why certain tests cannot pass there. Lookups
 * by manager go through windowManagerInfo(), which throws for an id without a row, so a new
 * enumerator needs a row before it is used. knownLimit() and knownFault() answer with the recorded
 * text, or with nothing when the row has no matching entry. The table is built on first use and
 * does not change afterwards, so references into it stay good until the program's static objects
 * are destroyed.
 */
#include "WindowManagers.h"

#include <algorithm>
#include <stdexcept>

namespace e2e {
namespace {

using std::chrono::milliseconds;

// KnownLimit::reason is a bare pointer, so the text it points to must live as long as the table.
// String literals do; the c_str() of a temporary string would not.
constexpr const char* kNothingKeepsAbove =
    "with no window manager nothing keeps a window above one mapped after it";
constexpr const char* kNothingIconifies =
    "with no window manager nothing iconifies a window: xdotool windowminimize asks the manager";
// Stands for two abilities at once, since Limit::MoveAndCloseADialogByHand joins them: a desktop
// that lacks either has to list the limit. Bspwm's row lists it for its missing title bars alone.
constexpr const char* kNoFrame =
    "with no window manager a dialog has no title bar to drag and no close box or Alt+F4 to "
    "close it with";

// icewm, mutter and metacity move a window that a program places partly off the screen back
// onto it.
constexpr const char* kIcewmKeepsProgramPlacesOnScreen =
    "icewm keeps every window that a program places inside the screen; only its own move, "
    "which leaves the window following the pointer after a quick click, could go further";
// Serves PlaceADialogOffScreen only. The top edge has a reason of its own in mutter's row, because
// there mutter's own moves are held back too, and the left edge is not listed, so tests that drag
// past it do run under mutter.
constexpr const char* kMutterKeepsProgramPlacesOnScreen =
    "mutter keeps every window that a program places inside the screen";
// As for mutter, this covers places that a program or pager asks for, not metacity's own moves;
// the left edge is therefore not listed in its row.
constexpr const char* kMetacityKeepsProgramPlacesOnScreen =
    "metacity keeps every window that a program places inside the screen: a client's or a "
    "pager's move, and a window mapped again where it was left, land at the screen's edge";

} // namespace

// Returns the same vector on each call. Being local to the function, the table is ready even for a
// caller that runs while other static objects are still being initialised, and C++ makes its first
// construction thread-safe.
const std::vector<WindowManagerInfo>& windowManagers() {
    // Designated initialisers must follow the order of the struct's fields; a row that leaves out
    // homeFiles or knownFaults gets them empty. The name also goes into a directory and a log file
    // name in XSession, so it must be unique and free of slashes. Where the command starts with
    // dbus-run-session, that is the process the session watches; it ends when the manager does,
    // and "--" keeps the manager's options from being read as its own. A settle of 0 means windows
    // may be mapped as soon as the manager has announced itself; mutter gets 1000 ms more and KWin
    // 2500 ms.
    static const std::vector<WindowManagerInfo> managers{
        {.id = WindowManager::None,
         .name = "NoWindowManager",
         .command = {},
         .settle = milliseconds(0),
         .limits = {{Limit::KeepAboveOtherWindows, kNothingKeepsAbove},
                    {Limit::Minimise, kNothingIconifies},
                    {Limit::MoveAndCloseADialogByHand, kNoFrame}}},
        {.id = WindowManager::Openbox,
         .name = "Openbox",
         .command = {"openbox", "--sm-disable"},
         .settle = milliseconds(0),
         .limits = {{Limit::NoMinimiseForADialog,
                     "openbox offers minimise for every window with a title bar, whatever its "
                     "Motif hints ask (and draws a maximise button that does nothing for a "
                     "window of fixed size)"}}},
        {.id = WindowManager::Xfwm4,
         .name = "Xfwm4",
         .command = {"xfwm4", "--sm-client-disable"},
         .settle = milliseconds(0),
         .limits = {}},
        {.id = WindowManager::Icewm,
         .name = "IceWM",
         .command = {"icewm"},
         .settle = milliseconds(0),
         .limits = {{Limit::LengthenPastTheScreenEdge,
                     "icewm keeps client-placed windows inside the screen: a window that a "
                     "client makes wider than the room to the screen's edge is moved left"},
                    {Limit::DragOffTheLeftEdge, kIcewmKeepsProgramPlacesOnScreen},
                    {Limit::DragOffTheTopEdge, kIcewmKeepsProgramPlacesOnScreen},
                    {Limit::PlaceADialogOffScreen, kIcewmKeepsProgramPlacesOnScreen}}},
        {.id = WindowManager::Fluxbox,
         .name = "Fluxbox",
         .command = {"fluxbox"},
         .settle = milliseconds(0),
         .limits = {},
         // Debian's style sets a wallpaper; without a setter installed, fluxbox says so in a
         // message window that takes the focus.
         .homeFiles = {{".fluxbox/overlay", "background: none\n"}}},
        {.id = WindowManager::Jwm,
         .name = "JWM",
         .command = {"jwm"},
         .settle = milliseconds(0),
         .limits = {}},
        // fvwm, awesome, i3 and bspwm in their default configurations, as a user who installs
        // one first meets it.
        {.id = WindowManager::Fvwm,
         .name = "Fvwm",
         .command = {"fvwm"},
         .settle = milliseconds(0),
         .limits = {{Limit::PlaceADialogOffScreen,
                     "fvwm's own move of a dialog by its title bar stops the frame at the "
                     "screen's left edge (x 0)"},
                    {Limit::NoMinimiseForADialog,
                     "fvwm offers minimise for every window it frames, whatever its Motif "
                     "hints ask"},
                    {Limit::NoMaximiseForADialog,
                     "fvwm offers maximise for every window it frames, whatever its Motif "
                     "hints ask; it maximises a dialog of fixed size by moving its frame to "
                     "the screen's top-left corner at its size, and sets no state that a "
                     "program could undo"},
                    {Limit::PointerOnTheScreensOuterPixels,
                     "fvwm keeps a 1-px window along each edge of the screen above every "
                     "other (EdgeThickness 1) to switch to the next of its 2x2 pages when the "
                     "pointer rests there (EdgeScroll 100 100, after 450 ms): the pointer on "
                     "the outermost row or column reaches fvwm, not the window under it"}},
         .homeFiles = {}},
        {.id = WindowManager::Awesome,
         .name = "Awesome",
         .command = {"awesome"},
         .settle = milliseconds(0),
         .limits = {{Limit::OpenANewWindowWhereItAsks,
                     "awesome puts every new window where it overlaps no window already shown "
                     "(its default placement), whatever place the program asks; it honours "
                     "the window's move once it shows"}},
         .homeFiles = {}},
        // Without a configuration i3 starts its wizard, a window that takes the keyboard.
        {.id = WindowManager::I3,
         .name = "I3",
         .command = {"i3"},
         .settle = milliseconds(0),
         .limits = {},
         .homeFiles = {{"config/i3/config", "font pango:DejaVu Sans 8\n"}}},
        {.id = WindowManager::Bspwm,
         .name = "Bspwm",
         .command = {"bspwm"},
         .settle = milliseconds(0),
         .limits = {{Limit::MoveAndCloseADialogByHand,
                     "bspwm draws no title bars: a dialog has none to drag by hand"}},
         .homeFiles = {}},
        {.id = WindowManager::Mutter,
         .name = "Mutter",
         .command = {"dbus-run-session", "--", "mutter", "--x11", "--replace"},
         .settle = milliseconds(1000),
         .limits = {{Limit::LengthenPastTheScreenEdge,
                     "mutter clamps every client request to the screen, the width included: a "
                     "client cannot make its window reach past the screen's edge"},
                    {Limit::DragOffTheTopEdge,
                     "mutter keeps every window's top edge on the screen, in its own moves too"},
                    {Limit::PlaceADialogOffScreen, kMutterKeepsProgramPlacesOnScreen}}},
        // GNOME Flashback's manager. Its own session bus, as mutter's: without one it has
        // the desktop bus and the accessibility bus started for it, which outlive it. A
        // window mapped at once after it announces itself is already framed and placed.
        {.id = WindowManager::Metacity,
         .name = "Metacity",
         .command = {"dbus-run-session", "--", "metacity", "--sm-disable", "--replace"},
         .settle = milliseconds(0),
         .limits = {{Limit::LengthenPastTheScreenEdge,
                     "metacity keeps a widened window inside the screen: a client's or a "
                     "pager's request to reach past the edge moves the window left, and its own "
                     "resize stops the far end at the edge"},
                    {Limit::DragOffTheTopEdge,
                     "metacity keeps every window's top edge on the screen, in its own moves "
                     "too (and maximises one whose move takes the pointer to the top edge)"},
                    {Limit::PlaceADialogOffScreen, kMetacityKeepsProgramPlacesOnScreen}}},
        {.id = WindowManager::KWin,
         .name = "KWin",
         .command = {"dbus-run-session", "--", "kwin_x11", "--replace"},
         .settle = milliseconds(2500),
         .limits = {{Limit::NoMinimiseForADialog,
                     "kwin offers minimise for a dialog whose main window is not shown, "
                     "whatever its Motif hints ask: Qt makes the dialogs transient for the "
                     "program's hidden leader window"}}},
    };
    return managers;
}

// Scans the table for the id. The reference points into the static table, so a caller may hold on
// to it, as startWindowManager() does while it waits for the manager.
const WindowManagerInfo& windowManagerInfo(WindowManager manager) {
    const auto& all = windowManagers();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const WindowManagerInfo& m) { return m.id == manager; });
    // An enumerator without a row is a mistake in the source, not something that happened on the
    // test machine, hence logic_error. Without this check the return below would dereference
    // end().
    if (found == all.end()) {
        throw std::logic_error("a window manager missing from the table");
    }
    return *found;
}

// Gives the ids in the order of the table, so None comes first, then Openbox, Xfwm4 and so on.
// Moving a row changes the order for whoever runs through this list.
std::vector<WindowManager> allWindowManagers() {
    std::vector<WindowManager> ids;
    for (const auto& manager : windowManagers()) {
        ids.push_back(manager.id);
    }
    return ids;
}

// For example, Mutter with DragOffTheTopEdge yields the reason from its row, while Openbox with
// Minimise yields nothing, since that row lists only NoMinimiseForADialog. An id without a row
// throws from windowManagerInfo().
std::optional<std::string> knownLimit(WindowManager manager, Limit limit) {
    for (const auto& known : windowManagerInfo(manager).limits) {
        // The first entry that matches wins, so a second one for the same limit in a row would
        // never be read.
        if (known.limit == limit) {
            // Copies the literal into a string that the caller owns. The reason must not be null,
            // as std::string cannot be built from a null pointer.
            return std::string(known.reason);
        }
    }
    // Having no entry counts as permission: a test that asks will run, so a refusal has to be
    // listed before it can lead to a skip.
    return std::nullopt;
}

// Compares the whole case name, upper and lower case included. When a test case is renamed, its
// entry in knownFaults has to be renamed with it, or the fault is no longer found.
std::optional<std::string> knownFault(WindowManager manager, const std::string& caseName) {
    for (const auto& [name, fault] : windowManagerInfo(manager).knownFaults) {
        if (name == caseName) {
            // `fault` refers into the table; returning it makes a copy, so the result does not
            // depend on the table.
            return fault;
        }
    }
    return std::nullopt;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowManager. It looks the name up in the table, so printing a value without a row throws.
void PrintTo(WindowManager manager, std::ostream* out) {
    *out << windowManagerInfo(manager).name;
}

} // namespace e2e
