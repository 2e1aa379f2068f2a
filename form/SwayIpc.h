#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace form {

// A client of sway's command socket (the i3 protocol: "i3-ipc", the payload's length and the
// message type, then the payload, JSON in the answers). Each call is one request and its
// answer; the connection is made on first use and made again after a failure. An answer
// that does not come within half a second counts as a failure, so a stuck compositor cannot
// freeze the program.
class SwayIpc {
public:
    explicit SwayIpc(QString socketPath);
    ~SwayIpc();
    SwayIpc(const SwayIpc&) = delete;
    SwayIpc& operator=(const SwayIpc&) = delete;

    // The whole tree of outputs, workspaces and windows; empty when sway did not answer.
    std::optional<QJsonObject> tree();
    // Runs one command; whether sway answered that it succeeded.
    bool run(const QByteArray& command);

    // The bytes of one request as the protocol frames it (for the tests).
    static QByteArray frame(std::uint32_t type, const QByteArray& payload);

private:
    std::optional<QByteArray> ask(std::uint32_t type, const QByteArray& payload);
    bool connectIfNeeded();
    void disconnect();

    QString m_socketPath;
    int m_socket = -1;
};

} // namespace form
