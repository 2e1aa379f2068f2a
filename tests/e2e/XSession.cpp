/*
 * Builds a private X desktop out of real programs in a fixed order: Xvfb first, then monitors and
 * Xft.dpi, then the window manager, then picom. Each stage is checked for a visible sign that it
 * took effect before the next begins, and throws Failure otherwise. startServer() puts DISPLAY
 * into m_environment, which run(), tryRun() and launch() hand to what they start, so it must come
 * before them all. Long-running programs belong to m_processes; callers get only references.
 */
#include "XSession.h"

#include "Fd.h"
#include "Screenshot.h"
#include "Wait.h"

#include <QColor>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <unistd.h>

namespace e2e {
namespace {

// Reads what Xvfb writes to its -displayfd: the display number and a newline, once it
// accepts connections.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    // One deadline for the whole answer, so that neither interrupted polls nor an answer in pieces
    // can stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    // Only the newline shows that the number is complete: "10" might be the first part of "101\n",
    // and stopping early would name another display.
    while (text.find('\n') == std::string::npos) {
        // The cast drops fractions, so less than 1 ms left counts as none. The check that follows
        // also keeps a negative timeout from poll(), which would take it as a wait without end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return {};
        }
        pollfd polled{fd, POLLIN, 0};
        const int ready = ::poll(&polled, 1, static_cast<int>(left.count()));
        // A signal is no answer; the next round works out the time left afresh.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return {};
        }
        std::array<char, 32> buffer{};
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // poll() also wakes when the last writing end is closed, and read() then returns 0. This
        // is how an early end of the server shows without waiting for the deadline.
        if (got <= 0) {
            return {}; // Xvfb ended without naming a display
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

} // namespace

// If a stage throws, ~XSession() does not run, but the members are already built and are destroyed
// as usual, so the processes started so far still end and the directory still goes after them.
XSession::XSession(const XSessionOptions& options) : m_options(options) {
    m_environment = privateDesktopEnvironment(directory());

    startServer();
    if (!m_options.monitors.empty()) {
        setMonitors();
    }
    if (m_options.xftDpi > 0) {
        setDpi(m_options.xftDpi);
    }
    if (m_options.windowManager != WindowManager::None) {
        startWindowManager();
    }
    if (m_options.compositor) {
        startCompositor();
    }
}

XSession::~XSession() = default;

// Xvfb picks a free display itself and reports it on descriptor 3, so sessions that run side by
// side need not agree on numbers.
void XSession::startServer() {
    Pipe displayfd = makePipe();
    // -noreset: by default the server resets when its last client leaves, and forgets
    // Xft.dpi with it.
    const LaunchOptions options{
        {"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0",
         std::to_string(m_options.width) + 'x' + std::to_string(m_options.height) + "x24"},
        m_environment,
        directory() / "xvfb.log",
        displayfd.write.get()};
    Process& server = m_processes.start(options);
    // stopServer() uses this address later, so m_processes must keep its entries in place while
    // more are added.
    m_server = &server;
    // Only the server may hold the writing end, so that its death reads as the end of file.
    displayfd.write.reset();
    const std::string number = readDisplayNumber(displayfd.read.get(), kStartTimeout);
    // Empty stands for a timeout as well as for a server that ended early.
    if (number.empty()) {
        throw Failure("the X server did not start within " + std::to_string(kStartTimeout.count()) +
                      " ms: " + server.describe());
    }
    m_display = ':' + number;
    m_environment["DISPLAY"] = m_display;
}

void XSession::stopServer() {
    m_server->stop();
}

void XSession::setDpi(int dpi) {
    const auto file = directory() / "resources";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // xrdb reads it.
    std::ofstream(file) << "Xft.dpi: " << dpi << '\n';
    run({"xrdb", "-nocpp", "-merge", file.string()});
    const std::string query = run({"xrdb", "-query"});
    // xrdb prints a tab after the colon, although the file was written with a space.
    if (query.find("Xft.dpi:\t" + std::to_string(dpi)) == std::string::npos) {
        throw Failure("Xft.dpi did not take on the X server; xrdb -query says:\n" + query);
    }
}

void XSession::setMonitors() {
    // Sizes in millimetres at 96 dpi; the first monitor takes Xvfb's one output, the others
    // none.
    const auto millimetres = [](int pixels) {
        // An inch is 25.4 mm, so a pixel is 254/960 mm. Multiplying first keeps the precision in
        // whole numbers: 1920 pixels give 508, and 1280 give 338, rounded down.
        return std::to_string(pixels * 254 / 960);
    };
    for (std::size_t index = 0; index < m_options.monitors.size(); ++index) {
        const QRect& m = m_options.monitors[index];
        // A monitor of 640x1024 at the origin becomes "640/169x1024/270+0+0".
        const std::string geometry = std::to_string(m.width()) + '/' + millimetres(m.width()) +
                                     'x' + std::to_string(m.height()) + '/' +
                                     millimetres(m.height()) + '+' + std::to_string(m.x()) + '+' +
                                     std::to_string(m.y());
        run({"xrandr", "--setmonitor", "M" + std::to_string(index), geometry,
             index == 0 ? "screen" : "none"});
    }
    const std::string listed = run({"xrandr", "--listmonitors"});
    if (listed.find("Monitors: " + std::to_string(m_options.monitors.size())) ==
        std::string::npos) {
        throw Failure("the X server did not take the monitors; xrandr --listmonitors says:\n" +
                      listed);
    }
}

// Needs a manager other than None, whose command is empty, and a running server.
void XSession::startWindowManager() {
    const WindowManagerInfo& manager = windowManagerInfo(m_options.windowManager);
    // An empty home of its own: managers write their configuration there.
    const auto home = directory() / (std::string("home-") + manager.name);
    LaunchOptions options{manager.command, privateDesktopEnvironment(home),
                          directory() / (std::string(manager.name) + ".log")};
    // Written before the manager starts, since it reads them on its way up. A file stream makes no
    // directories, so the parents come first.
    for (const auto& [path, text] : manager.homeFiles) {
        std::filesystem::create_directories((home / path).parent_path());
        std::ofstream(home / path) << text;
    }
    // This environment was made for the manager's home and is not m_environment, so it has no
    // DISPLAY from startServer().
    options.environment["DISPLAY"] = m_display;
    options.ownProcessGroup = true;
    Process& process = m_processes.start(options);
    // A manager announces itself on the root window once it manages windows.
    const bool announced = waitUntil(kStartTimeout, [&] {
        // Ends the wait at once when the manager dies. `announced` is then true as well, which is
        // why isRunning() is asked again below.
        if (!process.isRunning()) {
            return true;
        }
        // A failing xprop only means "not yet", so this must not be run(), which would throw.
        const auto check = tryRun({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
        return check.succeeded() && check.out.find("window id") != std::string::npos;
    });
    if (!announced || !process.isRunning()) {
        throw Failure(std::string("the window manager ") + manager.name +
                      " did not come up within " + std::to_string(kStartTimeout.count()) +
                      " ms: " + process.describe());
    }
    std::this_thread::sleep_for(manager.settle);
    // The manager may have announced itself and then died during the pause.
    if (!process.isRunning()) {
        throw Failure(std::string("the window manager ") + manager.name +
                      " ended while it set up: " + process.describe());
    }
}

void XSession::startCompositor() {
    // Without a wallpaper picom 9 paints the desktop grey 128,128,128 and picom 12 black, the
    // colour of Xvfb's own root: a wallpaper of the first gives one desktop on both. Only a
    // compositor paints it, so it showing is the sign that picom composites.
    run({E2E_WALLPAPER_BINARY, QColor(kCompositedDesktop).name().toStdString()});
    // The empty configuration file leaves picom at its built-in defaults, whatever the machine has
    // configured.
    Process& picom = launch("picom", {"picom", "--config", "/dev/null", "--backend", "xrender"});
    // Pixels count from 0, so the last one of 1280x1024 is 1279,1023.
    const QPoint corner(m_options.width - 1, m_options.height - 1);
    // Kept outside the lambda so that the failure can name the last colour seen.
    QRgb seen = 0;
    const bool painted = waitUntil(kStartTimeout, [&] {
        if (!picom.isRunning()) {
            return true;
        }
        seen = grabScreen(*this).pixel(corner);
        return seen == kCompositedDesktop;
    });
    if (!painted || !picom.isRunning()) {
        throw Failure("the compositor did not take over the screen (the desktop stayed " +
                      colourName(seen) + "): " + picom.describe());
    }
}

std::string XSession::run(const std::vector<std::string>& argv) const {
    const CommandResult result = tryRun(argv);
    if (!result.succeeded()) {
        // An empty status means that the tool has no exit to report, so the message says "did not
        // finish" instead.
        throw Failure('`' + commandLine(argv) + "` on display " + m_display + " " +
                      (result.status ? result.status->describe() : "did not finish") + ": " +
                      result.err);
    }
    return result.out;
}

CommandResult XSession::tryRun(const std::vector<std::string>& argv) const {
    return runCommand(argv, m_environment, kToolTimeout);
}

// The log is named after `name`, so programs of one session need different names to keep their
// output apart. The session owns the process; the reference must not outlive it.
Process& XSession::launch(const std::string& name, const std::vector<std::string>& argv,
                          const Environment& extra) {
    return m_processes.start({argv, m_environment, directory() / (name + ".log")}, extra);
}

} // namespace e2e
