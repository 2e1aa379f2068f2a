#pragma once
// A stand-in for sway's command socket: listens in a fresh folder and serves each connection,
// one after another on a thread of its own, with `serve`, which reads the requests and writes
// what it likes. Tests of the client run the event loop meanwhile (answerOf).
#include "form/desktop/sway/SwayProtocol.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace fake_sway {

class FakeSway {
public:
    explicit FakeSway(std::function<void(int)> serve) {
        m_path = m_folder.filePath(QStringLiteral("sway-ipc.sock"));
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_path.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_listener, 4), 0);
        m_thread = std::thread([this, serve = std::move(serve)] {
            for (;;) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                if (client < 0) {
                    return; // the listener was shut down
                }
                ++m_connections;
                serve(client);
                ::close(client);
            }
        });
    }
    ~FakeSway() {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    FakeSway(const FakeSway&) = delete;
    FakeSway& operator=(const FakeSway&) = delete;
    const QString& path() const { return m_path; }
    int connections() const { return m_connections; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    int m_listener = -1;
    std::atomic<int> m_connections = 0;
    std::thread m_thread;
};

// Reads one request: its type and payload; a type of ~0 where the client went away.
inline std::pair<std::uint32_t, QByteArray> readRequest(int client) {
    char header[14];
    if (::recv(client, header, sizeof(header), MSG_WAITALL) != sizeof(header)) {
        return {~0u, {}};
    }
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    std::memcpy(&length, header + 6, 4);
    std::memcpy(&type, header + 10, 4);
    QByteArray payload(static_cast<qsizetype>(length), '\0');
    if (length > 0 && ::recv(client, payload.data(), length, MSG_WAITALL) != length) {
        return {~0u, {}};
    }
    return {type, payload};
}

// Sends `bytes` as they are; whether the client took them all.
inline bool sendBytes(int client, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = ::send(client, bytes.constData() + done,
                                    static_cast<std::size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        done += sent;
    }
    return true;
}

inline void answer(int client, std::uint32_t type, const QByteArray& payload) {
    sendBytes(client, form::swayFrame(type, payload));
}

// Until the client closes the connection.
inline void waitForTheClientToGo(int client) {
    char byte;
    while (::recv(client, &byte, 1, 0) > 0) {
    }
}

// What a request of the client answered, with the event loop running until it did, and how
// often a timer of `tickMs` fired meanwhile. Fails after ten seconds without an answer.
template <typename T> struct Answer {
    std::optional<T> value;
    int ticks = 0;
    qint64 elapsedMs = 0;
};

template <typename T>
Answer<T> answerOf(const std::function<void(std::function<void(T)>)>& ask, int tickMs = 20) {
    Answer<T> result;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] { ++result.ticks; });
    tick.start(tickMs);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    ask([&](T value) {
        result.value = std::move(value);
        answered = true;
        loop.quit();
    });
    EXPECT_FALSE(answered) << "answered from within the call, not from the event loop";
    if (!answered) {
        loop.exec();
    }
    result.elapsedMs = clock.elapsed();
    EXPECT_TRUE(answered) << "no answer within ten seconds";
    return result;
}

} // namespace fake_sway
