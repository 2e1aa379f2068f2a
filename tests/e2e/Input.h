#pragma once

#include <QPoint>
#include <string>

namespace e2e {

class XSession;

// Real input through the X server (XTEST), as a mouse and keyboard would give it: the
// window manager sees it too, so its key bindings and move grabs take part. Under openbox,
// leave about 100 ms between a press and the first move of a drag, or openbox ignores the
// move.
namespace input {

enum class Button { Left = 1, Middle = 2, Right = 3 };

void moveMouse(const XSession& session, QPoint screen);
void press(const XSession& session, Button button);
void release(const XSession& session, Button button);
void click(const XSession& session, Button button);
// Positive notches turn the wheel away from the user (button 4), negative towards (5).
void turnWheel(const XSession& session, int notches);
// Keys in xdotool's notation, such as "alt+F4" or "Escape".
void pressKeys(const XSession& session, const std::string& keys);

} // namespace input
} // namespace e2e
