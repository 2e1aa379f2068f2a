#include "form/desktop/x11/X11Desktop.h"

#include "form/desktop/x11/ManagerWatch.h"
#include "form/desktop/x11/OffScreenProbe.h"
#include "form/desktop/x11/UnsentMotions.h"
#include "form/desktop/x11/X11Protocol.h"

#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cstdint>

namespace form {

X11Desktop::X11Desktop()
    : m_watch(std::make_unique<x11::ManagerWatch>([this] { forgetManager(); })),
      m_unsentMotions(UnsentMotions::listen()) {}

X11Desktop::~X11Desktop() = default;

const QString& X11Desktop::managerName() const {
    if (!m_managerName) {
        m_managerName = x11::managerName();
    }
    return *m_managerName;
}

void X11Desktop::forgetManager() {
    m_managerName.reset();
    m_rules.reset();
    // What a trial under way would learn is of the old manager: it ends, and the place it held
    // goes out as any other.
    if (m_probe && m_probe->running()) {
        const auto [window, held] = m_probe->abandon();
        if (window && held) {
            place(*window, *held);
        }
    }
}

const ManagerRules& X11Desktop::rules() const {
    if (!m_rules) {
        // With no manager the server obeys, and there is no manager's move.
        m_rules = managerName().isEmpty() ? ManagerRules{.offScreen = OffScreenPlaces::Honoured,
                                                         .moveGoesOffScreen = false}
                                          : headStartFor(managerName());
    }
    return *m_rules;
}

OpacityRoute X11Desktop::opacityRoute() const {
    if (!m_opacityRoute) {
        m_opacityRoute = x11OpacityRoute(x11::serverIsXWayland(), managerName());
    }
    return *m_opacityRoute;
}

QRect X11Desktop::geometryOf(const QWidget& window) const {
    return x11::geometryOf(window);
}

namespace {

// The window types of Qt's X11 plugin, as its window property "_q_xcb_wm_window_type" takes
// them: Qt writes the type again from that property whenever the window's flags change.
constexpr int kQtUtilityType = 0x000020;
constexpr int kQtNotificationType = 0x000800;

// Writes the window's _NET_WM_WINDOW_TYPE as Qt writes it for a frameless window of `type`:
// the type, KDE's no-border type, and normal for managers that know neither.
void writeWindowType(QWidget& window, const char* type) {
    xcb_connection_t* xcb = x11::connection();
    if (!xcb) {
        return;
    }
    const xcb_atom_t types[] = {x11::atom(xcb, type),
                                x11::atom(xcb, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE"),
                                x11::atom(xcb, "_NET_WM_WINDOW_TYPE_NORMAL")};
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, x11::idOf(window),
                        x11::atom(xcb, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 3, types);
    xcb_flush(xcb);
}

void askForNoBorder(QWidget& window) {
    xcb_connection_t* xcb = x11::connection();
    if (!xcb || !window.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    const std::uint32_t width[] = {0};
    xcb_configure_window(xcb, x11::idOf(window), XCB_CONFIG_WINDOW_BORDER_WIDTH, width);
    xcb_flush(xcb);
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
        m_watch->keepAbove(x11::idOf(window));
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
    xcb_connection_t* xcb = x11::connection();
    if (!xcb) {
        return;
    }
    const std::uint32_t place[] = {static_cast<std::uint32_t>(frameCorner.x()),
                                   static_cast<std::uint32_t>(frameCorner.y())};
    xcb_configure_window(xcb, x11::idOf(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(xcb);
}

void X11Desktop::place(QWidget& window, QRect geometry) {
    if (rules().frameless == FramelessRoute::UtilityWithoutBorder) {
        askForNoBorder(window);
    }
    if (m_probe && m_probe->probes(window)) {
        m_probe->hold(geometry);
        return;
    }
    // Qt learns the new geometry at once (the server's answer to a request can lag behind the
    // next one); it may send the size alone, so the full request follows: several managers
    // push a window that merely grows back onto the screen.
    Desktop::place(window, geometry);
    x11::requestGeometry(window, geometry);
    if (rules().offScreen == OffScreenPlaces::HonouredAsPager) {
        x11::requestGeometryAsPager(window, geometry);
    }
}

bool X11Desktop::canPlace(QWidget& window, QRect geometry) {
    if ((QRegion(geometry) - screens()).isEmpty()) {
        return true; // every manager honours a place inside the screen
    }
    if (rules().offScreen == OffScreenPlaces::Unknown) {
        if (!m_probe || !m_probe->running()) {
            m_probe = std::make_unique<OffScreenProbe>(
                window, geometry,
                [this](QWidget& probed, QRect wanted) { Desktop::place(probed, wanted); },
                [this](OffScreenPlaces places, QWidget& probed, std::optional<QRect> held) {
                    learned(places, probed, held);
                });
        }
        // Until the manager has answered, the drag's places wait, as if honoured.
        return true;
    }
    return rules().offScreen != OffScreenPlaces::Refused;
}

void X11Desktop::learned(OffScreenPlaces places, QWidget& window, std::optional<QRect> held) {
    ManagerRules learnedRules = rules();
    learnedRules.offScreen = places;
    m_rules = learnedRules;
    if (held) {
        place(window, *held);
    }
}

void X11Desktop::moveClientTo(QWidget& window, QPoint position) {
    // Qt still believes the window stands where it was before it was closed and would not
    // ask again; the request goes out directly.
    x11::requestPlace(window, position);
    if (rules().offScreen == OffScreenPlaces::HonouredAsPager) {
        x11::requestGeometryAsPager(window, QRect(position, window.size()));
    }
}

void X11Desktop::frameAsDialog(QWidget& window) {
    // Qt's own Motif hints ask for resizing whatever the size hints say, and for a window
    // menu: icewm then offers to resize a window of fixed size and draws it a resize border,
    // xfwm4 and icewm draw a window-menu button. These ask for moving and closing only.
    xcb_connection_t* xcb = x11::connection();
    if (!xcb) {
        return;
    }
    constexpr std::uint32_t kFunctionsAndDecorations = 1 | 2;
    constexpr std::uint32_t kMove = 4;
    constexpr std::uint32_t kClose = 32;
    constexpr std::uint32_t kBorder = 2;
    constexpr std::uint32_t kTitle = 8;
    const std::uint32_t hints[5] = {kFunctionsAndDecorations, kMove | kClose, kBorder | kTitle, 0,
                                    0};
    const xcb_atom_t motif = x11::atom(xcb, "_MOTIF_WM_HINTS");
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        motif, motif, 32, 5, hints);
    xcb_flush(xcb);
}

void X11Desktop::restoreIfMinimised(QWidget& window) {
    if (x11::isMinimised(window)) {
        x11::map(window);
    } else {
        Desktop::restoreIfMinimised(window);
    }
}

bool X11Desktop::startDesktopMove(QWidget& window, QPoint anchor) {
    if (!x11::connection() || managerName().isEmpty()) {
        return false;
    }
    x11::startManagerMove(window, anchor);
    return true;
}

void X11Desktop::cancelDesktopMove(QWidget& window) {
    x11::cancelManagerMove(window);
}

bool X11Desktop::desktopMoveGoesOffScreen() const {
    return rules().moveGoesOffScreen;
}

} // namespace form
