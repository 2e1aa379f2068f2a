#pragma once

#include "CompositorSession.h"

#include <string>
#include <vector>

namespace e2e {

// A private GNOME Shell, headless, as the compositor of a Wayland session with XWayland, on
// one 1600x1200 virtual monitor showing a plain grey. It runs on a session bus of its own and
// a stand-in for the system bus, with settings in a key file; a small extension puts it in
// unsafe mode, which opens its Eval and Screenshot calls to the test: the windows, the
// screenshots and the pointer (a virtual device of its own seat) all go through those. The
// start-up overview is put away, and banners are kept off the screen. Programs started here
// see what GNOME gives its own children: WAYLAND_DISPLAY, DISPLAY and XAUTHORITY for XWayland,
// the session bus. Everything started here is ended, last started first, with the session.
// The shell takes the pointer's events in a thread of its own: a move, press or release
// returns once the seat's state shows it, and the seat hands its events on in their order.
// A screenshot returns once the shell has written it; closing a window, once the shell has
// asked the window's program to close it.
// The pointing device the session's pointer is: a mouse reports each motion as a step from
// where the pointer stood, a tablet (or a remote desktop) the place it goes to.
enum class GnomePointer { Mouse, Tablet };

class GnomeSession final : public CompositorSession {
public:
    explicit GnomeSession(GnomePointer pointer = GnomePointer::Mouse);

    std::vector<DesktopView> views() const override;
    QImage screenshot() const override;

    void moveMouse(QPoint position) override;
    void press() override;
    void release() override;
    std::optional<std::string> knownFault(KnownFault fault) const override;

    void closeWindow(pid_t pid, const std::string& title) override;
    void stopCompositor() override;

private:
    Process& start(LaunchOptions options, const std::string& name);
    std::string startBus(const std::string& name);
    void startShell();
    void startPointer();
    // Runs JavaScript in the shell; returns its value as JSON. Throws where the shell
    // refuses or the script fails.
    std::string eval(const std::string& script) const;
    // Whether the seat's pointer stands at `position` with the left button as `pressed`:
    // the seat has taken the virtual device's events that far.
    bool pointerIs(QPoint position, bool pressed) const;
    void button(bool pressed);

    int m_shellVersion = 0; // the major version, 43 or 48
    Environment m_bus;      // how the test's own calls reach the shell
    Process* m_shell = nullptr;
    GnomePointer m_pointerKind;
    QPoint m_pointer;
    bool m_pointerPlaced = false; // a mouse's steps start from the first place it is put at
    bool m_pressed = false;
};

} // namespace e2e
