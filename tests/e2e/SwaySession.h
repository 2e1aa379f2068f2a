#pragma once

#include "CompositorSession.h"

#include <QImage>
#include <QPointF>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// A private sway desktop on its headless backend, with XWayland, one output on a plain grey and
// a virtual pointer, the one input device it has. Programs started here see
// what sway gives its own children: WAYLAND_DISPLAY, SWAYSOCK and DISPLAY. sway refuses to
// run as root, so as root the session and everything started in it run as the unprivileged
// user "nobody". Everything started here is ended, last started first, with the session.
class SwaySession final : public CompositorSession {
public:
    // `outputScale` device pixels per sway pixel: the output has kWidth x kHeight of sway's
    // pixels at any scale, and that many times as many device pixels each way.
    explicit SwaySession(int outputScale = 1);

    // From sway's tree.
    std::vector<DesktopView> views() const override;
    // From grim.
    QImage screenshot() const override;

    using CompositorSession::moveMouse;
    // To a position between sway's pixels, where a scaled output has device pixels.
    void moveMouse(QPointF position);
    // `notches` of the wheel, away from the user where positive.
    void turnWheel(int notches);

    // sway's `kill`, what its title bar's close button does.
    void closeWindow(pid_t pid, const std::string& title) override;
    void stopCompositor() override;

protected:
    std::vector<std::string> asSessionUser(std::vector<std::string> argv) const override;

private:
    void startCompositor(int outputScale);

    Process* m_sway = nullptr;
};

} // namespace e2e
