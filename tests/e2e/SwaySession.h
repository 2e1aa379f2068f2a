#pragma once

#include "Environment.h"
#include "Fd.h"
#include "Process.h"
#include "TempDirectory.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// A window as sway sees it.
struct SwayView {
    pid_t pid = 0;
    std::string title;
    std::string shell; // "xdg_shell" for a Wayland window, "xwayland" for an X11 one
    bool floating = false;
    QRect geometry; // the window's own rectangle on the screen, inside any border
};

// A private sway desktop on its headless backend, with XWayland, one 1600x1200 output on a
// plain grey and a virtual pointer, the one input device it has. Programs started here see
// what sway gives its own children: WAYLAND_DISPLAY, SWAYSOCK and DISPLAY. sway refuses to
// run as root, so as root the session and everything started in it run as the unprivileged
// user "nobody". Everything started here is ended, last started first, with the session.
class SwaySession {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1200;
    static constexpr QRgb kDesktop = qRgb(128, 128, 128);

    SwaySession();
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    const Environment& environment() const { return m_environment; }
    const std::filesystem::path& directory() const { return m_directory.path(); }

    // Starts a long-running client as the session's user; its output goes to `name`.log here.
    Process& launch(const std::string& name, const std::vector<std::string>& argv,
                    const Environment& extra = {});

    // Every window on the desktop now, from sway's tree.
    std::vector<SwayView> views() const;
    // What the output shows, in RGB32.
    QImage screenshot() const;

    // The pointer, as a hand moves it: each call returns once sway has handled it.
    void moveMouse(QPoint position);
    void press();
    void release();

private:
    std::vector<std::string> asSessionUser(std::vector<std::string> argv) const;
    std::string run(const std::vector<std::string>& argv) const;
    void startCompositor();
    void startPointer();
    void pointer(const std::string& command);

    TempDirectory m_directory; // declared first: removed after every process has ended
    Environment m_environment;
    std::vector<std::unique_ptr<Process>> m_processes;
    Process* m_pointer = nullptr;
    Fd m_pointerCommands;
    Fd m_pointerAnswers;
};

// The program under test, started in the sway session as a user starts it there.
Process& launchZumeko(SwaySession& session, const Environment& extra = {});
// An ordinary window of one colour, as another program opens one: sway tiles it.
Process& launchBackdrop(SwaySession& session, QRgb colour);

} // namespace e2e
