/*
 * Turns mouse and keyboard actions into xdotool commands run through the session. A drag is built
 * from the simpler actions: the pointer is placed, the button goes down, and the points of a path,
 * such as one computed beforehand by dragPath, are sent one by one on a steady clock. Nothing is
 * remembered between calls, so a caller that presses a button must also release it.
 */
#include "Input.h"

#include "XSession.h"

#include <cstdlib>
#include <thread>

namespace e2e::input {
namespace {

std::string number(Button button) {
    return std::to_string(static_cast<int>(button));
}

} // namespace

void moveMouse(const XSession& session, QPoint screen) {
    // --sync waits for the pointer to move, and so forever when it is there already.
    const std::string at = session.run({"xdotool", "getmouselocation", "--shell"});
    // The newline ends the number, so that X=10 does not match a pointer at X=100.
    if (at.find("X=" + std::to_string(screen.x()) + '\n') != std::string::npos &&
        at.find("Y=" + std::to_string(screen.y()) + '\n') != std::string::npos) {
        return;
    }
    session.run(
        {"xdotool", "mousemove", "--sync", std::to_string(screen.x()), std::to_string(screen.y())});
}

void press(const XSession& session, Button button) {
    session.run({"xdotool", "mousedown", number(button)});
}

void release(const XSession& session, Button button) {
    session.run({"xdotool", "mouseup", number(button)});
}

void click(const XSession& session, Button button) {
    session.run({"xdotool", "click", number(button)});
}

void turnWheel(const XSession& session, int notches) {
    const std::string button = notches > 0 ? "4" : "5";
    session.run({"xdotool", "click", "--repeat", std::to_string(std::abs(notches)), "--delay", "0",
                 button});
}

void pressKeys(const XSession& session, const std::string& keys) {
    session.run({"xdotool", "key", keys});
}

std::vector<QPoint> dragPath(QPoint from, QPoint to, int motions, FirstMotion first) {
    std::vector<QPoint> path;
    QPoint start = from;
    int steps = motions;
    if (first == FirstMotion::OnePixel) {
        start = from + QPoint(1, 0);
        path.push_back(start);
        --steps;
    }
    // Measured from `start`, so the one-pixel step is not counted twice: 0 to 10 in 4 motions
    // gives 1, 4, 7, 10, and evenly 2, 5, 7, 10. Multiplying before dividing keeps the rounding
    // from adding up and lands the last step on `to`.
    const QPoint way = to - start;
    for (int k = 1; k <= steps; ++k) {
        path.push_back(start + QPoint(way.x() * k / steps, way.y() * k / steps));
    }
    return path;
}

void drag(const XSession& session, Button button, QPoint from, const std::vector<QPoint>& path,
          Release ending, const AfterMotion& afterMotion) {
    moveMouse(session, from);
    press(session, button);
    auto next = std::chrono::steady_clock::now() + kHoldBeforeMoving;
    // With an empty path the loop never runs, and even a Flick ends in the plain release below.
    const std::size_t last = path.empty() ? 0 : path.size() - 1;
    for (std::size_t k = 0; k < path.size(); ++k) {
        std::this_thread::sleep_until(next);
        const std::string x = std::to_string(path[k].x());
        const std::string y = std::to_string(path[k].y());
        // One xdotool command both moves and releases, so no second process start comes between
        // them.
        if (k == last && ending == Release::Flick) {
            session.run({"xdotool", "mousemove", x, y, "mouseup", number(button)});
            return;
        }
        // No --sync: it waits for the pointer to arrive, and forever where a manager's grab
        // holds it back; what arrives is for the caller to check.
        session.run({"xdotool", "mousemove", x, y});
        // Set before the callback, so a check's time counts towards the gap; after one longer than
        // the gap, the next motion follows at once.
        next = std::chrono::steady_clock::now() + kBetweenMotions;
        if (afterMotion) {
            afterMotion(static_cast<int>(k) + 1, path[k]);
        }
    }
    release(session, button);
}

} // namespace e2e::input
