#include "ShellOpen.h"

#include "form/process/Opener.h"

#include <array>
#include <cstring>

namespace {

constexpr std::size_t kBufferSize = 80; // 79 characters and the terminating zero

// A text copied into a fixed buffer, cut to the buffer's size at a character boundary.
class BoundedText {
public:
    explicit BoundedText(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        std::size_t length =
            std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), kBufferSize - 1);
        // Never end inside a multi-byte character.
        while (length > 0 && length < static_cast<std::size_t>(bytes.size()) &&
               (static_cast<unsigned char>(bytes[static_cast<qsizetype>(length)]) & 0xC0) == 0x80) {
            --length;
        }
        std::memcpy(m_buffer.data(), bytes.constData(), length);
        m_buffer[length] = '\0';
    }
    QString text() const { return QString::fromUtf8(m_buffer.data()); }

private:
    std::array<char, kBufferSize> m_buffer{};
};

} // namespace

int ShellOpen(const QString& FileName, const QString& Parameters, const QString& Directory,
              int ShowCommand) {
    const BoundedText file(FileName);
    const BoundedText parameters(Parameters);
    const BoundedText directory(Directory);
    (void)parameters;
    (void)directory;
    (void)ShowCommand;
    return form::openAddress(file.text()) ? 33 : 0;
}
