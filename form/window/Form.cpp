/*
 * Turns what the native window reports and the program asks for into calls on the form's parts. A
 * mouse event goes to one receiver, the drag while one lasts and otherwise the router, and a drag
 * that has ended is dropped right after the event. Geometry, showing and opacity go through
 * m_place. Changes to controls gather in m_repaints until a flush, and paint() then draws what is
 * left showing of each control. The handlers in formHandlers are optional, so each is tested
 * before its call.
 */
#include "form/window/Form.h"

#include "form/core/Occlusion.h"
#include "form/desktop/Desktop.h"
#include "form/desktop/Platform.h"
#include "form/placement/WindowDrag.h"
#include "form/window/FormWindow.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace form {
namespace {

Qt::WindowFlags flagsFor(const FormSettings& settings) {
    Qt::WindowFlags flags;
    if (settings.frame == Frame::None) {
        // A normal top-level window: tool windows get misplaced by some window managers.
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else {
        // With CustomizeWindowHint Qt gives the title bar just the parts named, so the title and
        // the close button have to be listed.
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    }
    if (settings.stayOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

// Keeps a requested length usable: 0 becomes 1 and 40000 becomes 32767.
int clampLength(int length) {
    return std::clamp(length, 1, Form::kMaxLength);
}

// Runs while the form is still being constructed, so it may use only members declared before
// m_window, which takes ownership of the result.
FormWindow& madeWindow(Form& form, const FormSettings& settings, QRgb color) {
    auto* window = new FormWindow(form, flagsFor(settings));
    window->setWindowTitle(settings.title);
    // At a layout scale of 2, a design of 300 x 50 at (10, 20) becomes 600 x 100 at (20, 40).
    const QRect bounds = form.scaled(settings.bounds);
    window->move(bounds.topLeft());
    window->resize(bounds.size());
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(color));
    window->setPalette(palette);
    return *window;
}

} // namespace

Form::Form(FormOwner& owner, const FormSettings& settings)
    : m_owner(owner), m_pixelsPerInch(owner.pixelsPerInch()), m_layoutScale(owner.layoutScale()),
      m_color(settings.buttonFaceColor ? QApplication::palette().color(QPalette::Button).rgb()
                                       : settings.color),
      m_window(&madeWindow(*this, settings, m_color)),
      m_place(*m_window, settings.frame, desktop(),
              [this](std::uint8_t alpha) { m_window->paintOpacity(alpha); }),
      m_repaints(
          [this](const QRect& rect) {
              m_window->update(widenedToWholeUnits(rect, devicePixelsPerDesktopPixel()));
          },
          [this] { m_window->scheduleFlush(); }),
      m_router(
          m_controls, [this] { return clientRect(); },
          [this](ShiftState shift, QPoint at) {
              if (formHandlers.mouseMove) {
                  formHandlers.mouseMove(this, shift, at.x(), at.y());
              }
          }) {
    // Set directly, because setAlphaBlendValue() would drop a configured 255 as equal to the
    // initial m_alpha.
    if (settings.alphaBlend) {
        m_alpha = *settings.alphaBlend;
        m_place.setOpacity(m_alpha);
    }
}

// Defined here, where FormWindow and WindowDrag are complete types, as their unique_ptr members
// need for deletion.
Form::~Form() = default;

QWidget* Form::window() const {
    return m_window.get();
}

void Form::setGeometry(const QRect& geometry) {
    m_place.setGeometry(geometry);
}

void Form::setLeft(int left) {
    setGeometry(m_place.geometry().translated(left - this->left(), 0));
}
void Form::setTop(int top) {
    setGeometry(m_place.geometry().translated(0, top - this->top()));
}
void Form::setWidth(int width) {
    QRect geometry = m_place.geometry();
    geometry.setWidth(clampLength(width));
    setGeometry(geometry);
}
void Form::setHeight(int height) {
    QRect geometry = m_place.geometry();
    geometry.setHeight(clampLength(height));
    setGeometry(geometry);
}

void Form::show() {
    for (const auto& control : controls()) {
        control->formShowing();
    }
    m_place.show();
}

void Form::hide() {
    m_drag.reset();
    m_place.hide();
}

void Form::close() {
    // Only a request: the close event comes back through closeRequested(), where a handler may
    // refuse, so the form can still be open afterwards.
    m_window->close();
}

void Form::setAlphaBlendValue(std::uint8_t alpha) {
    if (alpha != m_alpha) {
        m_alpha = alpha;
        m_place.setOpacity(alpha);
    }
}

// The capture was released by the caller first, as the handlers that move a window do.
void Form::dragWithMouse() {
    const auto& press = m_router.pressBeingHandled();
    if (!press || press->button != MouseButton::Left) {
        return;
    }
    // From here mouseReceiver() returns the drag, so the moves and the release that follow bypass
    // the router.
    m_drag = std::make_unique<WindowDrag>(*m_window, desktop(), press->globalPosition);
}

void Form::runCreateHandler() {
    if (formHandlers.create) {
        formHandlers.create(this);
    }
}

MouseReceiver& Form::mouseReceiver() {
    if (m_drag) {
        return *m_drag;
    }
    return m_router;
}

void Form::afterDragEvent(const MouseEvent& event, bool secondOfDoubleClick) {
    if (!m_drag || !m_drag->ended()) {
        return;
    }
    // Read before the reset destroys the drag. With m_drag empty, the repeated mousePressed()
    // reaches the router.
    const bool pressGoesOn = m_drag->passesPressOn();
    m_drag.reset();
    if (pressGoesOn) {
        mousePressed(event, secondOfDoubleClick);
    }
}

void Form::mousePressed(const MouseEvent& event, bool secondOfDoubleClick) {
    // A second button pressed during a drag or capture leaves the geometry in m_place as it is.
    if (!m_drag && !m_router.capturing()) {
        m_place.adoptRealGeometry();
    }
    mouseReceiver().pressed(event, secondOfDoubleClick);
    afterDragEvent(event, secondOfDoubleClick);
}

void Form::mouseMoved(const MouseEvent& event) {
    mouseReceiver().moved(event);
    afterDragEvent(event, false);
}

void Form::mouseReleased(const MouseEvent& event) {
    mouseReceiver().released(event);
    afterDragEvent(event, false);
}

void Form::wheelTurned(int delta, ShiftState shift, QPoint position) {
    // One wheel event per full notch of 120 units, whatever the device reports at a time.
    constexpr int kNotch = 120;
    // Parts of a notch add up across events: three turns of 50 make 150, which runs wheelUp once
    // and leaves 30. A single -240 runs wheelDown twice.
    m_wheelAccumulator += delta;
    while (std::abs(m_wheelAccumulator) >= kNotch) {
        const bool towardsUser = m_wheelAccumulator < 0;
        m_wheelAccumulator += towardsUser ? kNotch : -kNotch;
        bool handled = false;
        const auto& handler = towardsUser ? formHandlers.wheelDown : formHandlers.wheelUp;
        if (handler) {
            handler(this, shift, position, handled);
        }
    }
}

bool Form::closeRequested() {
    bool canClose = true;
    if (formHandlers.closeQuery) {
        formHandlers.closeQuery(this, canClose);
    }
    // A refusal returns before anything has changed, so a drag or capture goes on.
    if (!canClose) {
        return false;
    }
    m_drag.reset();
    releaseCapture();
    // Noted while the window is still up; Qt hides it after the event is accepted.
    m_place.rememberPlace();
    m_owner.formClosed(*this);
    return true;
}

void Form::activated() {
    if (formHandlers.activate) {
        formHandlers.activate(this);
    }
}

void Form::resized() {
    for (const auto& control : controls()) {
        if (control->align == Align::Client) {
            control->setBounds(clientRect());
        }
    }
}

void Form::windowStateChanged() {
    m_place.keepItsSize();
}

void Form::paint(QPainter& painter, const QRegion& region) {
    m_repaints.painted();
    m_lastPainted = region;
    const QColor background = QColor::fromRgb(m_color);
    // What each control shows, top first: the readout's box, for one, hides the scale under
    // it on every mouse move.
    const auto& all = controls();
    // A hidden control gets an empty rectangle instead of being left out, so that layer numbers
    // keep matching the stack.
    m_layers.clear();
    for (auto control = all.rbegin(); control != all.rend(); ++control) {
        m_layers.push_back(
            {(*control)->visible() ? (*control)->boundsRect() : QRect(), (*control)->opaqueRect()});
    }
    for (const QRect& rect : region) {
        // Widened before multiplying, so the product is not computed in int.
        m_paintedPixels += static_cast<long long>(rect.width()) * rect.height();
        for (const QRect& uncovered : occlude(m_layers, rect, kMostPieces, m_shownPieces)) {
            painter.fillRect(uncovered, background);
        }
        // Bottom first, each piece over what lies below it.
        for (auto shown = m_shownPieces.rbegin(); shown != m_shownPieces.rend(); ++shown) {
            // Layers count from the top, controls from the bottom: of five controls, layer 1 is
            // all[3].
            all[all.size() - 1 - shown->layer]->paint(painter, shown->piece);
        }
    }
    m_shownPieces.clear();
}

QString Form::hintAt(QPoint point, QRect* area) const {
    const Control* control = controlAt(point);
    if (!control) {
        return {};
    }
    // Written only when a control is found; otherwise the caller's rectangle stays untouched.
    if (area) {
        *area = control->boundsRect();
    }
    return control->hint;
}

Cursor Form::cursorAt(QPoint point) const {
    const Control* control = controlAt(point);
    return control ? control->cursor : Cursor::Arrow;
}

} // namespace form
