#include "WestonSession.h"

#include "Wait.h"

#include <QString>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace e2e {
namespace {

// A plain background, no panel and no animations, so that a screenshot shows the windows on
// one known colour the moment they are mapped; no idle dimming or locking during a test.
// XWayland is on, as in a session where X11 programs run too; a script weston starts writes
// out what weston gives its programs.
void writeConfiguration(const std::filesystem::path& file, const std::filesystem::path& script) {
    std::ofstream out(file);
    out << "[core]\nidle-time=0\nxwayland=true\n\n"
           "[shell]\nbackground-color=0xff808080\npanel-position=none\nlocking=false\n"
           "animation=none\nclose-animation=none\nstartup-animation=none\n"
           "focus-animation=none\n\n"
           "[autolaunch]\npath="
        << script.string() << "\n";
}

void writeEnvironmentScript(const std::filesystem::path& script,
                            const std::filesystem::path& environment) {
    {
        std::ofstream out(script);
        out << "#!/bin/sh\n" << writeEnvironmentCommand(environment) << '\n';
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

// Weston's labels for top-level windows read: top-level window 'TITLE' of APP_ID. Its views
// of X11 windows have the role "(null)" in weston 10 and "xwayland" in weston 14.
std::vector<WestonView> parseSceneGraph(const std::string& dump) {
    static const std::regex viewLine(
        R"(^\s*View \d+ \(role (xdg_toplevel|\(null\)|xwayland), PID (\d+), .*top-level window(?: '(.*)')?(?: of (\S*))?, 0x[0-9a-f]+\):$)");
    static const std::regex positionLine(
        R"(^\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)$)");
    std::vector<WestonView> views;
    std::istringstream lines(dump);
    std::string line;
    WestonView* current = nullptr;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, viewLine)) {
            views.push_back({static_cast<pid_t>(std::stol(match[2].str())), match[3].str(),
                             match[4].str(), match[1].str() != "xdg_toplevel", QRect(), false});
            current = &views.back();
        } else if (line.find("View ") != std::string::npos) {
            current = nullptr; // a panel, background or other surface without a window
        } else if (current && std::regex_match(line, match, positionLine)) {
            const int left = std::stoi(match[1].str());
            const int top = std::stoi(match[2].str());
            current->geometry =
                QRect(left, top, std::stoi(match[3].str()) - left, std::stoi(match[4].str()) - top);
        } else if (current && line.find("[fully opaque]") != std::string::npos) {
            current->opaque = true;
        }
    }
    return views;
}

} // namespace

WestonSession::WestonSession() {
    keepLlvmOutOfWaylandClients(m_environment); // the compositor renders with pixman
    startCompositor();
}

void WestonSession::startCompositor() {
    const auto configuration = directory() / "weston.ini";
    const auto script = directory() / "environment.sh";
    const auto childEnvironment = directory() / "weston.environment";
    writeConfiguration(configuration, script);
    writeEnvironmentScript(script, childEnvironment);
    // The runtime directory is private, so the socket's name cannot clash with another
    // session's. Pixman renders without a GPU; --debug opens the screenshot and scene-graph
    // interfaces to the test's tools.
    Process& weston = launch(
        "weston", {"weston", "--backend=headless-backend.so", "--socket=" + std::string(kSocket),
                   "--width=" + std::to_string(kWidth), "--height=" + std::to_string(kHeight),
                   "--use-pixman", "--debug", "--config=" + configuration.string()});
    m_weston = &weston;
    m_environment["WAYLAND_DISPLAY"] = kSocket;
    // Ready once its programs' environment is out and the desktop shell has given the output
    // its background.
    std::string dump;
    const bool ready = waitUntil(kStartTimeout, [&] {
        if (!weston.isRunning()) {
            return true;
        }
        if (!std::filesystem::exists(directory() / "runtime" / kSocket) ||
            !std::filesystem::exists(childEnvironment)) {
            return false;
        }
        const auto result =
            runCommand({"weston-debug", "scene-graph"}, m_environment, kToolTimeout);
        dump = result.out;
        return result.succeeded() && dump.find("background for output") != std::string::npos;
    });
    if (!ready || !weston.isRunning()) {
        throw Failure("weston did not come up: " + weston.describe() +
                      (dump.empty() ? "" : "\nits last scene graph:\n" + dump));
    }
    adopt(readEnvironmentFile(childEnvironment),
          {"WAYLAND_DISPLAY", "DISPLAY", "WESTON_CONFIG_FILE"}, "weston",
          [&] { return "; they had:\n" + fileTail(childEnvironment); });
}

std::vector<WestonView> WestonSession::sceneGraph() const {
    return parseSceneGraph(run({"weston-debug", "scene-graph"}));
}

std::vector<DesktopView> WestonSession::views() const {
    std::vector<DesktopView> views;
    for (const WestonView& view : sceneGraph()) {
        views.push_back(
            {view.x11 ? x11WindowOwner(view) : view.pid, view.title, view.x11, view.geometry});
    }
    return views;
}

pid_t WestonSession::x11WindowOwner(const WestonView& view) const {
    // weston names the X server as the client of every X11 window; the program says its own
    // process on its window. Titles here are plain words, no patterns.
    const CommandResult owner =
        runCommand({"xdotool", "search", "--name", "^" + view.title + "$", "getwindowpid"},
                   m_environment, kToolTimeout);
    try {
        return owner.succeeded() ? static_cast<pid_t>(std::stol(owner.out)) : view.pid;
    } catch (const std::exception&) {
        return view.pid;
    }
}

namespace {

[[noreturn]] void noPointer() {
    throw Failure("weston's headless backend has no input device: no pointer to move or click");
}

} // namespace

void WestonSession::moveMouse(QPoint) {
    noPointer();
}

void WestonSession::press() {
    noPointer();
}

void WestonSession::release() {
    noPointer();
}

void WestonSession::closeWindow(pid_t, const std::string&) {
    noPointer();
}

void WestonSession::stopCompositor() {
    m_weston->stop();
}

QImage WestonSession::screenshot() const {
    // weston-screenshooter names its file after the time and writes it where it runs.
    const auto shots = directory() / "screenshots";
    std::filesystem::create_directories(shots);
    run({"env", "-C", shots.string(), "weston-screenshooter"});
    QImage image;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        if (image.isNull() && !image.load(QString::fromStdString(entry.path().string()))) {
            throw Failure("cannot read the screenshot " + entry.path().string());
        }
        std::filesystem::remove(entry.path());
    }
    if (image.isNull()) {
        throw Failure("weston-screenshooter succeeded but wrote no picture in " + shots.string());
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace e2e
