/*
 * Talks to the X server and its window manager directly, over Qt's own connection. Queries send a
 * request, wait for the reply and free it, falling back to an empty value or Qt's own when there
 * is none. Requests go two ways: straight to the server on the window itself, or as a client
 * message to the root window, where the manager listens. Both flush at once and wait for no
 * answer, so a refusal is not reported here. Without an X connection requests do nothing.
 */
#include "form/desktop/x11/X11Protocol.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace form::x11 {
namespace {

// Constants of the window-manager hints for moving and sizing (EWMH).
constexpr std::uint32_t kMoveResizeMove = 8;
constexpr std::uint32_t kMoveResizeCancel = 11;
constexpr std::uint32_t kSourceApplication = 1;
constexpr std::uint32_t kSourcePager = 2;
constexpr std::uint32_t kGravityOfTheWindow = 0; // as its size hints say
// Bits 8 to 11 mark x, y, width and height as present in the message; the sender's kind sits above
// them, from bit 12.
constexpr std::uint32_t kMoveResizeWindowXYWH = (1U << 8) | (1U << 9) | (1U << 10) | (1U << 11);
constexpr std::uint32_t kLeftButton = 1;
// WM_STATE's state of a minimised window (ICCCM).
constexpr std::uint32_t kIconicState = 3;

// A coordinate as the protocol carries it in a 32-bit field: two's complement.
std::uint32_t field(int value) {
    // For example -5 goes out as 0xFFFFFFFB, which the receiver reads back as -5, so places left
    // of or above the screen survive.
    return static_cast<std::uint32_t>(value);
}

// The event names the window concerned but is sent to the root. The substructure masks deliver it
// to the client that selected them there, which is how a window manager hears such requests.
void sendToRoot(xcb_window_t window, const char* message, const std::uint32_t (&data)[5]) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(xcb, message);
    std::copy(std::begin(data), std::end(data), event.data.data32);
    xcb_send_event(xcb, 0, rootWindow(xcb),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(xcb);
}

// The values must stand in the order of the mask's bits, lowest first: x, y, width, height.
void configure(const QWidget& window, std::uint16_t mask, const std::uint32_t* values) {
    if (xcb_connection_t* xcb = connection()) {
        xcb_configure_window(xcb, idOf(window), mask, values);
        xcb_flush(xcb);
    }
}

} // namespace

// Null before the application exists or when Qt runs on another platform than X11. The connection
// belongs to Qt: callers must not close it.
xcb_connection_t* connection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Takes the first screen's root; the connection must not be null.
xcb_window_t rootWindow(xcb_connection_t* xcb) {
    return xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
}

// Asks the server once for a name and then answers from the map, which has no lock, so calls must
// stay on one thread. A failed lookup is not kept, and the next call asks again.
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

// winId() creates the native window if there is none yet, so queries that must not do that test
// WA_WState_Created first.
xcb_window_t idOf(const QWidget& window) {
    return static_cast<xcb_window_t>(window.winId());
}

QByteArray property(xcb_window_t window, const char* name, const char* type) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return {};
    }
    const xcb_atom_t typeAtom =
        std::strcmp(type, "WINDOW") == 0 ? xcb_atom_t{XCB_ATOM_WINDOW} : atom(xcb, type);
    // The length counts 32-bit units: at most 1024 bytes are read, and a longer value is cut
    // there.
    const auto cookie = xcb_get_property(xcb, 0, window, atom(xcb, name), typeAtom, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb, cookie, nullptr);
    QByteArray bytes;
    // A missing property or one of another type gives empty bytes, the same as a failed request.
    if (reply && reply->type == typeAtom) {
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return bytes;
}

std::optional<std::uint32_t> firstItem(const QByteArray& bytes) {
    std::uint32_t value = 0;
    if (bytes.size() < static_cast<qsizetype>(sizeof value)) {
        return std::nullopt;
    }
    // Copied rather than cast, since the bytes need not be aligned for a 32-bit read.
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

QString managerName() {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return {};
    }
    const auto manager = firstItem(property(rootWindow(xcb), "_NET_SUPPORTING_WM_CHECK", "WINDOW"));
    if (!manager) {
        return {};
    }
    // A manager that died leaves the property naming a window that is gone; reading it then
    // gives nothing, and the name comes back empty.
    return QString::fromUtf8(property(*manager, "_NET_WM_NAME", "UTF8_STRING"));
}

// Newer XWayland servers say so with an extension of that name, and every one names its
// outputs XWAYLAND0, XWAYLAND1...
bool serverIsXWayland() {
    if (xcb_connection_t* xcb = connection()) {
        static constexpr char kExtension[] = "XWAYLAND";
        // The length leaves out the terminating zero: 8, not 9.
        const auto cookie = xcb_query_extension(xcb, sizeof kExtension - 1, kExtension);
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(xcb, cookie, nullptr);
        const bool present = reply && reply->present;
        std::free(reply);
        if (present) {
            return true;
        }
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen->name().startsWith(QLatin1String("XWAYLAND"));
    });
}

// Gives the window's own area without the manager's frame, in root coordinates.
QRect geometryOf(const QWidget& window) {
    xcb_connection_t* xcb = connection();
    if (!xcb || !window.testAttribute(Qt::WA_WState_Created)) {
        return window.geometry();
    }
    // Both questions go out before either answer is read: one round trip.
    const xcb_window_t id = idOf(window);
    const auto sizeCookie = xcb_get_geometry(xcb, id);
    // The geometry reply's x and y are relative to the parent, which may be the manager's frame;
    // translating the window's corner 0,0 gives its place on the root.
    const auto placeCookie = xcb_translate_coordinates(xcb, id, rootWindow(xcb), 0, 0);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(xcb, sizeCookie, nullptr);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(xcb, placeCookie, nullptr);
    QRect geometry = window.geometry();
    // Both answers or neither: a server's size is not mixed with Qt's place.
    if (size && place) {
        geometry = QRect(place->dst_x, place->dst_y, size->width, size->height);
    }
    std::free(size);
    std::free(place);
    return geometry;
}

bool isMinimised(const QWidget& window) {
    xcb_connection_t* xcb = connection();
    if (!xcb || !window.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    const xcb_window_t id = idOf(window);
    // An absent WM_STATE gives an empty optional, which equals no state, and the check goes on
    // below.
    if (firstItem(property(id, "WM_STATE", "WM_STATE")) == kIconicState) {
        return true;
    }
    // Some managers unmap a window they minimise a moment before they say so in WM_STATE; a
    // window Qt shows that is not mapped is minimised all the same.
    if (!window.isVisible()) {
        // A window the program itself has hidden is unmapped too, but not minimised.
        return false;
    }
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, id), nullptr);
    const bool unmapped = attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    return unmapped;
}

void requestGeometry(const QWidget& window, QRect geometry) {
    const std::uint32_t values[] = {field(geometry.x()), field(geometry.y()),
                                    field(geometry.width()), field(geometry.height())};
    configure(window,
              XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                  XCB_CONFIG_WINDOW_HEIGHT,
              values);
}

void requestPlace(const QWidget& window, QPoint position) {
    const std::uint32_t values[] = {field(position.x()), field(position.y())};
    configure(window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
}

void requestGeometryAsPager(const QWidget& window, QRect geometry) {
    // The first field comes to 0x2F00: gravity 0, the four presence bits 0xF00, and the pager's 2
    // shifted to 0x2000.
    sendToRoot(idOf(window), "_NET_MOVERESIZE_WINDOW",
               {kGravityOfTheWindow | kMoveResizeWindowXYWH | (kSourcePager << 12),
                field(geometry.x()), field(geometry.y()), field(geometry.width()),
                field(geometry.height())});
}

// Mapping a minimised window is how a client asks the manager to restore it.
void map(const QWidget& window) {
    if (xcb_connection_t* xcb = connection()) {
        xcb_map_window(xcb, idOf(window));
        xcb_flush(xcb);
    }
}

// The anchor is the pointer's place in root coordinates. The ungrab needs no flush of its own: it
// precedes the message on the same connection, and sendToRoot flushes both in that order.
void startManagerMove(const QWidget& window, QPoint anchor) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return;
    }
    // The press gave the program the pointer; the manager can only take it once it is free.
    xcb_ungrab_pointer(xcb, XCB_CURRENT_TIME);
    sendToRoot(
        idOf(window), "_NET_WM_MOVERESIZE",
        {field(anchor.x()), field(anchor.y()), kMoveResizeMove, kLeftButton, kSourceApplication});
}

void cancelManagerMove(const QWidget& window) {
    sendToRoot(idOf(window), "_NET_WM_MOVERESIZE",
               {0, 0, kMoveResizeCancel, kLeftButton, kSourceApplication});
}

} // namespace form::x11
