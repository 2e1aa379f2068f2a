/*
 * Carries requests to sway over a non-blocking Unix socket, driven by two timers and two socket
 * notifiers. ask() queues a request, sendNext() connects if needed and starts the front one,
 * writeSome() sends its bytes, and readSome() feeds what comes back to m_reader. Success, deadline
 * and failure of a request under way end in finish(), which takes it off the queue, schedules the
 * next and then calls back. A set m_reader marks a request as under way, and finish() does nothing
 * without it.
 */
#include "form/desktop/sway/SwayIpc.h"

#include "form/desktop/sway/SwayTree.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace form {
namespace {

constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetTree = 4;
constexpr std::size_t kReadPiece = 64 * 1024;

} // namespace

SwayIpc::SwayIpc(QString socketPath) : m_socketPath(std::move(socketPath)) {
    m_deadline.setSingleShot(true);
    // A coarse timer may fire 5 % early: the deadline is the deadline.
    m_deadline.setTimerType(Qt::PreciseTimer);
    m_deadline.setInterval(kAnswerDeadlineMs);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline, [this] { finish(std::nullopt); });
    // Even a request that fails at once is ended from the event loop, not from within ask().
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    QObject::connect(&m_next, &QTimer::timeout, &m_next, [this] { sendNext(); });
}

SwayIpc::~SwayIpc() {
    // Requests still queued go with the client, their callbacks uncalled.
    disconnect(); // m_notifiers then deletes what is left of them
}

void SwayIpc::tree(std::function<void(std::optional<QJsonObject>)> answered) {
    ask(kGetTree, {}, [answered = std::move(answered)](std::optional<QByteArray> answer) {
        answered(answer ? swayTree(*answer) : std::nullopt);
    });
}

void SwayIpc::run(const QByteArray& command, std::function<void(bool)> answered) {
    ask(kRunCommand, command, [answered = std::move(answered)](std::optional<QByteArray> answer) {
        const bool succeeded = answer && swayCommandsSucceeded(*answer);
        if (answered) {
            answered(succeeded);
        }
    });
}

void SwayIpc::ask(std::uint32_t type, const QByteArray& payload, Answered answered) {
    const bool underWay = m_reader.has_value();
    // A tree request already under way is not joined, as its answer may predate this call: with
    // one under way and nothing behind it, a second ask is queued and a third joins the second.
    if (type == kGetTree && m_queue.size() > (underWay ? 1u : 0u) &&
        m_queue.back().type == kGetTree) {
        m_queue.back().answered.push_back(std::move(answered));
        return;
    }
    // The request under way counts too, so at 16 entries a new one is refused; a tree request that
    // can join the last entry was taken above.
    if (m_queue.size() >= kLongestQueue) {
        // Reported from the event loop, as every answer is.
        QTimer::singleShot(0, &m_next,
                           [answered = std::move(answered)] { answered(std::nullopt); });
        return;
    }
    m_queue.push_back({type, payload, {std::move(answered)}});
    if (!underWay) {
        m_next.start();
    }
}

void SwayIpc::sendNext() {
    if (m_reader || m_queue.empty()) {
        return;
    }
    if (gaveUp() || !connectIfNeeded()) {
        // finish() ignores a call without a reader, so one is set although nothing was sent; the
        // failure is then counted and called back like the others.
        m_reader.emplace(m_queue.front().type);
        finish(std::nullopt);
        return;
    }
    const Request& request = m_queue.front();
    m_reader.emplace(request.type);
    m_unsent = swayFrame(request.type, request.payload);
    // One deadline covers sending and receiving together, and pieces that arrive do not restart
    // it.
    m_deadline.start();
    writeSome();
}

void SwayIpc::writeSome() {
    while (!m_unsent.isEmpty()) {
        const ssize_t sent = ::send(m_socket, m_unsent.constData(),
                                    static_cast<std::size_t>(m_unsent.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writable->setEnabled(true); // a socket that does not read: the deadline decides
            return;
        }
        if (sent <= 0) {
            finish(std::nullopt);
            return;
        }
        m_unsent.remove(0, static_cast<qsizetype>(sent));
    }
    // The write notifier would fire on and on while the socket has room, so it goes off once
    // everything is sent.
    m_writable->setEnabled(false);
    m_readable->setEnabled(true);
}

void SwayIpc::readSome() {
    char piece[kReadPiece];
    while (m_reader) {
        const ssize_t got = ::recv(m_socket, piece, sizeof(piece), 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (got <= 0) {
            finish(std::nullopt); // closed, or failed
            return;
        }
        switch (m_reader->feed(piece, static_cast<std::size_t>(got))) {
        case SwayAnswerReader::State::Incomplete:
            break;
        case SwayAnswerReader::State::Complete:
            finish(m_reader->payload());
            return;
        case SwayAnswerReader::State::Broken:
            finish(std::nullopt);
            return;
        }
    }
}

void SwayIpc::finish(std::optional<QByteArray> answer) {
    if (!m_reader || m_queue.empty()) {
        return;
    }
    m_deadline.stop();
    m_reader.reset();
    m_unsent.clear();
    if (answer) {
        // Only failures in a row count: two failures, a success and two more failures leave the
        // count at 2.
        m_failures = 0;
        // With no request under way readSome() takes nothing off the socket, so a closed
        // connection would keep the notifier firing.
        if (m_readable) {
            m_readable->setEnabled(false);
        }
    } else {
        ++m_failures;
        disconnect(); // whatever comes later on this connection is out of step
    }
    // Taken off the queue before the callbacks run, so one that asks again finds the queue in
    // order and no request under way.
    Request done = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_queue.empty()) {
        m_next.start();
    }
    for (const Answered& answered : done.answered) {
        answered(answer);
    }
}

bool SwayIpc::connectIfNeeded() {
    if (m_socket >= 0) {
        return true;
    }
    const QByteArray path = m_socketPath.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero, which the zeroed address supplies: 107 bytes at
    // most where sun_path has 108.
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    // Not blocking also while connecting: a listener that never accepts fills its backlog.
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket < 0) {
        return false;
    }
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        disconnect();
        return false;
    }
    m_readable = new QSocketNotifier(m_socket, QSocketNotifier::Read, &m_notifiers);
    m_readable->setEnabled(false);
    QObject::connect(m_readable, &QSocketNotifier::activated, m_readable, [this] { readSome(); });
    m_writable = new QSocketNotifier(m_socket, QSocketNotifier::Write, &m_notifiers);
    m_writable->setEnabled(false);
    QObject::connect(m_writable, &QSocketNotifier::activated, m_writable, [this] { writeSome(); });
    return true;
}

void SwayIpc::disconnect() {
    // Either notifier may be the one whose signal is being handled: it goes once that is done.
    for (QSocketNotifier** notifier : {&m_readable, &m_writable}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

} // namespace form
