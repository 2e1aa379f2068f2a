/*
 * Watches X events before Qt handles them. A change of the root's check property runs the callback
 * given at construction. The first window given to keepAbove() also makes the root report what
 * happens to its children; from then on a map or restacking of another window can lead to
 * raiseKeptAbove(), and a destroyed window leaves m_keptAbove.
 */
#include "form/desktop/x11/ManagerWatch.h"

#include "form/desktop/x11/X11Protocol.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace form::x11 {

ManagerWatch::ManagerWatch(std::function<void()> managerChanged)
    : m_managerChanged(std::move(managerChanged)) {
    if (xcb_connection_t* xcb = connection()) {
        m_root = rootWindow(xcb);
        m_checkAtom = atom(xcb, "_NET_SUPPORTING_WM_CHECK");
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installNativeEventFilter(this);
    }
}

ManagerWatch::~ManagerWatch() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool ManagerWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == m_root && change->atom == m_checkAtom) {
            m_managerChanged();
        }
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* shown = static_cast<const xcb_map_notify_event_t*>(message);
        // Override-redirect windows, such as menus, may stay on top.
        if (shown->event == m_root && !shown->override_redirect &&
            m_keptAbove.count(shown->window) == 0) {
            raiseKeptAbove();
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* change = static_cast<const xcb_configure_notify_event_t*>(message);
        // Raising is itself a restacking: with A and B kept, raising A over B reports A with B
        // just beneath it. Passing over kept windows stops that report from raising them again
        // without end.
        if (change->event == m_root && m_keptAbove.count(change->window) == 0 &&
            m_keptAbove.count(change->above_sibling) != 0) {
            raiseKeptAbove();
        }
        break;
    }
    case XCB_DESTROY_NOTIFY:
        // The server may give the id to a later window, which must not pass for a kept one.
        m_keptAbove.erase(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
        break;
    default:
        break;
    }
    return false;
}

void ManagerWatch::keepAbove(xcb_window_t window) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return;
    }
    if (m_keptAbove.empty()) {
        // The changes of the root's children, added to what Qt already hears on the root.
        const auto cookie = xcb_get_window_attributes(xcb, m_root);
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(xcb, cookie, nullptr);
        // Setting a mask replaces this client's earlier one, so the bits already selected are
        // carried over; the property changes depend on them.
        const std::uint32_t mask[] = {(reply ? reply->your_event_mask : 0u) |
                                      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        std::free(reply);
        xcb_change_window_attributes(xcb, m_root, XCB_CW_EVENT_MASK, mask);
        xcb_flush(xcb);
    }
    m_keptAbove.insert(window);
}

void ManagerWatch::raiseKeptAbove() const {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return;
    }
    const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    for (const xcb_window_t window : m_keptAbove) {
        // With no sibling named, each goes on top of the whole stack, so the highest id ends
        // uppermost.
        xcb_configure_window(xcb, window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    }
    xcb_flush(xcb);
}

} // namespace form::x11
