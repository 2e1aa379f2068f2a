#pragma once

#include <cstddef>
#include <vector>

namespace form {

// The lines the library prints, on standard error, when the program cannot go on and in one
// warning; each worded by the program and printed on a line of its own. Where a line names
// something, %1 and %2 stand for it.
struct Messages {
    // Neither DISPLAY nor WAYLAND_DISPLAY is set.
    const char* noDesktop;
    // The display cannot be opened: %1 is the variable that names it, %2 its value.
    const char* cannotOpenDisplay;
    // The connection to the X server broke.
    const char* lostDisplay;
    // Memory ran short.
    const char* shortOfMemory;
    // A warning: there is no xdg-open on PATH to open address %1 with.
    const char* noOpener;
};

// What the form library knows of the program it runs, all of it given by the program.
struct ApplicationDescription {
    // The program's name, for Qt's command line where the system gives none.
    const char* name;
    // The name the desktop knows the program by, the name of its menu entry without
    // ".desktop": the windows carry it as their class on X11 (WM_CLASS) and as their app id on
    // Wayland, which is how docks show them under the entry's icon.
    const char* desktopId;
    // The application's icon, drawn at several sizes, shown on every window and the taskbar.
    std::vector<const char*> icon;
    Messages messages;
    // The memory the program needs beyond what is mapped when it starts: Qt's start and every
    // window it may show. With less the program does not start.
    std::size_t roomToRun;
};

} // namespace form
