#pragma once

#include "form/desktop/x11/RawTravel.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

namespace form {

// Under XWayland: the motions of a drag that the compositor never sent, taken from the raw
// steps XWayland reports, delivered to the window as the motions they were, and the release
// that ends the drag put where they brought the pointer (see RawTravel).
class UnsentMotions final : public QAbstractNativeEventFilter {
public:
    // Listens on Qt's X connection where it is XWayland's with a relative device; nothing
    // elsewhere: a plain X server sends every motion.
    static std::unique_ptr<UnsentMotions> listen();
    ~UnsentMotions() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    UnsentMotions(std::uint8_t inputOpcode, std::uint16_t relativeDevice);
    void settle();

    std::uint8_t m_inputOpcode;
    std::uint16_t m_relativeDevice;
    std::uint32_t m_window = 0; // the window the last motion went to
    RawTravel m_travel;
    QTimer m_settling;
};

} // namespace form
