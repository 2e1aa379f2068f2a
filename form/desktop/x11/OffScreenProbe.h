#pragma once

#include "form/desktop/x11/OffScreenTrial.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

namespace form {

// Runs an OffScreenTrial on a window while the event loop goes on: each request goes out, and
// the window's place is asked of the server at each tick of a timer until the manager has
// answered or its while has passed. Nothing waits on the GUI thread.
//
// While the trial runs it has the window to itself: a place asked for it meanwhile is held,
// and the last one is handed back with what was learned, to be put into effect then.
class OffScreenProbe {
public:
    // Tells Qt the window's new place, as the program's own requests do; the trial's
    // requests go to the server past Qt.
    using TellQt = std::function<void(QWidget& window, QRect geometry)>;
    // What was learned, with the place last asked for the window meanwhile, if any. Not
    // called where the window went away or was hidden first: a manager does not answer for
    // a window it does not show.
    using Learned =
        std::function<void(OffScreenPlaces learned, QWidget& window, std::optional<QRect> held)>;

    // Starts the trial at once, for `window` to stand at `wanted`.
    OffScreenProbe(QWidget& window, QRect wanted, TellQt tellQt, Learned learned);
    OffScreenProbe(const OffScreenProbe&) = delete;
    OffScreenProbe& operator=(const OffScreenProbe&) = delete;

    bool running() const { return m_running; }
    bool probes(const QWidget& window) const { return m_running && m_window == &window; }
    // Keeps `geometry` for the window until the trial is over.
    void hold(QRect geometry) { m_held = geometry; }
    // Ends the trial unlearned; returns the window, if it is still there, with the place
    // held for it.
    std::pair<QWidget*, std::optional<QRect>> abandon();

    // How long a manager is given to answer each request, and how often its answer is
    // looked for meanwhile.
    static constexpr int kPatienceMs = 200;
    static constexpr int kLookEveryMs = 2;

private:
    void send();
    void look();

    QPointer<QWidget> m_window;
    OffScreenTrial m_trial;
    TellQt m_tellQt;
    Learned m_learned;
    std::optional<QRect> m_held;
    QTimer m_ticks;
    QElapsedTimer m_waited;
    bool m_running = true;
};

} // namespace form
