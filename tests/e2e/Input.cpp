#include "Input.h"

#include "XSession.h"

#include <cstdlib>

namespace e2e::input {
namespace {

std::string number(Button button) {
    return std::to_string(static_cast<int>(button));
}

} // namespace

void moveMouse(const XSession& session, QPoint screen) {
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

} // namespace e2e::input
