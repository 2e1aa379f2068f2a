#include "form/desktop/x11/OffScreenProbe.h"

#include "form/desktop/x11/X11Protocol.h"

#include <utility>

namespace form {

OffScreenProbe::OffScreenProbe(QWidget& window, QRect wanted, TellQt tellQt, Learned learned)
    : m_window(&window), m_trial(x11::geometryOf(window), wanted), m_tellQt(std::move(tellQt)),
      m_learned(std::move(learned)) {
    m_ticks.setInterval(kLookEveryMs);
    QObject::connect(&m_ticks, &QTimer::timeout, &m_ticks, [this] { look(); });
    // Qt learns the wanted place as from any request of the program's; the trial's requests
    // after it go past Qt, which would not send what it believes is already so.
    m_tellQt(window, wanted);
    send();
}

void OffScreenProbe::send() {
    const OffScreenTrial::Request& request = m_trial.request();
    if (request.sender == OffScreenTrial::Sender::Pager) {
        x11::requestGeometryAsPager(*m_window, request.geometry);
    } else {
        x11::requestGeometry(*m_window, request.geometry);
    }
    m_waited.start();
    m_ticks.start();
}

std::pair<QWidget*, std::optional<QRect>> OffScreenProbe::abandon() {
    m_ticks.stop();
    m_running = false;
    return {m_window.data(), std::exchange(m_held, std::nullopt)};
}

void OffScreenProbe::look() {
    if (!m_window || !m_window->isVisible()) {
        abandon();
        return;
    }
    const QRect seen = x11::geometryOf(*m_window);
    if (seen == m_trial.request().answeredOnceNot && m_waited.elapsed() < kPatienceMs) {
        return;
    }
    const std::optional<OffScreenPlaces> learned = m_trial.answered(seen);
    if (!learned) {
        send();
        return;
    }
    m_ticks.stop();
    m_running = false;
    // Last: the owner may put the held place into effect, which must not find this running.
    m_learned(*learned, *m_window, std::exchange(m_held, std::nullopt));
}

} // namespace form
