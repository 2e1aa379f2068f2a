#pragma once

#include <QString>
#include <optional>

namespace form {

struct Messages;

// The parts of the environment that decide how the program reaches the desktop.
struct DisplayEnvironment {
    std::optional<QString> qtPlatform;     // QT_QPA_PLATFORM
    std::optional<QString> x11Display;     // DISPLAY
    std::optional<QString> waylandDisplay; // WAYLAND_DISPLAY
    // Whether the desktop is found through DISPLAY and WAYLAND_DISPLAY at all: on Linux and
    // the BSDs it is; Windows and macOS have a desktop of their own.
    bool displayVariablesMatter = true;
    // The screen number DISPLAY names as the X11 library reads it (":0.1" is screen 1);
    // empty where DISPLAY cannot be read that way or X11 is not built in.
    std::optional<long long> x11Screen;
    // SWAYSOCK: set by sway for the programs of its session, the path of its command socket.
    std::optional<QString> swaySocket;
    // WESTON_CONFIG_FILE: set by weston for the programs of its session, empty where it read
    // no configuration file; whether it is set at all is what tells.
    std::optional<QString> westonConfigFile;
};

DisplayEnvironment readDisplayEnvironment();

// The screen number in `display` as Qt's X11 plugin gets it from the X11 library, which
// reads it as an unsigned long and hands it on as an int: ":0.4294967295" is screen -1.
// Empty where the library cannot read `display` or X11 is not built in.
std::optional<long long> x11ScreenNumber(const std::optional<QString>& display);

// What to do at start.
struct StartupPlan {
    // The platform to ask Qt for, when the program chooses one. In a Wayland session that
    // also offers X11 (XWayland) the ruler runs on X11: there a window may stay on top and
    // stand exactly where the user puts it, which Wayland does not allow. Under sway it runs
    // on Wayland: sway tiles XWayland windows and ignores their moves, while on Wayland its
    // command socket places the ruler. Under weston too: weston ignores every move of an
    // XWayland window after the first, so a drag would never move the ruler, while its own
    // move of a Wayland window follows the pointer. A platform the user chose is always kept.
    std::optional<QString> platform;
    // Set when there is no desktop to show a window on: the one line to print before ending,
    // one of `messages`.
    std::optional<QString> failure;
};

StartupPlan planStartup(const DisplayEnvironment& environment, const Messages& messages);

// Whether Qt will run on Wayland by `plan`: asked for, by the user or the plan, or left to
// choose where Wayland is the only desktop.
bool runsOnWayland(const DisplayEnvironment& environment, const StartupPlan& plan);

// The variable that names what Qt is to open by `plan`, and its value: the display of the
// platform asked for (WAYLAND_DISPLAY for Wayland, DISPLAY for X11; of a list of platforms, the
// first), or the platform itself when it is neither. What the line that says the display
// cannot be opened names.
struct DisplayToOpen {
    QString variable;
    QString value;
};
DisplayToOpen displayToOpen(const DisplayEnvironment& environment, const StartupPlan& plan);

// The one line that says the display cannot be opened: `line`, the program's words for it,
// with %1 the variable that points at the display and %2 its value as quoteForOneLine()
// shows it.
QString cannotOpenDisplayLine(const char* line, const QString& variable, const QString& value);

// `value` as one line of readable length: control characters and backslashes written as
// escapes (a newline as \n), and a value longer than 60 characters cut there, with the
// full length noted, so a hostile setting can neither forge a second line nor flood the
// terminal.
QString quoteForOneLine(const QString& value);

} // namespace form
