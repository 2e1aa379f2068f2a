#include "X11Desktop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>

#if defined(FORM_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <xcb/xcb.h>
#endif

namespace form {

#if defined(FORM_HAVE_X11)
namespace {

Display* display() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t* connection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* xcb) {
    return xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
}

// Constants of the window-manager hints for moving and sizing.
constexpr long kMoveResizeMove = 8;
constexpr long kMoveResizeCancel = 11;
constexpr long kSourceApplication = 1;
constexpr long kSourcePager = 2;
constexpr long kGravityOfTheWindow = 0; // as its size hints say
constexpr long kMoveResizeWindowXYWH = (1L << 8) | (1L << 9) | (1L << 10) | (1L << 11);
constexpr long kLeftButton = 1;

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

// The window property `name` of type `type`, as bytes; empty when it is not there. Read
// through Qt's own connection to the server.
QByteArray property(xcb_window_t window, const char* name, const char* type) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return {};
    }
    const xcb_atom_t typeAtom =
        std::strcmp(type, "WINDOW") == 0 ? xcb_atom_t{XCB_ATOM_WINDOW} : atom(xcb, type);
    const auto cookie = xcb_get_property(xcb, 0, window, atom(xcb, name), typeAtom, 0, 256);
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

QString readManagerName() {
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

Window idOf(const QWidget& window) {
    return static_cast<Window>(window.winId());
}

void requestGeometry(QWidget& window, QRect geometry) {
    if (Display* dpy = display()) {
        XMoveResizeWindow(dpy, idOf(window), geometry.x(), geometry.y(),
                          static_cast<unsigned>(geometry.width()),
                          static_cast<unsigned>(geometry.height()));
        XFlush(dpy);
    }
}

void requestGeometryAsPager(QWidget& window, QRect geometry) {
    if (Display* dpy = display()) {
        sendToRoot(dpy, idOf(window), "_NET_MOVERESIZE_WINDOW",
                   {kGravityOfTheWindow | kMoveResizeWindowXYWH | (kSourcePager << 12),
                    geometry.x(), geometry.y(), geometry.width(), geometry.height()});
    }
}

// Whether the X server is XWayland, the X server of a Wayland session: newer ones say so with
// an extension of that name, and every one names its outputs XWAYLAND0, XWAYLAND1...
bool serverIsXWayland() {
    if (xcb_connection_t* xcb = connection()) {
        static constexpr char kExtension[] = "XWAYLAND";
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

} // namespace

// Hears when a window manager announces itself on the root window (Qt listens to the root's
// property changes already), so that a press never has to ask the server who manages it. It
// also keeps the frameless windows that the manager leaves unmanaged above the others: no
// manager stacks a window it does not manage, and bspwm puts each window it takes in on top
// of every other. Whenever another window is shown, or stacked right above one of them, they
// are raised again.
class X11Desktop::ManagerWatch final : public QAbstractNativeEventFilter {
public:
    explicit ManagerWatch(X11Desktop& desktop) : m_desktop(desktop) {
        if (xcb_connection_t* xcb = connection()) {
            m_root = rootWindow(xcb);
            m_checkAtom = atom(xcb, "_NET_SUPPORTING_WM_CHECK");
        }
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == m_root && change->atom == m_checkAtom) {
                m_desktop.forgetManager();
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* shown = static_cast<const xcb_map_notify_event_t*>(message);
            if (shown->event == m_root && !shown->override_redirect &&
                m_keptAbove.count(shown->window) == 0) {
                raiseKeptAbove();
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* change = static_cast<const xcb_configure_notify_event_t*>(message);
            if (change->event == m_root && m_keptAbove.count(change->window) == 0 &&
                m_keptAbove.count(change->above_sibling) != 0) {
                raiseKeptAbove();
            }
            break;
        }
        case XCB_DESTROY_NOTIFY:
            m_keptAbove.erase(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
            break;
        default:
            break;
        }
        return false;
    }
    // Keeps `window`, which the manager leaves unmanaged, above the other windows from now on.
    void keepAbove(xcb_window_t window) {
        xcb_connection_t* xcb = connection();
        if (!xcb) {
            return;
        }
        if (m_keptAbove.empty()) {
            // The changes of the root's children, added to what Qt already hears on the root.
            const auto cookie = xcb_get_window_attributes(xcb, m_root);
            xcb_get_window_attributes_reply_t* reply =
                xcb_get_window_attributes_reply(xcb, cookie, nullptr);
            const std::uint32_t mask[] = {(reply ? reply->your_event_mask : 0u) |
                                          XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
            std::free(reply);
            xcb_change_window_attributes(xcb, m_root, XCB_CW_EVENT_MASK, mask);
            xcb_flush(xcb);
        }
        m_keptAbove.insert(window);
    }

private:
    void raiseKeptAbove() const {
        xcb_connection_t* xcb = connection();
        if (!xcb) {
            return;
        }
        const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        for (const xcb_window_t window : m_keptAbove) {
            xcb_configure_window(xcb, window, XCB_CONFIG_WINDOW_STACK_MODE, above);
        }
        xcb_flush(xcb);
    }

    X11Desktop& m_desktop;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_checkAtom = XCB_ATOM_NONE;
    std::set<xcb_window_t> m_keptAbove;
};

X11Desktop::X11Desktop() : m_watch(std::make_unique<ManagerWatch>(*this)) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installNativeEventFilter(m_watch.get());
    }
}

X11Desktop::~X11Desktop() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(m_watch.get());
    }
}

const QString& X11Desktop::managerName() const {
    if (!m_managerName) {
        m_managerName = readManagerName();
    }
    return *m_managerName;
}

void X11Desktop::forgetManager() {
    m_managerName.reset();
    m_rules.reset();
}

const ManagerRules& X11Desktop::rules() const {
    if (!m_rules) {
        m_rules = managerName().isEmpty() ? ManagerRules{OffScreenPlaces::Honoured, false}
                                          // the server obeys
                                          : headStartFor(managerName());
    }
    return *m_rules;
}

OpacityRoute X11Desktop::opacityRoute() const {
    if (!m_opacityRoute) {
        m_opacityRoute = x11OpacityRoute(serverIsXWayland(), managerName());
    }
    return *m_opacityRoute;
}

QRect X11Desktop::geometryOf(const QWidget& window) const {
    xcb_connection_t* xcb = connection();
    if (!xcb || !window.testAttribute(Qt::WA_WState_Created)) {
        return window.geometry();
    }
    // Both questions go out before either answer is read: one round trip.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto sizeCookie = xcb_get_geometry(xcb, id);
    const auto placeCookie = xcb_translate_coordinates(xcb, id, rootWindow(xcb), 0, 0);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(xcb, sizeCookie, nullptr);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(xcb, placeCookie, nullptr);
    QRect geometry = window.geometry();
    if (size && place) {
        geometry = QRect(place->dst_x, place->dst_y, size->width, size->height);
    }
    std::free(size);
    std::free(place);
    return geometry;
}

namespace {

// The window types of Qt's X11 plugin, as its window property "_q_xcb_wm_window_type" takes
// them: Qt writes the type again from that property whenever the window's flags change.
constexpr int kQtUtilityType = 0x000020;
constexpr int kQtNotificationType = 0x000800;

// Writes the window's _NET_WM_WINDOW_TYPE as Qt writes it for a frameless window of `type`:
// the type, KDE's no-border type, and normal for managers that know neither.
void writeWindowType(QWidget& window, const char* type) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return;
    }
    const xcb_atom_t types[] = {atom(xcb, type), atom(xcb, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE"),
                                atom(xcb, "_NET_WM_WINDOW_TYPE_NORMAL")};
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        atom(xcb, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 3, types);
    xcb_flush(xcb);
}

void askForNoBorder(QWidget& window) {
    if (Display* dpy = display(); dpy && window.testAttribute(Qt::WA_WState_Created)) {
        XSetWindowBorderWidth(dpy, idOf(window), 0);
        XFlush(dpy);
    }
}

} // namespace

void X11Desktop::prepareFrameless(QWidget& window) {
    int qtType = 0;
    const char* type = nullptr;
    switch (rules().frameless) {
    case FramelessRoute::MotifHints:
        return;
    case FramelessRoute::Unmanaged:
        qtType = kQtNotificationType;
        type = "_NET_WM_WINDOW_TYPE_NOTIFICATION";
        break;
    case FramelessRoute::UtilityWithoutBorder:
        qtType = kQtUtilityType;
        type = "_NET_WM_WINDOW_TYPE_UTILITY";
        break;
    }
    // The manager reads the type when the window is mapped: it is written before the first
    // showing, on the native window made for it now, and kept in Qt's property for when Qt
    // writes the type again. (Not Qt::Tool: that flag misplaces the window under openbox.)
    window.winId();
    if (QWindow* handle = window.windowHandle()) {
        handle->setProperty("_q_xcb_wm_window_type", qtType);
    }
    writeWindowType(window, type);
    if (rules().frameless == FramelessRoute::Unmanaged &&
        window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        m_watch->keepAbove(static_cast<xcb_window_t>(window.winId()));
    }
}

void X11Desktop::framelessShown(QWidget& window) {
    // The manager gives each window it takes in its border; the request comes after the
    // mapping, so the manager has taken the window in by the time it reads it.
    if (rules().frameless == FramelessRoute::UtilityWithoutBorder) {
        askForNoBorder(window);
    }
}

void X11Desktop::framedFirstShown(QWidget& window, QPoint frameCorner) {
    if (!rules().placesNewWindowsItself) {
        return;
    }
    // The mapping went out before this request, so the manager has placed the window by its
    // own rule when it reads it; the window's gravity (north-west, as Qt sets it for a place
    // that includes the frame) makes the place that of the frame's corner.
    if (Display* dpy = display()) {
        XMoveWindow(dpy, idOf(window), frameCorner.x(), frameCorner.y());
        XFlush(dpy);
    }
}

void X11Desktop::place(QWidget& window, QRect geometry) {
    if (rules().frameless == FramelessRoute::UtilityWithoutBorder) {
        askForNoBorder(window);
    }
    // Qt learns the new geometry at once (the server's answer to a request can lag behind the
    // next one); it may send the size alone, so the full request follows: several managers
    // push a window that merely grows back onto the screen.
    Desktop::place(window, geometry);
    requestGeometry(window, geometry);
    if (rules().offScreen == OffScreenPlaces::HonouredAsPager) {
        requestGeometryAsPager(window, geometry);
    }
}

bool X11Desktop::canPlace(QWidget& window, QRect geometry) {
    if ((QRegion(geometry) - screens()).isEmpty()) {
        return true; // every manager honours a place inside the screen
    }
    if (rules().offScreen == OffScreenPlaces::Unknown) {
        learnOffScreenPlaces(window, geometry);
    }
    return rules().offScreen != OffScreenPlaces::Refused;
}

namespace {

// Waits until the window stands elsewhere than `before`, or a while has passed: a manager
// answers a request in its own time. Returns where the window then is.
QRect answerTo(const X11Desktop& desktop, const QWidget& window, QRect before) {
    constexpr int kPatienceMs = 200;
    QElapsedTimer waited;
    waited.start();
    QRect now = desktop.geometryOf(window);
    while (now == before && waited.elapsed() < kPatienceMs) {
        QThread::msleep(2);
        now = desktop.geometryOf(window);
    }
    return now;
}

} // namespace

void X11Desktop::learnOffScreenPlaces(QWidget& window, QRect geometry) {
    ManagerRules learned = rules();
    const QRect before = geometryOf(window);
    Desktop::place(window, geometry);
    requestGeometry(window, geometry);
    const QRect seen = answerTo(*this, window, before);
    if (seen == geometry) {
        learned.offScreen = OffScreenPlaces::Honoured;
    } else {
        // Back where it was, which every manager allows, so that the manager's answer to the
        // pager's request shows at once as a change of place.
        requestGeometry(window, before);
        answerTo(*this, window, seen);
        requestGeometryAsPager(window, geometry);
        learned.offScreen = answerTo(*this, window, before) == geometry
                                ? OffScreenPlaces::HonouredAsPager
                                : OffScreenPlaces::Refused;
    }
    m_rules = learned;
}

void X11Desktop::moveClientTo(QWidget& window, QPoint position) {
    // Qt still believes the window stands where it was before it was closed and would not
    // ask again; the request goes out directly.
    if (Display* dpy = display()) {
        XMoveWindow(dpy, idOf(window), position.x(), position.y());
        XFlush(dpy);
    }
    if (rules().offScreen == OffScreenPlaces::HonouredAsPager) {
        requestGeometryAsPager(window, QRect(position, window.size()));
    }
}

namespace {

// Whether the window manager has minimised (iconified) the window: it says so, or the window
// that Qt shows is not mapped.
bool isMinimised(const QWidget& window) {
    Display* dpy = display();
    if (!dpy || !window.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    const auto state =
        firstItem(property(static_cast<xcb_window_t>(idOf(window)), "WM_STATE", "WM_STATE"));
    if (state == static_cast<std::uint32_t>(IconicState)) {
        return true;
    }
    // Some managers unmap a window they minimise a moment before they say so in WM_STATE; a
    // window Qt shows that is not mapped is minimised all the same.
    XWindowAttributes attributes{};
    return window.isVisible() && XGetWindowAttributes(dpy, idOf(window), &attributes) &&
           attributes.map_state == IsUnmapped;
}

} // namespace

void X11Desktop::restoreIfMinimised(QWidget& window) {
    if (isMinimised(window)) {
        // Mapping a minimised window again is how a program asks for it back.
        XMapWindow(display(), idOf(window));
        XFlush(display());
    } else {
        Desktop::restoreIfMinimised(window);
    }
}

bool X11Desktop::startDesktopMove(QWidget& window, QPoint anchor) {
    Display* dpy = display();
    if (!dpy || managerName().isEmpty()) {
        return false;
    }
    // The press gave the program the pointer; the manager can only take it once it is free.
    XUngrabPointer(dpy, CurrentTime);
    sendToRoot(dpy, idOf(window), "_NET_WM_MOVERESIZE",
               {anchor.x(), anchor.y(), kMoveResizeMove, kLeftButton, kSourceApplication});
    return true;
}

void X11Desktop::cancelDesktopMove(QWidget& window) {
    if (Display* dpy = display()) {
        sendToRoot(dpy, idOf(window), "_NET_WM_MOVERESIZE",
                   {0, 0, kMoveResizeCancel, kLeftButton, kSourceApplication});
    }
}

bool X11Desktop::desktopMoveGoesOffScreen() const {
    return rules().moveGoesOffScreen;
}

#else

// Built without the X11 libraries: the program asks Qt alone.
class X11Desktop::ManagerWatch {};
X11Desktop::X11Desktop() = default;
X11Desktop::~X11Desktop() = default;
const QString& X11Desktop::managerName() const {
    static const QString none;
    return none;
}
void X11Desktop::forgetManager() {}
const ManagerRules& X11Desktop::rules() const {
    static const ManagerRules none;
    return none;
}
OpacityRoute X11Desktop::opacityRoute() const {
    return Desktop::opacityRoute();
}
QRect X11Desktop::geometryOf(const QWidget& window) const {
    return Desktop::geometryOf(window);
}
void X11Desktop::place(QWidget& window, QRect geometry) {
    Desktop::place(window, geometry);
}
bool X11Desktop::canPlace(QWidget& window, QRect geometry) {
    return Desktop::canPlace(window, geometry);
}
void X11Desktop::learnOffScreenPlaces(QWidget&, QRect) {}
void X11Desktop::moveClientTo(QWidget& window, QPoint position) {
    Desktop::moveClientTo(window, position);
}
void X11Desktop::prepareFrameless(QWidget&) {}
void X11Desktop::framelessShown(QWidget&) {}
void X11Desktop::framedFirstShown(QWidget&, QPoint) {}
void X11Desktop::restoreIfMinimised(QWidget& window) {
    Desktop::restoreIfMinimised(window);
}
bool X11Desktop::startDesktopMove(QWidget& window, QPoint anchor) {
    return Desktop::startDesktopMove(window, anchor);
}
void X11Desktop::cancelDesktopMove(QWidget&) {}
bool X11Desktop::desktopMoveGoesOffScreen() const {
    return false;
}

#endif

} // namespace form
