#include "form/desktop/sway/SwayDesktop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <unistd.h>
#include <utility>

namespace form {
namespace {

// How often and how long the desktop looks for a window just shown: the first frame comes
// from the event loop, a few milliseconds after the showing on an idle machine.
constexpr int kRetryEveryMs = 10;
constexpr int kTries = 200;

QRect scaled(QRect rect, int scale) {
    return {rect.topLeft() * scale, rect.size() * scale};
}

// The program's own windows and dialogs, not its tooltips and menus.
QWidget* placedWindow(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow()) {
        return nullptr;
    }
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog ? widget : nullptr;
}

} // namespace

SwayDesktop::SwayDesktop(QString socketPath, int scale)
    : m_ipc(std::move(socketPath)), m_scale(scale), m_sizes([this](QWidget& window, QSize size) {
          Desktop::place(window, QRect(window.geometry().topLeft(), size));
      }) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryEveryMs);
    QObject::connect(&m_retry, &QTimer::timeout, this, [this] { askForTheTree(); });
    QCoreApplication::instance()->installEventFilter(this);
}

bool SwayDesktop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Enter || type == QEvent::Hide) {
        if (QWidget* window = placedWindow(watched)) {
            if (type != QEvent::Enter) {
                setKnown(*window, std::nullopt); // a window shown again is a new one to sway
            }
            if (type != QEvent::Hide) {
                learn(*window, std::nullopt);
            }
        }
    }
    return false;
}

std::optional<QPoint> SwayDesktop::knownPlace(const QWidget& window) const {
    const auto known = std::find_if(m_known.begin(), m_known.end(),
                                    [&](const Known& entry) { return entry.window == &window; });
    return known == m_known.end() ? std::nullopt : std::optional(known->place);
}

QRect SwayDesktop::geometryOf(const QWidget& window) const {
    const std::optional<QPoint> known = knownPlace(window);
    return known ? QRect(*known, window.size()) : window.geometry();
}

void SwayDesktop::place(QWidget& window, QRect geometry) {
    const std::optional<QPoint> known = knownPlace(window);
    m_sizes.hold(window, geometry.size());
    Desktop::place(window, geometry); // the size, and Qt's idea of the place
    // A place sway already reports asks it for nothing: a press takes sway's place for Qt's
    // idea of it, and sway's own move may have carried the window on since that report.
    if (window.isVisible() && known != geometry.topLeft()) {
        moveClientTo(window, geometry.topLeft());
    }
}

void SwayDesktop::moveClientTo(QWidget& window, QPoint position) {
    // Where the window will be, as far as the program can tell until sway says otherwise: a
    // press that comes before the answer must not take the old place for the real one.
    setKnown(window, position);
    learn(window, position);
}

void SwayDesktop::learn(QWidget& window, std::optional<QPoint> position) {
    if (m_ipc.gaveUp()) {
        return;
    }
    const auto looking =
        std::find_if(m_looking.begin(), m_looking.end(),
                     [&](const Looking& entry) { return entry.window == &window; });
    if (looking == m_looking.end()) {
        m_looking.push_back({&window, position, kTries});
    } else {
        looking->moveTo = position ? position : looking->moveTo;
        looking->triesLeft = kTries;
    }
    askForTheTree();
}

void SwayDesktop::askForTheTree() {
    if (m_asking) {
        return; // the answer on its way is read for every window looked for
    }
    m_asking = true;
    m_retry.stop();
    m_ipc.tree([this](const std::optional<QJsonObject>& tree) {
        m_asking = false;
        answered(tree);
    });
}

void SwayDesktop::answered(const std::optional<QJsonObject>& tree) {
    std::erase_if(m_looking, [&](Looking& looking) {
        if (!looking.window || !looking.window->isVisible() || m_ipc.gaveUp()) {
            return true;
        }
        const std::optional<SwayWindow> found = tree ? find(*tree, *looking.window) : std::nullopt;
        if (!found) {
            return --looking.triesLeft <= 0;
        }
        if (!looking.moveTo) {
            setKnown(*looking.window, found->content.topLeft());
        } else if (found->content.topLeft() != *looking.moveTo) {
            // The container is what sway places; the window may stand inside it by a border.
            const QPoint frame =
                (*looking.moveTo - (found->content.topLeft() - found->frame.topLeft())) / m_scale;
            m_ipc.run(QStringLiteral("[con_id=%1] move absolute position %2 %3")
                          .arg(found->id)
                          .arg(frame.x())
                          .arg(frame.y())
                          .toLatin1());
        }
        return true;
    });
    if (!m_looking.empty()) {
        m_retry.start();
    }
}

std::optional<SwayWindow> SwayDesktop::find(const QJsonObject& tree, const QWidget& window) const {
    std::optional<SwayWindow> found =
        findSwayWindow(tree, ::getpid(), window.windowTitle(), window.size() / m_scale);
    if (found) {
        found->frame = scaled(found->frame, m_scale);
        found->content = scaled(found->content, m_scale);
    }
    return found;
}

void SwayDesktop::setKnown(const QWidget& window, std::optional<QPoint> place) {
    std::erase_if(m_known,
                  [&](const Known& entry) { return !entry.window || entry.window == &window; });
    if (place) {
        m_known.push_back({&window, *place});
    }
}

} // namespace form
