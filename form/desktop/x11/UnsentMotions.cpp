/*
 * Supplies the mouse moves that were never sent during a left-button drag. listen() finds the
 * relative device and selects raw motion on the root window; nativeEventFilter() then feeds raw
 * steps, motions and presses to m_travel, and each step restarts a short timer. When that runs
 * out, or the left button comes up first, settle() asks m_travel where the pointer went and sends
 * a move to the widget of the last pointer event. A left release is also shifted to the recovered
 * place before Qt reads it.
 */
#include "form/desktop/x11/UnsentMotions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace form {

namespace {

xcb_connection_t* connection() {
    // Null without an application or where Qt does not run on X11; listen() then gives up.
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// XWayland's device for a relative pointer's raw steps, by the name it gives it; none on a
// plain X server. (The name of XWayland's screens is no sign: GNOME 48's are "Meta-0"...)
std::optional<std::uint16_t> relativeDevice(xcb_connection_t* xcb) {
    const auto cookie = xcb_input_xi_query_device(xcb, XCB_INPUT_DEVICE_ALL);
    xcb_input_xi_query_device_reply_t* reply =
        xcb_input_xi_query_device_reply(xcb, cookie, nullptr);
    if (!reply) {
        return std::nullopt;
    }
    std::optional<std::uint16_t> found;
    for (auto it = xcb_input_xi_query_device_infos_iterator(reply); it.rem > 0;
         xcb_input_xi_device_info_next(&it)) {
        const QByteArray name(xcb_input_xi_device_info_name(it.data),
                              xcb_input_xi_device_info_name_length(it.data));
        // Only the start of the name counts, and of several matches the last one stays.
        if (name.startsWith("xwayland-relative-pointer")) {
            found = it.data->deviceid;
        }
    }
    free(reply);
    return found;
}

qreal valueOf(xcb_input_fp3232_t value) {
    // The whole part is rounded down and the fraction added: -0.5 comes as -1 and 2147483648,
    // which is -1 + 0.5.
    return value.integral + value.frac / 4294967296.0;
}

QPoint pointOf(xcb_input_fp1616_t x, xcb_input_fp1616_t y) {
    return {x >> 16, y >> 16}; // XWayland reports whole pixels
}

// The travel a raw motion carries: the first two valuators are x and y.
QPointF travelOf(const xcb_input_raw_motion_event_t* event) {
    // A raw motion has the layout of a raw button press in xcb, hence these accessors.
    const std::uint32_t* mask = xcb_input_raw_button_press_valuator_mask(event);
    const xcb_input_fp3232_t* values = xcb_input_raw_button_press_axisvalues(event);
    if (event->valuators_len < 1) {
        return {};
    }
    QPointF travel;
    int index = 0;
    for (int axis = 0; axis < 2; ++axis) {
        // Values are sent only for the axes whose bit is set, so index moves apart from axis: with
        // a mask of 2, values[0] is y.
        if (mask[0] & (1u << axis)) {
            (axis == 0 ? travel.rx() : travel.ry()) = valueOf(values[index++]);
        }
    }
    return travel;
}

bool leftHeldIn(const xcb_input_motion_event_t* event) {
    const std::uint32_t* buttons = xcb_input_button_press_button_mask(event);
    // Bit n stands for button n, so the left button is bit 1 and bit 0 is unused.
    return event->buttons_len > 0 && (buttons[0] & (1u << 1)) != 0;
}

} // namespace

std::unique_ptr<UnsentMotions> UnsentMotions::listen() {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return nullptr;
    }
    // The reply belongs to xcb's own cache and must not be freed.
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(xcb, &xcb_input_id);
    if (!input || !input->present) {
        return nullptr;
    }
    const auto device = relativeDevice(xcb);
    if (!device) {
        return nullptr;
    }
    // The request reads the mask words straight after the head, so bits must follow it; the 1 is
    // their count in 32-bit units.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    xcb_input_xi_select_events(xcb, xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root, 1,
                               &mask.head);
    xcb_flush(xcb);
    std::unique_ptr<UnsentMotions> listener(new UnsentMotions(input->major_opcode, *device));
    QCoreApplication::instance()->installNativeEventFilter(listener.get());
    return listener;
}

UnsentMotions::UnsentMotions(std::uint8_t inputOpcode, std::uint16_t relativeDevice)
    : m_inputOpcode(inputOpcode), m_relativeDevice(relativeDevice) {
    // XWayland writes a step's raw motion and its motion together, so the motion is in once
    // the events read with the step are handled; the wait only spares a busy machine's lag.
    m_settling.setSingleShot(true);
    m_settling.setInterval(10);
    QObject::connect(&m_settling, &QTimer::timeout, &m_settling, [this] { settle(); });
}

UnsentMotions::~UnsentMotions() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool UnsentMotions::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") {
        return false;
    }
    auto* generic = static_cast<xcb_ge_generic_event_t*>(message);
    // The server assigns extension opcodes as it runs, and other extensions' generic events may
    // use the same event_type numbers.
    if ((generic->response_type & 0x7f) != XCB_GE_GENERIC || generic->extension != m_inputOpcode) {
        return false;
    }
    switch (generic->event_type) {
    case XCB_INPUT_RAW_MOTION: {
        const auto* raw = static_cast<const xcb_input_raw_motion_event_t*>(message);
        // Raw motion is selected on the master devices, so sourceid tells which physical or
        // virtual device made the step.
        if (raw->sourceid == m_relativeDevice) {
            m_travel.step(travelOf(raw));
            // This restarts a running wait, so a quick run of steps is settled once, after the
            // last of them.
            m_settling.start();
        }
        break;
    }
    case XCB_INPUT_MOTION: {
        const auto* motion = static_cast<const xcb_input_motion_event_t*>(message);
        m_window = motion->event;
        // This drops the steps summed so far, since the motion accounts for them; a timer still
        // running then finds nothing to settle.
        m_travel.motion(pointOf(motion->root_x, motion->root_y), leftHeldIn(motion));
        break;
    }
    case XCB_INPUT_BUTTON_PRESS: {
        auto* press = static_cast<xcb_input_button_press_event_t*>(message);
        m_window = press->event;
        // The button mask shows the state before the press, so a left button going down now is
        // known only by its detail.
        m_travel.motion(pointOf(press->root_x, press->root_y),
                        press->detail == 1 || leftHeldIn(press));
        break;
    }
    case XCB_INPUT_BUTTON_RELEASE: {
        auto* release = static_cast<xcb_input_button_release_event_t*>(message);
        if (release->detail != 1) {
            break;
        }
        // Steps still waiting are settled first, so that the widget gets the missing move before
        // the release and releasedAt() knows the recovered place.
        settle();
        // A release carries the place of the last motion sent; where steps came since that
        // were never sent, it happened where they brought the pointer.
        const QPoint reported = pointOf(release->root_x, release->root_y);
        const QPoint shift = m_travel.releasedAt(reported) - reported;
        // One pixel is 65536 in 16.16 fixed point: a shift from 300 to 301 adds 65536, and any
        // fraction in the field is kept.
        release->root_x += shift.x() * 65536;
        release->root_y += shift.y() * 65536;
        release->event_x += shift.x() * 65536;
        release->event_y += shift.y() * 65536;
        // This must follow releasedAt(), as it forgets that a place was recovered.
        m_travel.released();
        break;
    }
    default:
        break;
    }
    // Qt still gets the event, with a left release already changed in place.
    return false;
}

void UnsentMotions::settle() {
    // A release can bring us here before the timer has run out.
    m_settling.stop();
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(screen->geometry());
    }
    const std::optional<QPoint> position = m_travel.settle(screens);
    // Null where the id belongs to no widget of this program, for instance one closed meanwhile.
    QWidget* window = position ? QWidget::find(m_window) : nullptr;
    if (!window) {
        return;
    }
    const QPointF global(*position);
    // A move names no button as its cause; the left one is given as held because m_travel recovers
    // a place only while it is.
    QMouseEvent motion(QEvent::MouseMove, window->mapFromGlobal(global), global, Qt::NoButton,
                       Qt::LeftButton, QGuiApplication::keyboardModifiers());
    // sendEvent() returns once the widget has handled the move, which keeps it ahead of a release
    // being filtered.
    QCoreApplication::sendEvent(window, &motion);
}

} // namespace form
