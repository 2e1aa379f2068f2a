#include "GnomeSession.h"

#include "Fd.h"
#include "Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace e2e {
namespace {

// GNOME Shell takes a few seconds to come up on an idle machine, several times that on a
// loaded one.
constexpr std::chrono::milliseconds kShellStartTimeout = 60s;
const char* const kExtension = "unsafe-mode@zumeko-tests";
// The button GNOME's seat calls the primary one, and its bit in the pointer's state.
constexpr int kPrimaryButton = 1;
constexpr int kPrimaryButtonMask = 1 << 8;

// A plain grey desktop and nothing that moves or covers it on its own: no animations, no
// dimming or locking when idle; the extension enabled.
void writeSettings(const std::filesystem::path& configHome) {
    std::filesystem::create_directories(configHome / "glib-2.0" / "settings");
    std::ofstream(configHome / "glib-2.0" / "settings" / "keyfile")
        << "[org/gnome/shell]\n"
           "enabled-extensions=['"
        << kExtension
        << "']\n"
           "disable-user-extensions=false\n"
           "welcome-dialog-last-shown-version='999'\n\n"
           "[org/gnome/desktop/background]\n"
           "picture-uri=''\npicture-uri-dark=''\npicture-options='none'\n"
           "primary-color='#808080'\nsecondary-color='#808080'\ncolor-shading-type='solid'\n\n"
           "[org/gnome/desktop/interface]\nenable-animations=false\n\n"
           "[org/gnome/desktop/session]\nidle-delay=uint32 0\n\n"
           "[org/gnome/desktop/screensaver]\nlock-enabled=false\nidle-activation-enabled=false\n";
}

// The installed shell's major version, from `gnome-shell --version` ("GNOME Shell 48.7").
int installedShellVersion(const Environment& environment) {
    const CommandResult result =
        runCommand({"gnome-shell", "--version"}, environment, kToolTimeout);
    const std::string prefix = "GNOME Shell ";
    const auto at = result.out.find(prefix);
    int major = 0;
    if (result.succeeded() && at != std::string::npos) {
        major = std::atoi(result.out.c_str() + at + prefix.size());
    }
    if (major <= 0) {
        throw Failure("GNOME Shell tells no version: `gnome-shell --version` gave \"" + result.out +
                      result.err + "\"");
    }
    return major;
}

// GNOME Shell has no switch for unsafe mode; an extension sets it. The banner that says so,
// and any other, would cover windows in the screenshots. Shell 45 and later load an extension
// as an ES module whose default export is a class of theirs, and no longer call the global
// functions that 43 calls; each loads only an extension that names its major version.
void writeExtension(const std::filesystem::path& dataHome, int shellVersion) {
    const auto folder = dataHome / "gnome-shell" / "extensions" / kExtension;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "metadata.json")
        << "{\"uuid\": \"" << kExtension
        << "\", \"name\": \"Unsafe mode for tests\", "
           "\"description\": \"Opens Eval and Screenshot to the end-to-end tests\", "
           "\"shell-version\": [\""
        << shellVersion << "\"]}\n";
    const char* const enable = "    Main.messageTray.bannerBlocked = true;\n"
                               "    global.context.unsafe_mode = true;\n";
    const char* const disable = "    global.context.unsafe_mode = false;\n"
                                "    Main.messageTray.bannerBlocked = false;\n";
    std::ofstream script(folder / "extension.js");
    if (shellVersion >= 45) {
        script << "import * as Main from 'resource:///org/gnome/shell/ui/main.js';\n"
                  "import {Extension} from "
                  "'resource:///org/gnome/shell/extensions/extension.js';\n"
                  "export default class UnsafeMode extends Extension {\n"
                  "enable() {\n"
               << enable << "}\ndisable() {\n"
               << disable << "}\n}\n";
    } else {
        script << "const Main = imports.ui.main;\n"
                  "function init() {}\n"
                  "function enable() {\n"
               << enable << "}\nfunction disable() {\n"
               << disable << "}\n";
    }
}

// `text` as a JavaScript string literal.
std::string quoted(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            literal += escape;
        } else {
            literal += c;
        }
    }
    return literal + '"';
}

std::string readLine(const Fd& fd, std::chrono::milliseconds timeout) {
    std::string line;
    char c = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (c != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd.get(), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
            ::read(fd.get(), &c, 1) != 1) {
            return {};
        }
        line += c;
    }
    line.pop_back();
    return line;
}

} // namespace

GnomeSession::GnomeSession(GnomePointer pointer) : m_pointerKind(pointer) {
    writeSettings(m_environment.at("XDG_CONFIG_HOME"));
    m_shellVersion = installedShellVersion(m_environment);
    writeExtension(m_environment.at("XDG_DATA_HOME"), m_shellVersion);
    // The shell asks the system bus for logins, accounts and the like; a stand-in that knows
    // none of them is enough for it to start.
    m_environment["DBUS_SYSTEM_BUS_ADDRESS"] = startBus("system-bus");
    m_environment["DBUS_SESSION_BUS_ADDRESS"] = startBus("session-bus");
    m_bus["DBUS_SESSION_BUS_ADDRESS"] = m_environment["DBUS_SESSION_BUS_ADDRESS"];
    startShell();
    startPointer();
}

std::optional<std::string> GnomeSession::knownFault(KnownFault fault) const {
    // Measured on GNOME Shell 48: mutter sends an XWayland window a pointer motion only where
    // the pointer's place within the window differs from the last one it sent. The ruler moves
    // itself by each step, so a step like the one before leaves that place as it was, and
    // XWayland never sends it on. A mouse's step still reaches the ruler as raw motion; a
    // tablet's place does not reach it at all.
    if (fault == KnownFault::RepeatedDragStepsLost && m_shellVersion >= 45 &&
        m_pointerKind == GnomePointer::Tablet) {
        return "GNOME Shell " + std::to_string(m_shellVersion) +
               " sends XWayland no motion of a tablet that repeats the step before it, so the "
               "ruler, following the pointer itself, misses that step";
    }
    return std::nullopt;
}

void GnomeSession::stopCompositor() {
    m_shell->stop(); // the shell alone first, then what it started
}

Process& GnomeSession::start(LaunchOptions options, const std::string& name) {
    options.log = directory() / (name + ".log");
    // What they start (XWayland, the services the bus starts on demand) ends with them.
    options.ownProcessGroup = true;
    return m_processes.start(options);
}

std::string GnomeSession::startBus(const std::string& name) {
    Pipe address = makePipe();
    LaunchOptions options{{"dbus-daemon", "--session", "--nofork", "--print-address=3",
                           "--address=unix:path=" + (directory() / (name + ".socket")).string()},
                          m_environment};
    options.inheritedAsFd3 = address.write.get();
    Process& bus = start(options, name);
    address.write.reset();
    // The address comes once the bus listens.
    const std::string line = readLine(address.read, kToolTimeout);
    if (line.empty()) {
        throw Failure("the " + name + " did not come up: " + bus.describe());
    }
    return line;
}

void GnomeSession::startShell() {
    LaunchOptions options{{"gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                           std::to_string(kWidth) + 'x' + std::to_string(kHeight),
                           std::string("--wayland-display=") + kSocket},
                          m_environment};
    options.environment["GSETTINGS_BACKEND"] = "keyfile";
    // Ended by its own signal the shell ends XWayland and removes the display's lock files
    // in /tmp; ending them all at once would leave those behind.
    options.leaderEndsTheGroup = true;
    m_shell = &start(options, "gnome-shell");
    // Up once it takes scripts, that is once the extension has put it in unsafe mode, and
    // once its start-up is over: the overview it then shows is put away.
    std::string lastAnswer;
    const auto answers = [&](const std::string& script, const std::string& expected) {
        if (!m_shell->isRunning()) {
            return true;
        }
        try {
            lastAnswer = eval(script);
        } catch (const Failure& refused) {
            lastAnswer = refused.what();
        }
        return lastAnswer == expected;
    };
    const auto failed = [&](const std::string& what) {
        return Failure("GNOME Shell did not come up (" + what +
                       "); its last answer: " + lastAnswer + "\n" + m_shell->describe());
    };
    if (!waitUntil(kShellStartTimeout,
                   [&] { return answers("Main.layoutManager._startingUp", "false"); }) ||
        !m_shell->isRunning()) {
        throw failed("it took no script or did not finish starting");
    }
    eval("Main.overview.hide()");
    if (!waitUntil(kStartTimeout,
                   [&] {
                       return answers("Main.overview.visible || Main.overview.animationInProgress",
                                      "false");
                   }) ||
        !m_shell->isRunning()) {
        throw failed("the overview stayed");
    }
    // What it gives its own children, for XWayland among them.
    const QJsonObject given =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(eval("({display: GLib.getenv('DISPLAY'), "
                                           "authority: GLib.getenv('XAUTHORITY'), "
                                           "wayland: GLib.getenv('WAYLAND_DISPLAY')})")))
            .object();
    for (const auto& [name, key] :
         {std::pair{"DISPLAY", "display"}, std::pair{"XAUTHORITY", "authority"},
          std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        const std::string value = given.value(QLatin1String(key)).toString().toStdString();
        if (value.empty()) {
            throw failed(std::string("it gives its programs no ") + name);
        }
        m_environment[name] = value;
    }
    m_environment["XDG_SESSION_TYPE"] = "wayland";
    m_environment["XDG_CURRENT_DESKTOP"] = "GNOME";
    // XWayland is up once the shell manages its windows, as it says on the root window.
    CommandResult check;
    const bool managing = waitUntil(kStartTimeout, [&] {
        check =
            runCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, m_environment, kToolTimeout);
        return check.succeeded() && check.out.find("window id") != std::string::npos;
    });
    if (!managing) {
        throw failed("XWayland at " + m_environment["DISPLAY"] + " is not managed: " + check.out +
                     check.err);
    }
}

void GnomeSession::startPointer() {
    eval("globalThis.zumekoPointer = imports.gi.Clutter.get_default_backend().get_default_seat()"
         ".create_virtual_device(imports.gi.Clutter.InputDeviceType.POINTER_DEVICE); true");
    moveMouse({kWidth - 1, kHeight - 1});
}

std::string GnomeSession::eval(const std::string& script) const {
    const CommandResult result =
        runCommand({"dbus-send", "--session", "--print-reply=literal", "--dest=org.gnome.Shell",
                    "/org/gnome/Shell", "org.gnome.Shell.Eval", "string:" + script},
                   m_bus, kToolTimeout);
    if (!result.succeeded()) {
        throw Failure("GNOME Shell took no script: " + result.err);
    }
    // "   boolean true" and the value as JSON on the next line, each indented.
    const auto lineEnd = result.out.find('\n');
    const bool ran = result.out.substr(0, lineEnd).find("true") != std::string::npos;
    std::string value = lineEnd == std::string::npos ? "" : result.out.substr(lineEnd + 1);
    value.erase(0, value.find_first_not_of(' '));
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    if (!ran) {
        throw Failure("GNOME Shell refused the script " + script + ": " + value);
    }
    return value;
}

std::vector<DesktopView> GnomeSession::views() const {
    // The client area of each window shown, also of one with the shell's title bar; not the
    // X11 windows it does not manage (menus, tooltips, a 1x1 one of its own off the screen).
    const std::string list =
        eval("global.get_window_actors().filter(a => a.visible && !a.meta_window.minimized"
             " && !a.meta_window.is_override_redirect())"
             ".map(a => { const w = a.meta_window;"
             " const r = w.frame_rect_to_client_rect(w.get_frame_rect());"
             " return {pid: w.get_pid(), title: w.get_title() || '',"
             " x11: w.get_client_type() === imports.gi.Meta.WindowClientType.X11,"
             " x: r.x, y: r.y, width: r.width, height: r.height}; })");
    std::vector<DesktopView> views;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(QByteArray::fromStdString(list)).array()) {
        const QJsonObject window = value.toObject();
        const auto number = [&](const char* key) {
            return window.value(QLatin1String(key)).toInt();
        };
        views.push_back({static_cast<pid_t>(number("pid")),
                         window.value(QLatin1String("title")).toString().toStdString(),
                         window.value(QLatin1String("x11")).toBool(),
                         QRect(number("x"), number("y"), number("width"), number("height"))});
    }
    return views;
}

QImage GnomeSession::screenshot() const {
    const auto file = directory() / "screenshot.png";
    std::filesystem::remove(file);
    // The shell answers once the picture is written.
    const CommandResult result =
        runCommand({"dbus-send", "--session", "--print-reply=literal", "--dest=org.gnome.Shell",
                    "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot.Screenshot",
                    "boolean:false", "boolean:false", "string:" + file.string()},
                   m_bus, kToolTimeout);
    if (!result.succeeded() || result.out.find("boolean true") == std::string::npos) {
        throw Failure("GNOME Shell took no screenshot: " + result.out + result.err);
    }
    QImage image;
    if (!image.load(QString::fromStdString(file.string()))) {
        throw Failure("GNOME Shell wrote no picture at " + file.string());
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

bool GnomeSession::pointerIs(QPoint position, bool pressed) const {
    const std::string expected = '[' + std::to_string(position.x()) + ',' +
                                 std::to_string(position.y()) + ',' + (pressed ? "true" : "false") +
                                 ']';
    return eval("(([x, y, state]) => [x, y, (state & " + std::to_string(kPrimaryButtonMask) +
                ") !== 0])(global.get_pointer())") == expected;
}

void GnomeSession::moveMouse(QPoint position) {
    if (m_pointerKind == GnomePointer::Mouse && m_pointerPlaced) {
        const QPoint step = position - m_pointer;
        eval("zumekoPointer.notify_relative_motion(GLib.get_monotonic_time(), " +
             std::to_string(step.x()) + ", " + std::to_string(step.y()) + "); true");
    } else {
        eval("zumekoPointer.notify_absolute_motion(GLib.get_monotonic_time(), " +
             std::to_string(position.x()) + ", " + std::to_string(position.y()) + "); true");
    }
    // The seat takes the device's events in their order, in a thread of its own.
    if (!waitUntil(kToolTimeout, [&] { return pointerIs(position, m_pressed); })) {
        throw Failure("GNOME's pointer did not come to " + std::to_string(position.x()) + ',' +
                      std::to_string(position.y()) + "; it is at " +
                      eval("global.get_pointer().toString()"));
    }
    m_pointer = position;
    m_pointerPlaced = true;
}

void GnomeSession::button(bool pressed) {
    eval("zumekoPointer.notify_button(GLib.get_monotonic_time(), " +
         std::to_string(kPrimaryButton) + ", imports.gi.Clutter.ButtonState." +
         (pressed ? "PRESSED" : "RELEASED") + "); true");
    if (!waitUntil(kToolTimeout, [&] { return pointerIs(m_pointer, pressed); })) {
        throw Failure(std::string("GNOME's pointer did not take the button's ") +
                      (pressed ? "press" : "release") +
                      "; its state: " + eval("global.get_pointer().toString()"));
    }
    m_pressed = pressed;
}

void GnomeSession::press() {
    button(true);
}

void GnomeSession::release() {
    button(false);
}

void GnomeSession::closeWindow(pid_t pid, const std::string& title) {
    // As the title bar's close button does: the window is asked to close.
    const std::string found =
        eval("(() => { const a = global.get_window_actors().find(a => a.meta_window.get_pid() "
             "=== " +
             std::to_string(pid) + " && a.meta_window.get_title() === " + quoted(title) +
             "); if (a) a.meta_window.delete(global.get_current_time()); return !!a; })()");
    if (found != "true") {
        throw Failure("GNOME shows no window \"" + title + "\" of " + std::to_string(pid) +
                      " to close");
    }
}

} // namespace e2e
