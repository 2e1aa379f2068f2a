/*
 * Keeps a list of windows with the size last asked for each and filters their resize events. A
 * visible window resized to another size has that event swallowed and gets its own size again
 * through the callback, until kMostUndone such resizes have been undone since the last hold().
 */
#include "form/desktop/sway/SizeHold.h"

#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace form {

SizeHold::SizeHold(Resize resize) : m_resize(std::move(resize)) {}

SizeHold::Held* SizeHold::find(const QObject* window) {
    const auto found = std::find_if(m_held.begin(), m_held.end(),
                                    [&](const Held& held) { return held.window == window; });
    return found == m_held.end() ? nullptr : &*found;
}

void SizeHold::hold(QWidget& window, QSize size) {
    // Entries of destroyed windows have a null pointer; dropping them here keeps them from piling
    // up.
    std::erase_if(m_held, [](const Held& held) { return held.window.isNull(); });
    if (Held* held = find(&window)) {
        held->size = size;
        held->undone = 0;
        return;
    }
    m_held.push_back({&window, size});
    window.installEventFilter(this);
}

int SizeHold::undone(const QWidget& window) const {
    const auto found = std::find_if(m_held.begin(), m_held.end(),
                                    [&](const Held& held) { return held.window == &window; });
    return found == m_held.end() ? 0 : found->undone;
}

bool SizeHold::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Resize) {
        return false;
    }
    Held* held = find(watched);
    if (!held || !held->window->isVisible() ||
        static_cast<QResizeEvent*>(event)->size() == held->size || held->undone >= kMostUndone) {
        return false;
    }
    // Counted before the call, since the new resize may come back through this filter; carrying
    // the held size, it passes.
    ++held->undone;
    // The window is back at its size before this resize reaches it: it never lays itself out,
    // nor paints, at the other one.
    QWidget& window = *held->window;
    m_resize(window, held->size);
    return true;
}

} // namespace form
