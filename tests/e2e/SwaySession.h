#pragma once

#include "CompositorSession.h"
#include "Environment.h"
#include "PointerClient.h"
#include "Process.h"
#include "TempDirectory.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <memory>
#include <optional>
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
    static constexpr QRgb kDesktop = qRgb(128, 128, 128);

    // `outputScale` device pixels per sway pixel: the output has kWidth x kHeight of sway's
    // pixels at any scale, and that many times as many device pixels each way.
    explicit SwaySession(int outputScale = 1);
    ~SwaySession() override;
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    const Environment& environment() const override { return m_environment; }
    const std::filesystem::path& directory() const override { return m_directory.path(); }
    QRgb desktopColour() const override { return kDesktop; }

    Process& launch(const std::string& name, const std::vector<std::string>& argv,
                    const Environment& extra = {}) override;

    // From sway's tree.
    std::vector<DesktopView> views() const override;
    // From grim.
    QImage screenshot() const override;

    void moveMouse(QPoint position) override;
    // To a position between sway's pixels, where a scaled output has device pixels.
    void moveMouse(QPointF position);
    // `notches` of the wheel, away from the user where positive.
    void turnWheel(int notches);
    void press() override;
    void release() override;

    // sway's `kill`, what its title bar's close button does.
    void closeWindow(pid_t pid, const std::string& title) override;
    void stopCompositor() override;

private:
    std::vector<std::string> asSessionUser(std::vector<std::string> argv) const;
    std::string run(const std::vector<std::string>& argv) const;
    void startCompositor(int outputScale);
    void startPointer();

    TempDirectory m_directory; // declared first: removed after every process has ended
    Environment m_environment;
    std::vector<std::unique_ptr<Process>> m_processes;
    Process* m_sway = nullptr;
    std::optional<PointerClient> m_pointer;
};

} // namespace e2e
