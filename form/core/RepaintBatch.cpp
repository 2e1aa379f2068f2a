/*
 * Merges repaint requests into one growing box and holds changed controls until flush() turns them
 * into requests. The box shrinks only through painted(); without that call, later requests inside
 * it would be dropped.
 */
#include "form/core/RepaintBatch.h"

#include "form/core/Control.h"

#include <utility>

namespace form {

RepaintBatch::RepaintBatch(std::function<void(const QRect&)> repaint,
                           std::function<void()> scheduleFlush)
    : m_repaint(std::move(repaint)), m_scheduleFlush(std::move(scheduleFlush)) {}

void RepaintBatch::invalidate(const QRect& rect) {
    if (rect.isEmpty() || m_pending.contains(rect)) {
        return;
    }
    // Each request covers the ones before it, so the region the window collects is this box.
    m_pending |= rect;
    m_repaint(m_pending);
}

void RepaintBatch::controlChanging(Control& control) {
    if (m_changing.empty()) {
        m_scheduleFlush();
    }
    // Kept as a bare pointer, so the control must stay alive until flush() has run.
    m_changing.push_back(&control);
}

void RepaintBatch::flush() {
    for (Control* control : m_changing) {
        const QRect before = control->takeChange();
        invalidate(before);
        // An unmoved control needs no second request, since its old rectangle already covers it.
        if (control->visible() && control->boundsRect() != before) {
            invalidate(control->boundsRect());
        }
    }
    m_changing.clear();
}

} // namespace form
