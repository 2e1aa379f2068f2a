#pragma once

#include "Wait.h"

#include <QRect>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

class Process;
class XSession;

using WindowId = unsigned long;

struct WindowInfo {
    WindowId id = 0;
    QRect geometry; // the client area, in screen coordinates
    int borderWidth = 0;
    bool viewable = false; // mapped, and so are all its ancestors
};

std::string hexId(WindowId id);

// The top-level windows that carry the process's PID, shown or not. A window that goes away
// while it is being looked at is left out.
std::vector<WindowInfo> windowsOfProcess(const XSession& session, pid_t pid);
// Empty once the window no longer exists.
std::optional<WindowInfo> windowInfo(const XSession& session, WindowId id);

// The first viewable window of the program, waiting for it; the failure says what the user
// would have seen instead.
WindowInfo waitForViewableWindow(const XSession& session, Process& program,
                                 std::chrono::milliseconds timeout = kStartTimeout);

// A property's value as xprop prints it ("_NET_WM_STATE_ABOVE", "0x2, 0x1, 0x0, 0x0, 0x0",
// "window id # 0x600006"); empty when the property is not set.
std::optional<std::string> windowProperty(const XSession& session, WindowId id,
                                          const std::string& name);
std::optional<std::string> rootProperty(const XSession& session, const std::string& name);

// "0x600006 shown at 439,350 658x65", or "gone" for a window that no longer exists.
std::string describe(const std::optional<WindowInfo>& window);
// The window's title; empty when it has none or has gone.
std::string windowTitle(const XSession& session, WindowId id);
// The window manager's frame around a client (_NET_FRAME_EXTENTS); where the manager
// announces none, the frame window it took the client into, or the client with its own X
// border (bspwm draws that), or the client alone.
QRect frameAround(const XSession& session, const WindowInfo& window);
// The window the manager names active (_NET_ACTIVE_WINDOW), or without a manager the one
// holding the keyboard focus; empty when there is none.
std::optional<WindowId> activeWindow(const XSession& session);

// "a, b, c" as {"a", "b", "c"}.
std::vector<std::string> splitList(const std::string& value);
// The window named in a WINDOW property's value.
std::optional<WindowId> windowIdIn(const std::string& value);

} // namespace e2e
