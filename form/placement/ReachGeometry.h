#pragma once

#include <QPoint>
#include <QRect>
#include <span>

// Where a window must stand so that the user can see and click what matters on it. The
// screens are the monitors' rectangles in desktop coordinates; only they count, not the box
// around them: monitors of different sizes side by side leave corners of that box that no
// monitor shows.
namespace form {

// Whether `area` lies wholly on the screens; it may straddle two monitors.
bool onScreens(const QRect& area, std::span<const QRect> monitors);

// The monitor that shows most of `area`; where none shows any of it, the one nearest to it.
// The first of equals wins; an empty rectangle when there are no monitors.
QRect monitorOf(const QRect& area, std::span<const QRect> monitors);

// Where a window meant to stand at `window` stands so that each of `parts` (rectangles in
// window coordinates) lies on the screens: at its own place when they all do; otherwise moved
// the shortest way that brings them all onto one monitor, whichever that is (`home`, the
// monitor the window comes from, wins among equally near ones). Where they fit on no monitor,
// the leftmost left edge (topmost top edge) of the parts goes to home's left (top) edge.
QPoint reachablePlace(const QRect& window, std::span<const QRect> parts,
                      std::span<const QRect> monitors, const QRect& home);

// Where a window described at `described` starts: there when it lies wholly on the screens,
// else where it fits on the monitor that shows most of it (nearest to it), moved as little as
// it takes; a window longer than that monitor starts at its left (top) edge.
QPoint startingPlace(const QRect& described, std::span<const QRect> monitors);

// Where a dialog described at `described` (its corner and client size) comes up when a window
// on `opener` (a monitor) opens it: at its own place wherever that shows on some monitor;
// where it lies on none (in a corner of the box around monitors of different sizes, or past
// them all), on `opener`, moved as little as it takes to lie wholly on it (a dialog larger
// than `opener` at its left or top edge).
QPoint dialogPlace(const QRect& described, std::span<const QRect> monitors, const QRect& opener);

} // namespace form
