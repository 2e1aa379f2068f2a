#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <set>
#include <xcb/xcb.h>

namespace form::x11 {

// Hears when a window manager announces itself on the root window (Qt listens to the root's
// property changes already), so that a press never has to ask the server who manages it. It
// also keeps the frameless windows that the manager leaves unmanaged above the others: no
// manager stacks a window it does not manage, and bspwm puts each window it takes in on top
// of every other. Whenever another window is shown, or stacked right above one of them, they
// are raised again. Installed on Qt's application object for as long as it lives.
class ManagerWatch final : public QAbstractNativeEventFilter {
public:
    explicit ManagerWatch(std::function<void()> managerChanged);
    ~ManagerWatch() override;
    ManagerWatch(const ManagerWatch&) = delete;
    ManagerWatch& operator=(const ManagerWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    // Keeps `window`, which the manager leaves unmanaged, above the other windows from now on.
    void keepAbove(xcb_window_t window);

private:
    void raiseKeptAbove() const;

    std::function<void()> m_managerChanged;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_checkAtom = XCB_ATOM_NONE;
    std::set<xcb_window_t> m_keptAbove;
};

} // namespace form::x11
