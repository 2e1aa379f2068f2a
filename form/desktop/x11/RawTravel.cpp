/*
 * Sums the raw steps since the last motion and works out where they took the pointer. motion()
 * starts over from a reported place, while settle() uses the sum up and may move m_position, which
 * releasedAt() then prefers until the next motion or release.
 */
#include "form/desktop/x11/RawTravel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace form {

namespace {

bool whole(qreal value) {
    return value == std::floor(value);
}

QPoint clampedInto(QPoint point, const QRect& screen) {
    // QRect's right and bottom are the last pixels inside: a screen 1920 wide at 0 ends at 1919.
    return {std::clamp(point.x(), screen.left(), screen.right()),
            std::clamp(point.y(), screen.top(), screen.bottom())};
}

} // namespace

QPoint nearestOnScreens(QPoint point, std::span<const QRect> screens) {
    QPoint nearest = point;
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty()) {
            continue;
        }
        const QPoint candidate = clampedInto(point, screen);
        const long long dx = candidate.x() - point.x();
        const long long dy = candidate.y() - point.y();
        // On a tie the earlier screen wins.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = candidate;
        }
    }
    return nearest;
}

void RawTravel::step(QPointF delta) {
    m_travel += delta;
    // One fractional step spoils the whole sum: 1.0 and then 0.5 recovers nothing.
    m_whole = m_whole && whole(delta.x()) && whole(delta.y());
    m_steps = true;
}

void RawTravel::motion(QPoint position, bool leftHeld) {
    m_position = position;
    m_travel = {};
    m_steps = false;
    m_whole = true;
    m_leftHeld = leftHeld;
    m_positionRecovered = false;
}

std::optional<QPoint> RawTravel::settle(std::span<const QRect> screens) {
    const bool recover = m_steps && m_whole && m_leftHeld;
    const QPoint travelled = m_travel.toPoint();
    m_travel = {};
    m_steps = false;
    m_whole = true;
    if (!recover) {
        return std::nullopt;
    }
    const QPoint position = nearestOnScreens(m_position + travelled, screens);
    // Pushing against an edge is no move: from 1919, five more pixels clamp back to 1919.
    if (position == m_position) {
        return std::nullopt;
    }
    m_position = position;
    m_positionRecovered = true;
    return position;
}

QPoint RawTravel::releasedAt(QPoint reported) const {
    return m_positionRecovered ? m_position : reported;
}

void RawTravel::released() {
    m_leftHeld = false;
    m_positionRecovered = false;
}

} // namespace form
