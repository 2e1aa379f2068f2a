#pragma once

#include "CompositorSession.h"
#include "XSession.h"

#include <memory>

namespace e2e {

struct KWinRelease;

// A private KWin (Plasma's compositor) with XWayland, one 1600x1200 output and a pointer
// through KWin's fake-input protocol, its only input device. KWin draws its output into a
// window of a private X server (its nested backend), and a screenshot reads that window: what
// KWin composited, as a user sees it, on KWin 5 and 6 alike (KWin 6 takes screenshots of its
// own only when it composites with OpenGL, which it does on neither backend without a GPU).
// KWin runs with its own session bus, where its scripting interface answers any caller; its
// fake-input protocol, which a Plasma session keeps for trusted programs, is opened to every
// client (KWIN_WAYLAND_NO_PERMISSION_CHECKS). Programs started here see what KWin gives its
// own children (WAYLAND_DISPLAY, DISPLAY and the bus) and what a Plasma login adds for all
// (XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=KDE, KDE_SESSION_VERSION).
// Without a Plasma shell KWin shows black where no window is, so the session lays a plain
// grey window over the whole output and keeps it below every other window, as a wallpaper;
// views() leaves it out. KWin draws no window decorations here (kwinrc), so a window's frame
// is its own rectangle. What differs between KWin 5.27 and 6 is in one table (KWinRelease).
// Everything started here is ended, last started first, with the session.
class KWinSession final : public CompositorSession {
public:
    KWinSession();

    std::vector<DesktopView> views() const override;
    QImage screenshot() const override;

    void closeWindow(pid_t pid, const std::string& title) override;
    void stopCompositor() override;

private:
    void startCompositor();
    void startWallpaper();
    // Runs `body`, the body of a JavaScript function returning a string, as a KWin script
    // that may call windows() and isX11(w) whatever the release (KWinRelease);
    // returns what it returned.
    std::string runScript(const std::string& body) const;
    std::vector<DesktopView> allViews() const;

    const KWinRelease* m_release = nullptr;
    // The X server KWin draws its output on. It ends after KWin: the session's processes,
    // which would end with the base class after it, are ended before it goes, also where
    // the constructor fails halfway.
    std::unique_ptr<XSession> m_screen;
    struct ProcessesEndFirst {
        KWinSession& session;
        ~ProcessesEndFirst() { session.endProcesses(); }
    } m_processesEndFirst{*this};
    Process* m_kwin = nullptr;
    pid_t m_wallpaper = 0;
};

} // namespace e2e
