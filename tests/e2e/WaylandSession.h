#pragma once

#include "Environment.h"
#include "Process.h"
#include "TempDirectory.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// A top-level window as the compositor sees it.
struct WaylandView {
    pid_t pid = 0;
    std::string title;
    std::string appId; // what docks match against desktop entries' names
    QRect geometry;    // on the screen, where the compositor put it
    // The compositor takes every pixel of the window as opaque: nothing behind it shows.
    bool opaque = false;
};

// A private Wayland desktop: weston on its headless backend (no display hardware needed) with
// its desktop shell on a plain background, in a private XDG_RUNTIME_DIR and HOME. Programs
// started here see WAYLAND_DISPLAY and no DISPLAY, so Qt picks its Wayland plugin. Weston
// runs with --debug, which lets the test read its scene graph and take screenshots.
// Everything started here is ended, last started first, when the session is destroyed.
class WaylandSession {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;
    static constexpr QRgb kDesktop = qRgb(128, 128, 128);

    WaylandSession();
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    const Environment& environment() const { return m_environment; }
    const std::filesystem::path& directory() const { return m_directory.path(); }

    // Starts a long-running client; its output goes to `name`.log here.
    Process& launch(const std::string& name, const std::vector<std::string>& argv,
                    const Environment& extra = {});

    // The top-level windows on the screen now, from weston's scene graph.
    std::vector<WaylandView> views() const;
    // What the screen shows, in RGB32.
    QImage screenshot() const;

private:
    // Runs a short weston tool to completion; throws Failure unless it succeeds.
    std::string run(const std::vector<std::string>& argv,
                    const std::filesystem::path& workingDirectory = {}) const;
    void startCompositor();

    TempDirectory m_directory; // declared first: removed after every process has ended
    Environment m_environment;
    std::vector<std::unique_ptr<Process>> m_processes;
};

// The program under test, started on the Wayland desktop as a user starts it.
Process& launchZumeko(WaylandSession& session, const Environment& extra = {});

} // namespace e2e
