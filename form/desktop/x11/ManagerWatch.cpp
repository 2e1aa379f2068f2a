#include "form/desktop/x11/ManagerWatch.h"

#include "form/desktop/x11/X11Protocol.h"

#include <QCoreApplication>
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
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == m_root && change->atom == m_checkAtom) {
            m_managerChanged();
        }
    }
    return false;
}

} // namespace form::x11
