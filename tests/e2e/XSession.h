#pragma once

#include "Environment.h"
#include "Process.h"
#include "TempDirectory.h"
#include "WindowManagers.h"

#include <QRect>
#include <QRgb>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct XSessionOptions {
    int width = 1280;
    int height = 1024;
    WindowManager windowManager = WindowManager::None;
    bool compositor = false; // picom, which shows window opacity
    int xftDpi = 0;          // set as Xft.dpi before any program starts; 0 leaves it unset
    // Monitors on the one screen (RandR's, as `xrandr --setmonitor` makes them), set before any
    // program starts; empty: the screen is one monitor. They need not cover the screen.
    std::vector<QRect> monitors = {};
};

// A private X desktop: Xvfb on a display of its own choosing, optionally with a window manager,
// picom over a grey wallpaper and an Xft.dpi resource, and a private HOME and XDG_RUNTIME_DIR
// so that nothing the program saves leaks between tests. Every process it starts is ended,
// last started first, when it is destroyed; it never signals a process it did not start.
class XSession {
public:
    // The desktop under the compositor: its wallpaper, plain grey.
    static constexpr QRgb kCompositedDesktop = qRgb(128, 128, 128);

    explicit XSession(const XSessionOptions& options = {});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const XSessionOptions& options() const { return m_options; }
    const std::string& display() const { return m_display; }
    const Environment& environment() const { return m_environment; }
    const std::filesystem::path& directory() const { return m_directory.path(); }

    // Runs a short X tool against this display and returns its standard output; throws
    // Failure with the tool's error output unless it succeeds.
    std::string run(const std::vector<std::string>& argv) const;
    // The same, for callers to whom failure is an answer (a window that has gone away).
    CommandResult tryRun(const std::vector<std::string>& argv) const;

    // Ends the X server now, as a crash or a lost connection would, for tests of what the
    // program does when its display goes away. The rest ends as usual with the session.
    void stopServer();

    // Starts a long-running program on this display; its output goes to `name`.log here.
    Process& launch(const std::string& name, const std::vector<std::string>& argv,
                    const Environment& extra = {});

private:
    void startServer();
    void startWindowManager();
    void startCompositor();
    void setDpi(int dpi);
    void setMonitors();

    XSessionOptions m_options;
    TempDirectory m_directory; // declared first: removed after every process has ended
    Environment m_environment;
    std::string m_display;
    ProcessStack m_processes;
    Process* m_server = nullptr;
};

} // namespace e2e
