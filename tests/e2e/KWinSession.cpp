#include "KWinSession.h"

#include "Programs.h"
#include "Screenshot.h"
#include "Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace e2e {
namespace {

// KWin's tools and scripts get longer than those of the other sessions (kToolTimeout).
constexpr std::chrono::milliseconds kKWinToolTimeout = 15s;
// KWin renders on the processor here and starts XWayland before its programs: several seconds
// on an idle machine, more beside other sessions.
constexpr std::chrono::milliseconds kCompositorStartTimeout = 40s;

} // namespace

// What differs between the KWin releases the tests run on, measured on KWin 5.27 (Debian 12)
// and 6.3 (Debian 13); the rest of the session is the same on both.
struct KWinRelease {
    int major;
    // Where KWin puts a loaded script on its bus: this, then the number loadScript returned.
    const char* scriptObject;
    // Defines what the session's scripts call: windows(), every window KWin knows, and
    // isX11(w), whether w came through XWayland.
    const char* scriptPrelude;
};

namespace {

const KWinRelease kReleases[] = {
    {5, "/",
     "function windows() { return workspace.clientList(); }\n"
     "function isX11(w) { return w.windowId > 0; }\n"},
    // KWin 6 shows no property that tells an X11 window from a Wayland one (windowId is gone);
    // their classes do: KWin::X11Window, KWin::XdgToplevelWindow.
    {6, "/Scripting/Script",
     "function windows() { return workspace.windowList(); }\n"
     "function isX11(w) { return String(w).indexOf('KWin::X11Window') === 0; }\n"},
};

// The release of the KWin at `kwin`, from its --version ("kwin 5.27.5", "kwin 6.3.6").
const KWinRelease& releaseOf(const std::filesystem::path& kwin, const Environment& environment) {
    const CommandResult result =
        runCommand({kwin.string(), "--version"}, environment, kKWinToolTimeout);
    static const std::regex version("kwin ([0-9]+)\\.[0-9]+");
    std::smatch match;
    if (!result.succeeded() || !std::regex_search(result.out, match, version)) {
        throw Failure("cannot tell which KWin " + kwin.string() + " is: --version " +
                      (result.status ? result.status->describe() : "did not finish") +
                      " and said: " + result.out + result.err);
    }
    const int major = std::stoi(match[1].str());
    for (const KWinRelease& release : kReleases) {
        if (release.major == major) {
            return release;
        }
    }
    throw Failure("the tests know KWin 5 and 6, not " + match[0].str());
}

// Where the installed kwin_wayland is, from PATH.
std::filesystem::path installedKWin() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const auto candidate = std::filesystem::path(folder) / "kwin_wayland";
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    throw Failure("kwin_wayland is not installed (Debian package kwin-wayland)");
}

// No window decorations, which would put a frame the scripts cannot subtract around ordinary
// windows (there are none without a decoration theme installed either); no animations, so
// that a window shows at once where it stands.
void writeConfiguration(const std::filesystem::path& configFolder) {
    std::ofstream(configFolder / "kwinrc") << "[org.kde.kdecoration2]\nNoPlugin=true\n";
    std::ofstream(configFolder / "kdeglobals") << "[KDE]\nAnimationDurationFactor=0\n";
}

// `text` as a JavaScript string literal.
std::string quoted(const std::string& text) {
    const QByteArray array =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString();
}

// KWin tells windows of the same title apart by adding " <2>", " <3>"... to all but the
// first (and a left-to-right mark); the window's own title is without it.
std::string ownTitle(const QString& caption) {
    static const std::regex suffix(" <[0-9]+>(\xE2\x80\x8E)?$");
    return std::regex_replace(caption.toStdString(), suffix, "");
}

std::string describeView(const DesktopView& view) {
    std::ostringstream text;
    text << '"' << view.title << "\" of " << view.pid << (view.x11 ? " (X11)" : " (Wayland)")
         << " at " << view.geometry.x() << ',' << view.geometry.y() << ' ' << view.geometry.width()
         << 'x' << view.geometry.height();
    return text.str();
}

// The windows KWin manages and shows, bottom first; a window's frame is its own rectangle as
// the session draws no decorations.
const char* const kListWindows = R"(
var views = [];
var all = windows();
for (var i = 0; i < all.length; ++i) {
    var w = all[i];
    if (w.deleted || !w.managed || w.minimized || w.hidden) {
        continue;
    }
    views.push({pid: w.pid, title: w.caption, x11: isX11(w), x: w.x, y: w.y,
                width: w.width, height: w.height, order: w.stackingOrder});
}
views.sort(function (a, b) { return a.order - b.order; });
return JSON.stringify(views);
)";

} // namespace

KWinSession::KWinSession() {
    startCompositor();
    startPointerClient("fake pointer", {fakePointerBinary()});
    startWallpaper();
}

void KWinSession::startCompositor() {
    // KWin's nested backend opens one window of the output's size on this X server, at 0,0
    // where no window manager places it. The X server also makes /tmp/.X11-unix, which a
    // booted machine has and a fresh root has not: without it KWin 5.27 starts no XWayland.
    m_screen = std::make_unique<XSession>(XSessionOptions{.width = kWidth, .height = kHeight});
    // The Debian binary carries a file capability (cap_sys_resource in KWin 5.27, cap_sys_nice
    // in 6.3), and a container that lacks it refuses to execute the binary; a copy has none.
    // KWin 6 sets up its own Qt platform only in a program named kwin_wayland.
    const auto kwin = directory() / "kwin_wayland";
    std::filesystem::copy_file(installedKWin(), kwin);
    m_release = &releaseOf(kwin, m_environment);
    writeConfiguration(m_environment.at("XDG_CONFIG_HOME"));
    // KWin starts the programs on its command line once its Wayland socket and XWayland are
    // up, with the environment it gives every program: this one writes it down.
    const auto childEnvironment = directory() / "kwin.environment";
    const auto writeEnvironment = directory() / "write-environment.sh";
    std::ofstream(writeEnvironment) << writeEnvironmentCommand(childEnvironment) << '\n';
    Environment variables = m_environment;
    // Offers fake input to every client, not only to KWin's trusted programs.
    variables["KWIN_WAYLAND_NO_PERMISSION_CHECKS"] = "1";
    LaunchOptions options{{"dbus-run-session", "--", kwin.string(), "--x11-display",
                           m_screen->display(), "--width", std::to_string(kWidth), "--height",
                           std::to_string(kHeight), "--socket", kSocket, "--xwayland",
                           "sh " + writeEnvironment.string()},
                          variables,
                          directory() / "kwin.log"};
    // dbus-run-session leaves its bus running when it is ended alone.
    options.ownProcessGroup = true;
    m_kwin = &m_processes.start(options);

    const Environment children =
        waitForChildEnvironment(*m_kwin, "KWin", childEnvironment, kCompositorStartTimeout);
    adopt(children, {"WAYLAND_DISPLAY", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}, "KWin",
          [&] { return ": " + m_kwin->describe(); });
    const auto authority = children.find("XAUTHORITY");
    if (authority != children.end() && !authority->second.empty()) {
        m_environment["XAUTHORITY"] = authority->second;
    }
    // What a Plasma login adds for every program of the session; Qt prefers Wayland for
    // programs that make no choice of their own under XDG_SESSION_TYPE=wayland.
    m_environment["XDG_SESSION_TYPE"] = "wayland";
    m_environment["XDG_CURRENT_DESKTOP"] = "KDE";
    m_environment["KDE_FULL_SESSION"] = "true";
    m_environment["KDE_SESSION_VERSION"] = std::to_string(m_release->major);
    // XWayland is ready once its display answers.
    const bool answers = waitUntil(kCompositorStartTimeout, [&] {
        return !m_kwin->isRunning() ||
               runCommand({"xdpyinfo"}, m_environment, kKWinToolTimeout).succeeded();
    });
    if (!answers || !m_kwin->isRunning()) {
        throw Failure("KWin's XWayland at " + m_environment["DISPLAY"] +
                      " does not answer: " + m_kwin->describe());
    }
}

void KWinSession::startWallpaper() {
    Process& wallpaper = launchBackdrop(kDesktop, "wallpaper");
    m_wallpaper = wallpaper.pid();
    const QRect screen(0, 0, kWidth, kHeight);
    std::vector<DesktopView> seen;
    const bool placed = waitUntil(kStartTimeout, [&] {
        seen = allViews();
        return !wallpaper.isRunning() ||
               std::any_of(seen.begin(), seen.end(), [&](const DesktopView& view) {
                   return view.pid == m_wallpaper && view.geometry == screen;
               });
    });
    if (!placed || !wallpaper.isRunning()) {
        std::string shown;
        for (const DesktopView& view : seen) {
            shown += "\n  " + describeView(view);
        }
        throw Failure("the wallpaper window did not cover the screen; KWin shows" +
                      (shown.empty() ? std::string(" no windows") : shown) + "\n" +
                      wallpaper.describe());
    }
    const std::string kept = runScript("var all = windows();\n"
                                       "for (var i = 0; i < all.length; ++i) {\n"
                                       "    if (all[i].pid === " +
                                       std::to_string(m_wallpaper) +
                                       ") {\n"
                                       "        all[i].keepBelow = true;\n"
                                       "        all[i].skipTaskbar = true;\n"
                                       "        all[i].skipSwitcher = true;\n"
                                       "        return String(all[i].keepBelow);\n"
                                       "    }\n"
                                       "}\n"
                                       "return 'gone';\n");
    if (kept != "true") {
        throw Failure("KWin did not keep the wallpaper window below the others: " + kept);
    }
    const bool shown = waitUntil(kStartTimeout, [&] {
        const QImage shot = screenshot();
        for (const QPoint spot :
             {QPoint(0, 0), QPoint(kWidth - 1, kHeight - 1), QPoint(kWidth / 2, kHeight / 2)}) {
            if (shot.pixel(spot) != kDesktop) {
                return false;
            }
        }
        return true;
    });
    if (!shown) {
        throw Failure("the screen does not show the wallpaper's grey: " + wallpaper.describe());
    }
}

std::string KWinSession::runScript(const std::string& body) const {
    static int scripts = 0;
    const auto file = directory() / ("script-" + std::to_string(++scripts) + ".js");
    std::ofstream(file) << m_release->scriptPrelude << body;
    const CommandResult result =
        runCommand({kwinControlBinary(), "script", m_release->scriptObject, file.string()},
                   m_environment, kKWinToolTimeout);
    std::filesystem::remove(file);
    if (!result.succeeded()) {
        throw Failure("a KWin script " +
                      (result.status ? result.status->describe() : "did not finish") + ": " +
                      result.err + "\nKWin's log: " + fileTail(directory() / "kwin.log"));
    }
    return result.out;
}

std::vector<DesktopView> KWinSession::allViews() const {
    const std::string listed = runScript(kListWindows);
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(listed), &error);
    if (!document.isArray()) {
        throw Failure("KWin's list of windows is no JSON array: " + listed);
    }
    std::vector<DesktopView> views;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject w = value.toObject();
        const auto whole = [&](const char* key) {
            return static_cast<int>(std::lround(w.value(QLatin1String(key)).toDouble()));
        };
        views.push_back({static_cast<pid_t>(whole("pid")),
                         ownTitle(w.value(QLatin1String("title")).toString()),
                         w.value(QLatin1String("x11")).toBool(),
                         QRect(whole("x"), whole("y"), whole("width"), whole("height"))});
    }
    return views;
}

std::vector<DesktopView> KWinSession::views() const {
    std::vector<DesktopView> views = allViews();
    std::erase_if(views, [&](const DesktopView& view) { return view.pid == m_wallpaper; });
    return views;
}

QImage KWinSession::screenshot() const {
    return grabScreen(*m_screen);
}

void KWinSession::stopCompositor() {
    m_kwin->stop();
}

void KWinSession::closeWindow(pid_t pid, const std::string& title) {
    // As the window's close button, or Alt+F4, asks it to close.
    const std::string closed =
        runScript("var all = windows();\n"
                  "for (var i = 0; i < all.length; ++i) {\n"
                  "    var w = all[i];\n"
                  "    if (w.pid === " +
                  std::to_string(pid) + " && w.caption === " + quoted(title) +
                  ") {\n"
                  "        w.closeWindow();\n"
                  "        return 'closed';\n"
                  "    }\n"
                  "}\n"
                  "return 'no such window';\n");
    if (closed != "closed") {
        throw Failure("KWin could not close \"" + title + "\" of " + std::to_string(pid) + ": " +
                      closed);
    }
}

} // namespace e2e
