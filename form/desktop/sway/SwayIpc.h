#pragma once

#include "form/desktop/sway/SwayProtocol.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace form {

// A client of sway's command socket that never waits for it: requests go out and answers come
// in through the event loop, one request at a time on one connection, made on first use and
// made again after a failure. Each answer must be complete within kAnswerDeadlineMs of its
// request, whatever pieces it comes in, and within the limits of SwayProtocol.h; an answer
// late, cut short, too long or not sway's counts as none. After kFailuresInARow failures in a
// row the socket is taken for dead and every later request fails at once, so a stuck or
// hostile socket costs the program a second and a half of a timer, not its responsiveness.
//
// The calls below return at once; their callbacks run later from the event loop, never from
// within the call, and never after this client is gone.
class SwayIpc {
public:
    static constexpr int kAnswerDeadlineMs = 500;
    static constexpr int kFailuresInARow = 3;
    // Requests waiting beyond this fail at once: callers ask again on their own schedule.
    static constexpr std::size_t kLongestQueue = 16;

    explicit SwayIpc(QString socketPath);
    ~SwayIpc();
    SwayIpc(const SwayIpc&) = delete;
    SwayIpc& operator=(const SwayIpc&) = delete;

    // The whole tree of outputs, workspaces and windows; nothing when sway did not answer.
    // Asks for the tree while one is still waiting to go out share its answer.
    void tree(std::function<void(std::optional<QJsonObject>)> answered);
    // Runs one command; whether sway answered that it succeeded.
    void run(const QByteArray& command, std::function<void(bool)> answered = {});

    // Whether the socket has been taken for dead.
    bool gaveUp() const { return m_failures >= kFailuresInARow; }

private:
    using Answered = std::function<void(std::optional<QByteArray>)>;
    struct Request {
        std::uint32_t type;
        QByteArray payload;
        std::vector<Answered> answered;
    };

    void ask(std::uint32_t type, const QByteArray& payload, Answered answered);
    // Sends the next request where none is under way.
    void sendNext();
    void writeSome();
    void readSome();
    // Ends the request under way with `answer` (nothing: a failure, and the connection with it).
    void finish(std::optional<QByteArray> answer);
    bool connectIfNeeded();
    void disconnect();

    QString m_socketPath;
    int m_socket = -1;
    QObject m_notifiers; // the parent of the notifiers, which end with it at the latest
    QSocketNotifier* m_readable = nullptr;
    QSocketNotifier* m_writable = nullptr;
    std::deque<Request> m_queue; // the front one is under way once m_reader is set
    std::optional<SwayAnswerReader> m_reader;
    QByteArray m_unsent;
    QTimer m_deadline;
    QTimer m_next; // runs sendNext from the event loop
    int m_failures = 0;
};

} // namespace form
