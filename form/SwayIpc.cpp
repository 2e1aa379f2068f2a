/*
 * Talks to sway over a Unix stream socket, one request and one answer at a time. Both tree() and
 * run() go through ask(), which connects if needed, sends a framed request, then reads a header of
 * fixed size and as many payload bytes as it announces. The socket stays open between calls, but a
 * failed exchange closes it, since leftover bytes would be taken for the next answer's header.
 * Calls block their thread and share the one stream, so two must not overlap.
 */
#include "SwayIpc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace form {
namespace {

// Single characters leave out the closing zero of a string literal, so sizeof is 6 and the header
// takes 6 + 4 + 4 = 14 bytes.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetTree = 4;
constexpr int kAnswerTimeoutMs = 500;
// A tree of a few hundred windows is well under this; anything larger is not sway talking.
constexpr std::uint32_t kLongestAnswer = 64u << 20;

// Sends or receives exactly `size` bytes, each wait for the socket bounded by the timeout.
bool transfer(int socket, char* data, std::size_t size, bool sending) {
    std::size_t done = 0;
    while (done < size) {
        pollfd ready{socket, static_cast<short>(sending ? POLLOUT : POLLIN), 0};
        // The timeout starts anew at each wait, so it limits how long the socket may stay silent,
        // not the transfer as a whole.
        const int polled = ::poll(&ready, 1, kAnswerTimeoutMs);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false;
        }
        // MSG_NOSIGNAL makes a send to a closed connection return an error instead of raising
        // SIGPIPE, which would end the program by default. A stream may also move fewer bytes than
        // asked, hence the loop.
        const ssize_t moved = sending ? ::send(socket, data + done, size - done, MSG_NOSIGNAL)
                                      : ::recv(socket, data + done, size - done, 0);
        if (moved < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // A recv() of 0 means the other end has closed, so the missing bytes will not come.
        if (moved <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(moved);
    }
    return true;
}

} // namespace

SwayIpc::SwayIpc(QString socketPath) : m_socketPath(std::move(socketPath)) {}

SwayIpc::~SwayIpc() {
    disconnect();
}

QByteArray SwayIpc::frame(std::uint32_t type, const QByteArray& payload) {
    QByteArray bytes(kMagic, sizeof(kMagic));
    // The length counts the payload without the header: a tree request has no payload and is 14
    // bytes long, with length 0 and type 4.
    const auto length = static_cast<std::uint32_t>(payload.size());
    // The protocol's integers are in the machine's own byte order.
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&type), sizeof(type));
    bytes.append(payload);
    return bytes;
}

std::optional<QJsonObject> SwayIpc::tree() {
    const std::optional<QByteArray> answer = ask(kGetTree, {});
    if (!answer) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(*answer);
    if (!document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

bool SwayIpc::run(const QByteArray& command) {
    const std::optional<QByteArray> answer = ask(kRunCommand, command);
    if (!answer) {
        return false;
    }
    // One result per command: [{"success": true}].
    const QJsonArray results = QJsonDocument::fromJson(*answer).array();
    // An answer that is not a JSON array also ends up empty here; without this test the loop would
    // find no failed result and report success.
    if (results.isEmpty()) {
        return false;
    }
    for (const QJsonValue& result : results) {
        // A missing "success", or one that is not a boolean, reads as false.
        if (!result.toObject().value(QLatin1String("success")).toBool()) {
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> SwayIpc::ask(std::uint32_t type, const QByteArray& payload) {
    if (!connectIfNeeded()) {
        return std::nullopt;
    }
    QByteArray request = frame(type, payload);
    char header[kHeaderSize];
    // The order matters: the answer is awaited only once the whole request is out, and the magic
    // is compared only once the header is complete.
    if (!transfer(m_socket, request.data(), static_cast<std::size_t>(request.size()), true) ||
        !transfer(m_socket, header, kHeaderSize, false) ||
        std::memcmp(header, kMagic, sizeof(kMagic)) != 0) {
        disconnect();
        return std::nullopt;
    }
    std::uint32_t length = 0;
    std::uint32_t answerType = 0;
    // Copied rather than read through a cast pointer, as the integers start at offset 6 of a char
    // buffer that need not be aligned for them.
    std::memcpy(&length, header + sizeof(kMagic), sizeof(length));
    std::memcpy(&answerType, header + sizeof(kMagic) + sizeof(length), sizeof(answerType));
    // Tested before the buffer is allocated, so a nonsense length never becomes an allocation of
    // up to 4 GiB.
    if (length > kLongestAnswer) {
        disconnect();
        return std::nullopt;
    }
    QByteArray answer(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (!transfer(m_socket, answer.data(), length, false) || answerType != type) {
        // Sway sends events only to clients that subscribed, which this one never does: an
        // answer of another type means the stream is out of step.
        disconnect();
        return std::nullopt;
    }
    return answer;
}

bool SwayIpc::connectIfNeeded() {
    if (m_socket >= 0) {
        return true;
    }
    const QByteArray path = m_socketPath.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path completely is refused too, because the zeroed address must keep
    // at least one byte as the closing zero.
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        return false;
    }
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // This also sets m_socket back to -1; otherwise the next call would take the unconnected
        // socket for a working one.
        disconnect();
        return false;
    }
    return true;
}

void SwayIpc::disconnect() {
    if (m_socket >= 0) {
        ::close(m_socket);
        // The descriptor number may be reused after closing, so a second disconnect(), such as the
        // destructor's, must not close it again.
        m_socket = -1;
    }
}

} // namespace form
