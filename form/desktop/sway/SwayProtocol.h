#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <cstdint>
#include <optional>

namespace form {

// The i3 protocol that sway's command socket speaks: each message is "i3-ipc", the payload's
// length and the message type (both 32 bits in the machine's byte order), then the payload,
// JSON in the answers. Nothing here touches a socket, so the tests and the fuzzer can feed it
// any bytes at all.

// The longest answer taken. A real tree is about 1.7 kB a window (40 kB with twenty windows
// on sway 1.7), so this leaves room for a couple of thousand windows; a longer answer is not
// sway talking.
constexpr std::uint32_t kLongestSwayAnswer = 4u << 20;
// How deep brackets may nest in an answer. Each level of containers takes two (its object and
// its list of children); a real tree with splits inside splits is under twenty deep.
constexpr int kDeepestSwayNesting = 64;
// How many objects and arrays an answer may hold: a real window takes about eight.
constexpr int kMostSwayValues = 50'000;

// The bytes of one message.
QByteArray swayFrame(std::uint32_t type, const QByteArray& payload);

// Collects one answer from the bytes as they come in, whatever pieces they come in.
class SwayAnswerReader {
public:
    enum class State { Incomplete, Complete, Broken };

    // Expects the answer to a request of `type`: sway sends events only to clients that
    // subscribed, which this one never does, so an answer of another type means the stream
    // is out of step.
    explicit SwayAnswerReader(std::uint32_t type) : m_type(type) {}

    // Takes the next bytes; what came after a complete answer, or after the stream broke, is
    // ignored.
    State feed(const char* data, std::size_t size);
    State state() const { return m_state; }
    // The payload, once complete.
    const QByteArray& payload() const { return m_payload; }

private:
    std::uint32_t m_type;
    State m_state = State::Incomplete;
    QByteArray m_header;
    std::optional<std::uint32_t> m_length;
    QByteArray m_payload;
};

// The payload as JSON, where it is within the limits above; these are checked on the text,
// before the JSON parser builds anything, so a hostile answer costs no more than its bytes.
std::optional<QJsonDocument> swayJson(const QByteArray& payload);

} // namespace form
