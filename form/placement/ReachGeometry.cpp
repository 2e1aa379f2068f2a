#include "form/placement/ReachGeometry.h"

#include <QRegion>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace form {
namespace {

// How far apart two rectangles lie, squared; 0 when they touch or overlap.
long long squaredGap(const QRect& a, const QRect& b) {
    const auto gap = [](int firstEnd, int secondStart) {
        return static_cast<long long>(std::max(0, secondStart - firstEnd));
    };
    const long long dx = std::max(gap(a.right() + 1, b.left()), gap(b.right() + 1, a.left()));
    const long long dy = std::max(gap(a.bottom() + 1, b.top()), gap(b.bottom() + 1, a.top()));
    return dx * dx + dy * dy;
}

long long areaOf(const QRect& rect) {
    return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

// A part's extent along one axis, from the window's edge.
struct Span {
    int start;
    int length;
};

// The window's coordinate along one axis that keeps each part within `homeStart` to
// `homeStart + homeLength`: `at` itself when it does, else the nearest one that does; where
// none does, the one that puts the parts' first edge on home's.

int nearestWithin(int at, std::span<const Span> parts, int homeStart, int homeLength) {
    long long lowest = std::numeric_limits<long long>::min();
    long long highest = std::numeric_limits<long long>::max();
    for (const Span& part : parts) {
        lowest = std::max(lowest, static_cast<long long>(homeStart) - part.start);
        highest = std::min(highest, static_cast<long long>(homeStart) + homeLength - part.start -
                                        part.length);
    }
    // When lowest exceeds highest the parts cannot all fit; lowest wins.
    return static_cast<int>(std::max(lowest, std::min(static_cast<long long>(at), highest)));
}

} // namespace

bool onScreens(const QRect& area, std::span<const QRect> monitors) {
    QRegion screens;
    for (const QRect& monitor : monitors) {
        screens += monitor;
    }
    return QRegion(area).subtracted(screens).isEmpty();
}

QRect monitorOf(const QRect& area, std::span<const QRect> monitors) {
    const QRect* best = nullptr;
    long long bestShown = 0;
    for (const QRect& monitor : monitors) {
        const long long shown = areaOf(monitor.intersected(area));
        if (shown > bestShown) {
            best = &monitor;
            bestShown = shown;
        }
    }
    if (best) {
        return *best;
    }
    long long bestGap = std::numeric_limits<long long>::max();
    for (const QRect& monitor : monitors) {
        const long long gap = squaredGap(area, monitor);
        if (gap < bestGap) {
            best = &monitor;
            bestGap = gap;
        }
    }
    return best ? *best : QRect();
}

QPoint reachablePlace(const QRect& window, std::span<const QRect> parts,
                      std::span<const QRect> monitors, const QRect& home) {
    const auto reachableAt = [&](QPoint corner) {
        return std::all_of(parts.begin(), parts.end(), [&](const QRect& part) {
            return onScreens(part.translated(corner), monitors);
        });
    };
    if (reachableAt(window.topLeft()) || monitors.empty()) {
        return window.topLeft();
    }
    std::vector<Span> across;
    std::vector<Span> down;
    for (const QRect& part : parts) {
        across.push_back({part.left(), part.width()});
        down.push_back({part.top(), part.height()});
    }
    const auto placeOn = [&](const QRect& monitor) {
        return QPoint(nearestWithin(window.left(), across, monitor.left(), monitor.width()),
                      nearestWithin(window.top(), down, monitor.top(), monitor.height()));
    };
    // Each monitor offers the nearest place that puts every part on it. The shortest move
    // wins among the monitors where they all fit; home, and then the first listed, among
    // equals. Where they fit on none, home takes them as far as it can.
    std::optional<QPoint> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    const auto consider = [&](const QRect& monitor) {
        const QPoint place = placeOn(monitor);
        const QPoint move = place - window.topLeft();
        const long long distance = static_cast<long long>(move.x()) * move.x() +
                                   static_cast<long long>(move.y()) * move.y();
        if (distance < bestDistance && reachableAt(place)) {
            best = place;
            bestDistance = distance;
        }
    };
    if (!home.isEmpty()) {
        consider(home);
    }
    for (const QRect& monitor : monitors) {
        consider(monitor);
    }
    if (best) {
        return *best;
    }
    return placeOn(home.isEmpty() ? monitorOf(window, monitors) : home);
}

QPoint startingPlace(const QRect& described, std::span<const QRect> monitors) {
    const QRect whole(QPoint(0, 0), described.size());
    return reachablePlace(described, std::span(&whole, 1), monitors,
                          monitorOf(described, monitors));
}

QPoint dialogPlace(const QRect& described, std::span<const QRect> monitors, const QRect& opener) {
    const bool showsSomewhere =
        std::any_of(monitors.begin(), monitors.end(),
                    [&](const QRect& monitor) { return monitor.intersects(described); });
    if (showsSomewhere || opener.isEmpty()) {
        return described.topLeft();
    }
    const QRect whole(QPoint(0, 0), described.size());
    return reachablePlace(described, std::span(&whole, 1), std::span(&opener, 1), opener);
}

} // namespace form
