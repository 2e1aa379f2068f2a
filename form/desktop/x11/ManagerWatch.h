#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <xcb/xcb.h>

namespace form::x11 {

// Hears when a window manager announces itself on the root window (Qt listens to the root's
// property changes already), so that a press never has to ask the server who manages it.
// Installed on Qt's application object for as long as it lives.
class ManagerWatch final : public QAbstractNativeEventFilter {
public:
    explicit ManagerWatch(std::function<void()> managerChanged);
    ~ManagerWatch() override;
    ManagerWatch(const ManagerWatch&) = delete;
    ManagerWatch& operator=(const ManagerWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::function<void()> m_managerChanged;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_checkAtom = XCB_ATOM_NONE;
};

} // namespace form::x11
