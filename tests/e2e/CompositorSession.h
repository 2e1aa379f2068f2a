#pragma once

#include "Environment.h"
#include "PointerClient.h"
#include "Process.h"
#include "TempDirectory.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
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

// Faults of the program on a desktop, not yet mended.
enum class KnownFault {
    // A drag's motion that repeats the step before it does not move the ruler.
    RepeatedDragStepsLost,
};

// A private Wayland desktop started headless on one 1600x1200 output, with XWayland and a
// pointer the test moves as a hand does. Programs started in it see what the compositor gives
// its own children (WAYLAND_DISPLAY, and DISPLAY for XWayland). Everything started in it is
// ended, last started first, with the session.
class CompositorSession {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1200;
    // What the screen shows where no window is, on every compositor here: a plain grey.
    static constexpr QRgb kDesktop = qRgb(128, 128, 128);

    virtual ~CompositorSession();
    CompositorSession(const CompositorSession&) = delete;
    CompositorSession& operator=(const CompositorSession&) = delete;

    const Environment& environment() const { return m_environment; }
    // The session's own folder: logs of everything started in it, as `name`.log.
    const std::filesystem::path& directory() const { return m_directory.path(); }
    QRgb desktopColour() const { return kDesktop; }

    // Starts a long-running client as the session's user; its output goes to `name`.log.
    Process& launch(const std::string& name, const std::vector<std::string>& argv,
                    const Environment& extra = {});
    // An ordinary window of one colour as big as the screen, as another program opens one.
    // Where it stands is the compositor's to choose; as big as the screen it covers the
    // ruler's place wherever that is.
    Process& launchBackdrop(QRgb colour, const std::string& name = "backdrop");

    // Every window on the screen now.
    virtual std::vector<DesktopView> views() const = 0;
    // What the output shows, in RGB32, kWidth x kHeight.
    virtual QImage screenshot() const = 0;

    // The pointer, as a hand moves it: each call returns once the compositor has handled it.
    // These drive the session's pointer client (startPointerClient) where it has one.
    virtual void moveMouse(QPoint position);
    virtual void press();
    virtual void release();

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

protected:
    // The name of the Wayland socket, where the session chooses it; the runtime folder is
    // private, so it cannot clash with another session's.
    static constexpr const char* kSocket = "wayland-zumeko";

    // A private folder and environment (HOME, XDG folders), with LeakSanitizer told of the
    // leaks of every Wayland client.
    CompositorSession();

    // The command line that runs `argv` as the session's user: `argv` itself, unless the
    // session runs its programs as a user of their own.
    virtual std::vector<std::string> asSessionUser(std::vector<std::string> argv) const {
        return argv;
    }
    // Runs a short tool to completion in the session's environment and returns its output;
    // throws Failure unless it succeeds.
    std::string run(const std::vector<std::string>& argv) const;

    // Waits until `compositor` has written `file` (writeEnvironmentCommand), the environment
    // it gives its own programs, and returns it; throws Failure, saying that `name` did not
    // come up, where it ended or did not write it within `timeout`.
    static Environment waitForChildEnvironment(Process& compositor, const std::string& name,
                                               const std::filesystem::path& file,
                                               std::chrono::milliseconds timeout);
    // Takes `names` from `given`, the environment `compositor` gives its own programs, into
    // the session's; throws Failure, followed by `context()`, where one is missing or empty.
    void adopt(const Environment& given, std::initializer_list<const char*> names,
               const std::string& compositor, const std::function<std::string()>& context);

    // Starts `argv`, a pointer client of tests/e2e/wayland, as `name`, and puts the pointer in
    // the screen's far corner. Programs that start before the pointer exists never hear of
    // it, as on a desktop where the mouse was plugged in later and the program missed it; so
    // the pointer comes first.
    void startPointerClient(const std::string& name, const std::vector<std::string>& argv);
    PointerClient& pointer();

    // Ends every process now, last started first, the pointer client's input closed before:
    // for a session that keeps something its processes need until they have ended, which
    // the base class would otherwise end after it.
    void endProcesses();

private:
    TempDirectory m_directory; // declared first: removed after every process has ended

protected:
    Environment m_environment;
    ProcessStack m_processes;

private:
    std::optional<PointerClient> m_pointer;
};

} // namespace e2e
