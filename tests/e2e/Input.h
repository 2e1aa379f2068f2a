#pragma once

#include <QPoint>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

class XSession;

// Real input through the X server (XTEST), as a mouse and keyboard would give it: the
// window manager sees it too, so its key bindings and move grabs take part.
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

// Longer than Qt's double-click time (400 ms where the desktop sets none): a click that
// follows the last one at the same spot sooner is the second of a double click, whose press
// makes no click.
inline constexpr std::chrono::milliseconds kLongerThanADoubleClick{600};

// A drag as a hand makes it: the button held a while before the mouse moves, then several
// motions a short time apart.
inline constexpr std::chrono::milliseconds kHoldBeforeMoving{150};
inline constexpr std::chrono::milliseconds kBetweenMotions{20};

enum class FirstMotion { Even, OnePixel };

// The places the pointer passes on its way from `from` to `to` in `motions` even steps, the
// last one `to`; with FirstMotion::OnePixel the first step goes 1 px right and the others
// share the rest of the way.
std::vector<QPoint> dragPath(QPoint from, QPoint to, int motions,
                             FirstMotion first = FirstMotion::Even);

enum class Release {
    AfterTheMotions, // the button comes up once the last motion has been looked at
    Flick,           // in the same instant as the last motion, as a quick hand lets go
};

// Called after motion `made` of `path` (1 based) with the pointer at `at`, while the button
// is still down; a check that takes time only delays the next motion.
using AfterMotion = std::function<void(int made, QPoint at)>;

// Moves to `from`, presses `button`, holds it, makes the motions of `path` kBetweenMotions
// apart and lets go. With Release::Flick `afterMotion` is not called after the last motion:
// no one looks between it and the release.
void drag(const XSession& session, Button button, QPoint from, const std::vector<QPoint>& path,
          Release ending = Release::AfterTheMotions, const AfterMotion& afterMotion = {});

} // namespace input
} // namespace e2e
