#pragma once

#include "CompositorSession.h"

#include <QImage>
#include <QRect>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// A top-level window in weston's scene graph.
struct WestonView {
    pid_t pid = 0;
    std::string title;
    std::string appId; // what docks match against desktop entries' names
    bool x11 = false;  // an XWayland window; its rectangle then includes weston's frame
    QRect geometry;    // on the screen, where the compositor put it
    // The compositor takes every pixel of the window as opaque: nothing behind it shows.
    bool opaque = false;
};

// A private weston desktop on its headless backend (no display hardware needed) with its
// desktop shell on a plain grey and XWayland, in a private XDG_RUNTIME_DIR and HOME. Programs
// started here see what weston gives its own children (WAYLAND_DISPLAY, DISPLAY and
// WESTON_CONFIG_FILE). Weston runs with --debug, which lets the test read its scene graph and
// take screenshots. Its headless backend has no input device and weston offers no protocol
// to make one, so the pointer cannot be moved here.
class WestonSession final : public CompositorSession {
public:
    WestonSession();

    // The top-level windows on the screen now, from weston's scene graph.
    std::vector<WestonView> sceneGraph() const;
    std::vector<DesktopView> views() const override;
    // From weston's screenshooter.
    QImage screenshot() const override;

    // Each throws Failure: there is no pointer to move.
    void moveMouse(QPoint position) override;
    void press() override;
    void release() override;
    void closeWindow(pid_t pid, const std::string& title) override;
    void stopCompositor() override;

private:
    void startCompositor();
    // The process that made the X11 window of `view`, by the window's own word.
    pid_t x11WindowOwner(const WestonView& view) const;

    Process* m_weston = nullptr;
};

} // namespace e2e
