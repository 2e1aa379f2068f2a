#include "X11Desktop.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstring>

#if defined(ZUMEKO_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <xcb/xcb.h>
#endif

namespace form::x11 {

#if defined(ZUMEKO_HAVE_X11)
namespace {

Display* display() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// Constants of the window-manager hints for moving and sizing.
constexpr long kMoveResizeMove = 8;
constexpr long kMoveResizeCancel = 11;
constexpr long kSourceApplication = 1;
constexpr long kSourcePager = 2;
constexpr long kGravityOfTheWindow = 0; // as its size hints say
constexpr long kMoveResizeWindowXYWH = (1L << 8) | (1L << 9) | (1L << 10) | (1L << 11);

void sendToRoot(Display* dpy, Window window, const char* message, const long (&data)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, message, False);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) {
        event.xclient.data.l[i] = data[i];
    }
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(dpy);
}

xcb_connection_t* connection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// An atom stays the same for as long as the server runs, and the program has one server: each
// is asked for once, not at every press or step of a resize.
xcb_atom_t atom(xcb_connection_t* xcb, const char* name) {
    static std::map<std::string, xcb_atom_t> known;
    if (const auto found = known.find(name); found != known.end()) {
        return found->second;
    }
    const auto cookie = xcb_intern_atom(xcb, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(xcb, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    if (value != XCB_ATOM_NONE) {
        known.emplace(name, value);
    }
    return value;
}

// The window property `name` of type `type`, as bytes; empty when it is not there. Read
// through Qt's own connection to the server.
QByteArray property(Window window, const char* name, const char* type) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return {};
    }
    const xcb_atom_t typeAtom =
        std::strcmp(type, "WINDOW") == 0 ? xcb_atom_t{XCB_ATOM_WINDOW} : atom(xcb, type);
    const auto cookie = xcb_get_property(xcb, 0, static_cast<xcb_window_t>(window), atom(xcb, name),
                                         typeAtom, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb, cookie, nullptr);
    QByteArray bytes;
    if (reply && reply->type == typeAtom) {
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return bytes;
}

// The first 32-bit item of a property, if it has one.
std::optional<std::uint32_t> firstItem(const QByteArray& bytes) {
    std::uint32_t value = 0;
    if (bytes.size() < static_cast<qsizetype>(sizeof value)) {
        return std::nullopt;
    }
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

} // namespace

QString windowManagerName() {
    Display* dpy = display();
    if (!dpy) {
        return {};
    }
    const auto manager =
        firstItem(property(DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK", "WINDOW"));
    if (!manager) {
        return {};
    }
    // A manager that died leaves the property naming a window that is gone; reading it then
    // gives nothing, and the name comes back empty.
    return QString::fromUtf8(property(*manager, "_NET_WM_NAME", "UTF8_STRING"));
}

bool startManagerMove(QWidget& window, QPoint press) {
    Display* dpy = display();
    if (!dpy) {
        return false;
    }
    // The press gave the program the pointer; the manager can only take it once it is free.
    XUngrabPointer(dpy, CurrentTime);
    sendToRoot(dpy, static_cast<Window>(window.winId()), "_NET_WM_MOVERESIZE",
               {press.x(), press.y(), kMoveResizeMove, Button1, kSourceApplication});
    return true;
}

void cancelManagerMove(QWidget& window) {
    if (Display* dpy = display()) {
        sendToRoot(dpy, static_cast<Window>(window.winId()), "_NET_WM_MOVERESIZE",
                   {0, 0, kMoveResizeCancel, Button1, kSourceApplication});
    }
}

void requestPosition(QWidget& window, QPoint position) {
    if (Display* dpy = display()) {
        XMoveWindow(dpy, static_cast<Window>(window.winId()), position.x(), position.y());
        XFlush(dpy);
    }
}

void requestGeometry(QWidget& window, QRect geometry) {
    if (Display* dpy = display()) {
        XMoveResizeWindow(dpy, static_cast<Window>(window.winId()), geometry.x(), geometry.y(),
                          static_cast<unsigned>(geometry.width()),
                          static_cast<unsigned>(geometry.height()));
        XFlush(dpy);
    }
}

void requestGeometryAsPager(QWidget& window, QRect geometry) {
    if (Display* dpy = display()) {
        sendToRoot(dpy, static_cast<Window>(window.winId()), "_NET_MOVERESIZE_WINDOW",
                   {kGravityOfTheWindow | kMoveResizeWindowXYWH | (kSourcePager << 12),
                    geometry.x(), geometry.y(), geometry.width(), geometry.height()});
    }
}

bool isMinimised(const QWidget& window) {
    if (!display() || !window.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    const auto id = static_cast<Window>(window.winId());
    const auto state = firstItem(property(id, "WM_STATE", "WM_STATE"));
    if (state == static_cast<std::uint32_t>(IconicState)) {
        return true;
    }
    // Some managers unmap a window they minimise a moment before they say so in WM_STATE; a
    // window Qt shows that is not mapped is minimised all the same.
    XWindowAttributes attributes{};
    return window.isVisible() && XGetWindowAttributes(display(), id, &attributes) &&
           attributes.map_state == IsUnmapped;
}

void restoreMinimised(QWidget& window) {
    if (Display* dpy = display()) {
        XMapWindow(dpy, static_cast<Window>(window.winId()));
        XFlush(dpy);
    }
}

std::optional<QRect> geometryOnScreen(const QWidget& window) {
    Display* dpy = display();
    if (!dpy || !window.testAttribute(Qt::WA_WState_Created)) {
        return std::nullopt;
    }
    const auto id = static_cast<Window>(window.winId());
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, id, &attributes)) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(dpy, id, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

#else

QString windowManagerName() {
    return {};
}
bool startManagerMove(QWidget&, QPoint) {
    return false;
}
void cancelManagerMove(QWidget&) {}
void requestPosition(QWidget&, QPoint) {}
void requestGeometry(QWidget&, QRect) {}
bool isMinimised(const QWidget&) {
    return false;
}
void restoreMinimised(QWidget&) {}
void requestGeometryAsPager(QWidget&, QRect) {}
std::optional<QRect> geometryOnScreen(const QWidget&) {
    return std::nullopt;
}

#endif

} // namespace form::x11
