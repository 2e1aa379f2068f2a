#include "form/placement/PlaceKeeper.h"

#include "form/desktop/Desktop.h"

#include <QWidget>
#include <iterator>

namespace form {

PlaceKeeper::PlaceKeeper(QWidget& window, Desktop& desktop) : m_window(window), m_desktop(desktop) {
    m_timer.setSingleShot(true);
    // The timer is the connection's context: it ends with this keeper.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        check();
        scheduleNext();
    });
}

void PlaceKeeper::shown(const QRect& asked) {
    m_asked = asked;
    m_keeping = true;
    m_nextCheck = 0;
    m_elapsedMs = 0;
    scheduleNext();
}

void PlaceKeeper::asked(const QRect& geometry) {
    m_asked = geometry;
}

void PlaceKeeper::stop() {
    m_timer.stop();
    m_keeping = false;
}

void PlaceKeeper::check() {
    if (!m_keeping) {
        return;
    }
    if (!m_window.isVisible()) {
        stop();
        return;
    }
    if (m_desktop.geometryOf(m_window) != m_asked) {
        // A request the manager has not answered yet is simply sent once more.
        m_desktop.place(m_window, m_asked);
    }
}

void PlaceKeeper::scheduleNext() {
    if (!m_keeping) {
        return;
    }
    if (m_nextCheck >= std::size(kChecksAfterMs)) {
        m_keeping = false;
        return;
    }
    const int at = kChecksAfterMs[m_nextCheck++];
    m_timer.start(at - m_elapsedMs);
    m_elapsedMs = at;
}

} // namespace form
