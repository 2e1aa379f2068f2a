/*
 * Frames requests for sway's socket, puts its answers together from pieces of any size and parses
 * them as JSON within limits. SwayAnswerReader gathers the header first, checks it, then gathers
 * as many payload bytes as the header names; once Complete or Broken it takes no more. swayJson()
 * checks the nesting before it parses.
 */
#include "form/desktop/sway/SwayProtocol.h"

#include <algorithm>
#include <cstring>

namespace form {
namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// 6 + 2 * 4 = 14 bytes.
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 2 * sizeof(std::uint32_t);

// Whether the brackets of `text` outside its strings nest and count within the limits. Only
// the structure is checked here; the parser judges the rest.
bool withinLimits(const QByteArray& text) {
    int depth = 0;
    int values = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string and a bracket after it is not counted.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Only opening brackets count as values: [[1],[2]] reaches depth 2 with 3 values.
            if (++depth > kDeepestSwayNesting || ++values > kMostSwayValues) {
                return false;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

} // namespace

QByteArray swayFrame(std::uint32_t type, const QByteArray& payload) {
    QByteArray bytes(kMagic, sizeof(kMagic));
    const auto length = static_cast<std::uint32_t>(payload.size());
    // Both numbers go out in the machine's own byte order, the length counting the payload alone:
    // a request without payload is 14 bytes long and gives 0.
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&type), sizeof(type));
    bytes.append(payload);
    return bytes;
}

SwayAnswerReader::State SwayAnswerReader::feed(const char* data, std::size_t size) {
    while (m_state == State::Incomplete && size > 0) {
        if (!m_length) {
            // Takes no more than the header still lacks: with 10 bytes gathered, the next piece
            // gives up to 4 and the rest of it goes to the payload.
            const std::size_t taken =
                std::min(size, kHeaderSize - static_cast<std::size_t>(m_header.size()));
            m_header.append(data, static_cast<qsizetype>(taken));
            data += taken;
            size -= taken;
            if (static_cast<std::size_t>(m_header.size()) < kHeaderSize) {
                return m_state;
            }
            std::uint32_t length = 0;
            std::uint32_t type = 0;
            std::memcpy(&length, m_header.constData() + sizeof(kMagic), sizeof(length));
            std::memcpy(&type, m_header.constData() + sizeof(kMagic) + sizeof(length),
                        sizeof(type));
            // The length is checked before memory is reserved for it, so a wrong header cannot ask
            // for more than kLongestSwayAnswer.
            if (std::memcmp(m_header.constData(), kMagic, sizeof(kMagic)) != 0 || type != m_type ||
                length > kLongestSwayAnswer) {
                m_state = State::Broken;
                return m_state;
            }
            m_length = length;
            m_payload.reserve(static_cast<qsizetype>(length));
        }
        const std::size_t missing = *m_length - static_cast<std::size_t>(m_payload.size());
        const std::size_t taken = std::min(size, missing);
        m_payload.append(data, static_cast<qsizetype>(taken));
        data += taken;
        size -= taken;
        if (taken == missing) {
            m_state = State::Complete;
        }
    }
    // With a length of 0 and no bytes after the header, the loop ends before it can set Complete.
    if (m_state == State::Incomplete && m_length &&
        static_cast<std::size_t>(m_payload.size()) == *m_length) {
        m_state = State::Complete; // an empty payload
    }
    return m_state;
}

std::optional<QJsonDocument> swayJson(const QByteArray& payload) {
    if (!withinLimits(payload)) {
        return std::nullopt;
    }
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return document;
}

} // namespace form
