#pragma once

#include "Environment.h"
#include "Process.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// A top-level window as the compositor sees it.
struct DesktopView {
    pid_t pid = 0;
    std::string title;
    bool x11 = false; // an X11 window shown through XWayland, not a Wayland one
    QRect geometry;   // the window's own rectangle on the screen, without any frame
};

// A private Wayland desktop started headless on one 1600x1200 output, with XWayland and a
// pointer the test moves as a hand does. Programs started in it see what the compositor gives
// its own children (WAYLAND_DISPLAY, and DISPLAY for XWayland). Everything started in it is
// ended, last started first, with the session.
// Faults of the program on a desktop, not yet mended.
enum class KnownFault {
    // A drag's motion that repeats the step before it does not move the ruler.
    RepeatedDragStepsLost,
};

class CompositorSession {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1200;

    virtual ~CompositorSession() = default;

    virtual const Environment& environment() const = 0;
    // The session's own folder: logs of everything started in it, as `name`.log.
    virtual const std::filesystem::path& directory() const = 0;
    // What the screen shows where no window is.
    virtual QRgb desktopColour() const = 0;

    // Starts a long-running client as the session's user; its output goes to `name`.log.
    virtual Process& launch(const std::string& name, const std::vector<std::string>& argv,
                            const Environment& extra = {}) = 0;

    // Every window on the screen now.
    virtual std::vector<DesktopView> views() const = 0;
    // What the output shows, in RGB32, kWidth x kHeight.
    virtual QImage screenshot() const = 0;

    // The pointer, as a hand moves it: each call returns once the compositor has handled it.
    virtual void moveMouse(QPoint position) = 0;
    virtual void press() = 0;
    virtual void release() = 0;

    // Closes a window as its title bar's close button (or the desktop's close key) does.
    virtual void closeWindow(pid_t pid, const std::string& title) = 0;

    // Ends the compositor (and its XWayland with it) as a crash or a lost session does,
    // leaving the programs started in it to find their display gone. Returns once it is reaped.
    virtual void stopCompositor() = 0;

    // What is known to go wrong for the program on this desktop's release where `fault`
    // concerns it, kept as an expected failure (ExpectedFailure.h) until it is mended.
    virtual std::optional<std::string> knownFault(KnownFault fault) const {
        (void)fault;
        return std::nullopt;
    }
};

} // namespace e2e
