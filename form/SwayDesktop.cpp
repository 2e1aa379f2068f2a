#include "SwayDesktop.h"

#include <QWidget>
#include <unistd.h>
#include <utility>

namespace form {
namespace {

// How often and how long a move waits for sway to map a window just shown: the first frame
// comes from the event loop, a few milliseconds after the showing on an idle machine.
constexpr int kRetryEveryMs = 10;
constexpr int kRetries = 200;

QRect scaled(QRect rect, int scale) {
    return {rect.topLeft() * scale, rect.size() * scale};
}

} // namespace

SwayDesktop::SwayDesktop(QString socketPath, int scale)
    : m_ipc(std::move(socketPath)), m_scale(scale), m_sizes([this](QWidget& window, QSize size) {
          Desktop::place(window, QRect(window.geometry().topLeft(), size));
      }) {
    m_retry.setInterval(kRetryEveryMs);
    QObject::connect(&m_retry, &QTimer::timeout, &m_retry, [this] { retryWaitingMoves(); });
}

std::optional<SwayWindow> SwayDesktop::find(const QWidget& window) const {
    const std::optional<QJsonObject> tree = m_ipc.tree();
    if (!tree) {
        return std::nullopt;
    }
    std::optional<SwayWindow> found =
        findSwayWindow(*tree, ::getpid(), window.windowTitle(), window.size() / m_scale);
    if (found) {
        found->frame = scaled(found->frame, m_scale);
        found->content = scaled(found->content, m_scale);
    }
    return found;
}

QRect SwayDesktop::geometryOf(const QWidget& window) const {
    const std::optional<SwayWindow> found = find(window);
    return found ? found->content : window.geometry();
}

void SwayDesktop::place(QWidget& window, QRect geometry) {
    m_sizes.hold(window, geometry.size());
    Desktop::place(window, geometry); // the size, and Qt's idea of the place
    if (window.isVisible()) {
        moveTo(window, geometry.topLeft());
    }
}

void SwayDesktop::moveClientTo(QWidget& window, QPoint position) {
    moveTo(window, position);
}

void SwayDesktop::moveTo(QWidget& window, QPoint position) {
    std::erase_if(m_waiting, [&](const WaitingMove& move) { return move.window == &window; });
    if (moveNow(window, position)) {
        return;
    }
    m_waiting.push_back({&window, position});
    m_retriesLeft = kRetries;
    m_retry.start();
}

bool SwayDesktop::moveNow(QWidget& window, QPoint position) {
    const std::optional<SwayWindow> found = find(window);
    if (!found) {
        return false;
    }
    if (found->content.topLeft() != position) {
        // The container is what sway places; the window may stand inside it by a border.
        const QPoint frame =
            (position - (found->content.topLeft() - found->frame.topLeft())) / m_scale;
        m_ipc.run(QStringLiteral("[con_id=%1] move absolute position %2 %3")
                      .arg(found->id)
                      .arg(frame.x())
                      .arg(frame.y())
                      .toLatin1());
    }
    return true;
}

void SwayDesktop::retryWaitingMoves() {
    std::erase_if(m_waiting, [&](const WaitingMove& move) {
        return !move.window || !move.window->isVisible() || moveNow(*move.window, move.position);
    });
    if (m_waiting.empty() || --m_retriesLeft <= 0) {
        m_waiting.clear();
        m_retry.stop();
    }
}

} // namespace form
