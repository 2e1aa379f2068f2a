/*
 * Reads the state of X windows by running xdotool, xwininfo and xprop through XSession::tryRun()
 * and picking values out of the text they print. A window can vanish between two calls, so a tool
 * that fails gives an empty result, whereas xwininfo output that lacks an expected field throws
 * Failure. windowsOfProcess() passes the ids it finds to windowInfo(), and waitForViewableWindow()
 * repeats that until a window shows. frameAround() and activeWindow() trust the window manager's
 * properties first and fall back on the window tree or the input focus. Nothing is cached, so two
 * calls may see different states.
 */
#include "XWindows.h"

#include "Process.h"
#include "XSession.h"

#include <sstream>

namespace e2e {
namespace {

// Takes the first place where the label occurs. std::stoi skips the blanks before the number and
// stops after its last digit, so the rest of the text does no harm; a minus sign is read too, as
// for a window left of the screen.
std::optional<int> fieldAfter(const std::string& text, const std::string& label) {
    const auto at = text.find(label);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(text.substr(at + label.size()));
}

// Nothing means that the tool failed or the property is not set; an empty string means that the
// line was there but held no value in a known form.
std::optional<std::string> parseProperty(const CommandResult& result, const std::string& name) {
    if (!result.succeeded()) {
        return std::nullopt;
    }
    const std::string line = result.out.substr(0, result.out.find('\n'));
    // rfind() with position 0 tests only whether the line begins with the name. For an unset
    // property xprop still prints the name, followed by "not found.", and succeeds, so its exit
    // code alone does not tell.
    if (line.rfind(name, 0) != 0 || line.find("not found.") != std::string::npos) {
        return std::nullopt;
    }
    // Most types print "NAME(TYPE) = value"; WINDOW and a few others "NAME(TYPE): value".
    for (const std::string separator : {" = ", "): "}) {
        // The first match ends the search, so " = " must be tried first: in `WM_NAME(STRING) =
        // "a): b"` the other separator would cut into the title.
        const auto at = line.find(separator);
        if (at != std::string::npos) {
            return line.substr(at + separator.size());
        }
    }
    return std::string();
}

// Words for a failure message, such as "its windows were 0x1400003 (hidden at 0,0 640x480)".
std::string describeWindows(const std::vector<WindowInfo>& windows) {
    if (windows.empty()) {
        return "it had no window at all";
    }
    std::string text = "its windows were";
    for (const auto& window : windows) {
        const QRect& g = window.geometry;
        text += ' ' + hexId(window.id) + (window.viewable ? " (shown" : " (hidden") + " at " +
                std::to_string(g.x()) + ',' + std::to_string(g.y()) + ' ' +
                std::to_string(g.width()) + 'x' + std::to_string(g.height()) + ')';
    }
    return text;
}

} // namespace

// 20971523 becomes "0x1400003", the form in which xwininfo and xprop print ids, so messages can be
// compared with their output.
std::string hexId(WindowId id) {
    std::ostringstream out;
    out << "0x" << std::hex << id;
    return out.str();
}

// xdotool matches the process id that a client writes on its own window (_NET_WM_PID), so a window
// without that property is not found.
std::vector<WindowInfo> windowsOfProcess(const XSession& session, pid_t pid) {
    // Exit code 1 with no output is xdotool's way of saying it found none.
    const CommandResult found = session.tryRun({"xdotool", "search", "--pid", std::to_string(pid)});
    std::vector<WindowInfo> windows;
    std::istringstream ids(found.out);
    WindowId id = 0;
    // The ids come in decimal, one to a line; reading stops at the end of the text, at once if it
    // is empty.
    while (ids >> id) {
        // A window that went away since the search is left out rather than treated as an error.
        if (auto info = windowInfo(session, id)) {
            windows.push_back(*info);
        }
    }
    return windows;
}

std::optional<WindowInfo> windowInfo(const XSession& session, WindowId id) {
    const CommandResult result = session.tryRun({"xwininfo", "-id", std::to_string(id)});
    if (!result.succeeded()) {
        return std::nullopt;
    }
    const std::string& text = result.out;
    // The absolute corner is in screen coordinates. xwininfo also prints a relative one, which
    // counts from the parent and so from the frame of a managed window.
    const auto x = fieldAfter(text, "Absolute upper-left X:");
    const auto y = fieldAfter(text, "Absolute upper-left Y:");
    // The line break and indent tie the label to the start of its own line; xwininfo's heading
    // quotes the window's title, which may itself contain "Width:".
    const auto width = fieldAfter(text, "\n  Width:");
    const auto height = fieldAfter(text, "\n  Height:");
    const auto border = fieldAfter(text, "Border width:");
    if (!x || !y || !width || !height || !border) {
        throw Failure("cannot read xwininfo's answer for " + hexId(id) + ":\n" + text);
    }
    // IsViewable means that the window and all its ancestors are mapped. A mapped window inside an
    // unmapped frame is reported as IsUnviewable, which this search does not match.
    return WindowInfo{id, QRect(*x, *y, *width, *height), *border,
                      text.find("Map State: IsViewable") != std::string::npos};
}

// Returns the first viewable window in xdotool's order. The last list seen is kept for the failure
// message, so it can tell a program with only hidden windows from one with none.
WindowInfo waitForViewableWindow(const XSession& session, Process& program,
                                 std::chrono::milliseconds timeout) {
    std::vector<WindowInfo> windows;
    std::optional<WindowInfo> shown;
    waitUntil(timeout, [&] {
        // A program that has ended will show nothing more, so the wait stops; `shown` is still
        // empty and the failure below follows.
        if (!program.isRunning()) {
            return true;
        }
        windows = windowsOfProcess(session, program.pid());
        for (const auto& window : windows) {
            if (window.viewable) {
                shown = window;
                return true;
            }
        }
        return false;
    });
    if (!shown) {
        throw Failure("no window of the program appeared within " +
                      std::to_string(timeout.count()) + " ms; " + describeWindows(windows) + "; " +
                      program.describe());
    }
    return *shown;
}

// A window that is gone and a property that is not set give the same empty answer.
std::optional<std::string> windowProperty(const XSession& session, WindowId id,
                                          const std::string& name) {
    return parseProperty(session.tryRun({"xprop", "-id", std::to_string(id), name}), name);
}

std::optional<std::string> rootProperty(const XSession& session, const std::string& name) {
    return parseProperty(session.tryRun({"xprop", "-root", name}), name);
}

std::string describe(const std::optional<WindowInfo>& window) {
    if (!window) {
        return "gone";
    }
    const QRect& g = window->geometry;
    return hexId(window->id) + (window->viewable ? " shown at " : " hidden at ") +
           std::to_string(g.x()) + ',' + std::to_string(g.y()) + ' ' + std::to_string(g.width()) +
           'x' + std::to_string(g.height());
}

// Empty for a window without a title and for one that is gone.
std::string windowTitle(const XSession& session, WindowId id) {
    const auto result = session.tryRun({"xdotool", "getwindowname", std::to_string(id)});
    std::string title = result.succeeded() ? result.out : std::string();
    // Takes off just the one newline that xdotool adds, so one at the end of the title itself
    // stays.
    if (!title.empty() && title.back() == '\n') {
        title.pop_back();
    }
    return title;
}

namespace {

// The window's ancestor that is a child of the root (the window itself where no manager took
// it into a frame window), and its outer rectangle, the border included; empty once gone.
std::optional<QRect> outerRectOfTopLevel(const XSession& session, WindowId id) {
    // A frame within a frame at most, in every manager measured; a few more levels for safety.
    for (int level = 0; level < 8; ++level) {
        const CommandResult tree = session.tryRun({"xwininfo", "-tree", "-id", std::to_string(id)});
        if (!tree.succeeded()) {
            return std::nullopt;
        }
        const auto idAfter = [&](const std::string& label) -> std::optional<WindowId> {
            const auto at = tree.out.find(label);
            if (at == std::string::npos) {
                return std::nullopt;
            }
            // Base 0 lets std::stoul accept the 0x prefix; it stops at the blank after the id.
            return std::stoul(tree.out.substr(at + label.size()), nullptr, 0);
        };
        const auto root = idAfter("Root window id: ");
        const auto parent = idAfter("Parent window id: ");
        if (!root || !parent) {
            throw Failure("cannot read xwininfo's tree for " + hexId(id) + ":\n" + tree.out);
        }
        // A parent that is the root marks the top level, so `id` is now the frame window, or the
        // client itself if it was never put into one.
        if (*parent == *root) {
            const auto info = windowInfo(session, id);
            if (!info) {
                return std::nullopt;
            }
            // xwininfo's absolute corner is the border's outer corner; its size the inside.
            const int border = info->borderWidth;
            // The border lies on both sides: 640x480 with a border of 2 becomes 644x484.
            return QRect(info->geometry.topLeft(),
                         info->geometry.size() + QSize(2 * border, 2 * border));
        }
        // Climbs one level; failures from here on name this ancestor, not the window first asked
        // about.
        id = *parent;
    }
    throw Failure("no ancestor of " + hexId(id) + " within 8 levels is a child of the root");
}

} // namespace

// With extents "1, 1, 20, 5", a window of 640x480 at 100,200 gives a frame of 642x505 at 99,180.
QRect frameAround(const XSession& session, const WindowInfo& window) {
    const auto sides =
        splitList(windowProperty(session, window.id, "_NET_FRAME_EXTENTS").value_or(""));
    // A missing property becomes "", which splitList() turns into one empty item, so it lands here
    // too. If the window is gone by now, the geometry passed in is returned unchanged.
    if (sides.size() != 4) {
        // A manager that announces no frame (i3), or none at all: the frame window it took
        // the client into, or the client's own border.
        return outerRectOfTopLevel(session, window.id).value_or(window.geometry);
    }
    // Left, right, top, bottom.
    return window.geometry.adjusted(-std::stoi(sides[0]), -std::stoi(sides[2]), std::stoi(sides[1]),
                                    std::stoi(sides[3]));
}

std::optional<WindowId> activeWindow(const XSession& session) {
    if (const auto value = rootProperty(session, "_NET_ACTIVE_WINDOW")) {
        const auto id = windowIdIn(*value);
        // Id 0 is the manager's way of saying that no window is active. That is an answer, so the
        // input focus is not asked.
        return id && *id != 0 ? id : std::nullopt;
    }
    const CommandResult focus = session.tryRun({"xdotool", "getwindowfocus"});
    if (!focus.succeeded() || focus.out.empty()) {
        return std::nullopt;
    }
    // xdotool prints this id in decimal, unlike xprop, so the default base is right.
    return std::stoul(focus.out);
}

// "1, 1, 20, 5" gives four items, and an empty value gives one empty item, not none.
std::vector<std::string> splitList(const std::string& value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= value.size()) {
        const auto comma = value.find(", ", start);
        // Without a further comma the count is huge, and substr() cuts it to the end of the text.
        items.push_back(value.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 2;
    }
    return items;
}

// Reads "window id # 0x1400003" as 20971523. In a list of ids only the first is taken, since
// std::stoul stops at the comma.
std::optional<WindowId> windowIdIn(const std::string& value) {
    const auto hash = value.find("# ");
    if (hash == std::string::npos) {
        return std::nullopt;
    }
    return std::stoul(value.substr(hash + 2), nullptr, 0);
}

} // namespace e2e
