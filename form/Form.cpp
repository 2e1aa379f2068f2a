#include "Form.h"

#include "Application.h"
#include "FormWindow.h"
#include "Platform.h"
#include "WindowDrag.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace form {
namespace {

Qt::WindowFlags flagsFor(const FormSettings& settings) {
    Qt::WindowFlags flags;
    if (settings.frame == Frame::None) {
        // A normal top-level window: tool windows get misplaced by some window managers.
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint switches off Qt's default title bar set, so just the title and the
        // close button named here are asked for.
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    }
    if (settings.stayOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

// Keeps a length from 1 to kMaxLength: 0 or a negative width becomes 1, so a window never gets an
// empty size.
int clampLength(int length) {
    return std::clamp(length, 1, Form::kMaxLength);
}

} // namespace

Form::Form(Application& application, const FormSettings& settings)
    : m_application(application), m_window(std::make_unique<FormWindow>(*this, flagsFor(settings))),
      m_frame(settings.frame),
      m_color(settings.buttonFaceColor ? QApplication::palette().color(QPalette::Button).rgb()
                                       : settings.color),
      m_pixelsPerInch(application.pixelsPerInch()) {
    m_window->setWindowTitle(settings.title);
    m_window->move(settings.bounds.topLeft());
    m_window->resize(settings.bounds.size());
    if (settings.frame == Frame::Dialog) {
        m_window->setFixedSize(settings.bounds.size());
    }
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(m_color));
    m_window->setPalette(palette);
    if (settings.alphaBlend) {
        m_alpha = *settings.alphaBlend;
        m_paintsOpacity = onWayland();
        if (m_paintsOpacity) {
            m_window->paintOpacity(m_alpha);
        } else {
            m_window->setWindowOpacity(m_alpha / 255.0);
        }
    }
}

Form::~Form() = default;

QWidget* Form::window() const {
    return m_window.get();
}

Control* Form::findControl(const QString& name) const {
    for (const auto& control : m_controls) {
        if (control->name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

Control* Form::controlAt(QPoint point) const {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        if ((*it)->visible() && (*it)->boundsRect().contains(point)) {
            return it->get();
        }
    }
    return nullptr;
}

int Form::left() const {
    return m_window->pos().x();
}
int Form::top() const {
    return m_window->pos().y();
}
int Form::width() const {
    return m_window->width();
}
int Form::height() const {
    return m_window->height();
}

// Qt's idea of the geometry, which every request of the program updates at once: the server's
// answer to a request can lag behind the next one.
void Form::setLeft(int left) {
    QRect geometry = m_window->geometry();
    geometry.moveLeft(left);
    placeWindow(*m_window, geometry);
}
void Form::setTop(int top) {
    QRect geometry = m_window->geometry();
    geometry.moveTop(top);
    placeWindow(*m_window, geometry);
}

// The top-left corner stays where it is, also when the far end then lies past the screen's
// edge.
void Form::setWidth(int width) {
    QRect geometry = m_window->geometry();
    geometry.setWidth(clampLength(width));
    placeWindow(*m_window, geometry);
}

void Form::setHeight(int height) {
    QRect geometry = m_window->geometry();
    geometry.setHeight(clampLength(height));
    placeWindow(*m_window, geometry);
}

bool Form::visible() const {
    return m_window->isVisible();
}

void Form::show() {
    for (const auto& control : m_controls) {
        control->formShowing();
    }
    // Dialogs are not made transient for the ruler: some managers (openbox) minimise a
    // dialog's whole family with it, and the ruler would vanish with the dialog. Qt makes
    // them transient for the program as a whole, which keeps them off the taskbar.
    // A window minimised by the window manager's button is still "visible" to Qt, so showing
    // alone would leave it minimised.
    restoreIfMinimised(*m_window);
    const bool wasShown = m_window->isVisible();
    m_window->show();
    if (!wasShown && m_leftAt) {
        // A closed window comes back as a new native window, which the window manager
        // places as it likes (inside the screen, say); once it is up it goes back where the
        // user left it.
        moveClientTo(*m_window, *m_leftAt);
    }
    m_window->raise();
    m_window->activateWindow();
}

void Form::hide() {
    m_drag.reset();
    rememberPlace();
    m_window->hide();
}

void Form::rememberPlace() {
    if (m_frame == Frame::Dialog && m_window->isVisible()) {
        m_leftAt = windowGeometry(*m_window).topLeft();
    }
}

void Form::close() {
    m_window->close();
}

void Form::setAlphaBlendValue(std::uint8_t alpha) {
    if (alpha == m_alpha) {
        return;
    }
    m_alpha = alpha;
    if (m_paintsOpacity) {
        m_window->paintOpacity(alpha);
    } else {
        m_window->setWindowOpacity(alpha / 255.0);
    }
}

void Form::releaseCapture() {
    m_capture = nullptr;
    m_clickCandidate = nullptr;
}

void Form::dragWithMouse() {
    if (m_pressing != MouseButton::Left) {
        return;
    }
    releaseCapture();
    m_drag.emplace(*m_window, dragModeOfDesktop(), m_pressGlobal);
}

void Form::adoptRealGeometry() {
    if (m_frame != Frame::None) {
        return; // only frameless windows are dragged and resized by the program
    }
    const QRect real = windowGeometry(*m_window);
    if (real != m_window->geometry()) {
        placeWindow(*m_window, real);
    }
}

void Form::endLostCapture(const MouseEvent& event) {
    m_clickCandidate = nullptr; // where the button really came up is not known
    MouseEvent release = event;
    release.button = MouseButton::Left;
    mouseReleased(release);
}

QPoint Form::positionOf(const MouseEvent& event) const {
    return m_capture ? event.globalPosition - m_captureOrigin : event.position;
}

void Form::invalidate(const QRect& rect) {
    if (rect.isEmpty() || m_pendingRepaint.contains(rect)) {
        return;
    }
    // Each request covers the ones before it, so the region Qt collects is this one box.
    m_pendingRepaint |= rect;
    m_window->update(m_pendingRepaint);
}

void Form::controlChanging(Control& control) {
    if (m_changing.empty()) {
        m_window->scheduleFlush();
    }
    m_changing.push_back(&control);
}

void Form::flushChanges() {
    for (Control* control : m_changing) {
        const QRect before = control->takeChange();
        invalidate(before);
        if (control->visible() && control->boundsRect() != before) {
            invalidate(control->boundsRect());
        }
    }
    m_changing.clear();
}

void Form::runCreateHandler() {
    if (formHandlers.create) {
        formHandlers.create(this);
    }
}

void Form::mousePressed(const MouseEvent& event, bool secondOfDoubleClick) {
    if (m_drag) {
        if (event.button != MouseButton::Left) {
            return; // another button pressed during the drag changes nothing
        }
        // A new left press: the last drag's release went to the window manager.
        m_drag.reset();
    }
    if (!m_capture) {
        forgetWindowManager();
        adoptRealGeometry();
    }
    Control* target = m_capture ? m_capture : controlAt(event.position);
    if (event.button == MouseButton::Left) {
        m_pressGlobal = event.globalPosition;
        if (!m_capture) {
            m_capture = target;
            m_captureOrigin = event.globalPosition - event.position;
            m_clickCandidate = secondOfDoubleClick ? nullptr : target;
        }
    }
    if (target && target->handlers.press) {
        const QPoint at = positionOf(event) - target->boundsRect().topLeft();
        m_pressing = event.button;
        target->handlers.press(target, event.button, event.shift, at.x(), at.y());
        m_pressing.reset();
    }
}

void Form::mouseMoved(const MouseEvent& event) {
    if (m_drag) {
        if (!m_drag->pointerMoved(event.globalPosition, event.held)) {
            m_drag.reset();
        }
        return;
    }
    if (m_capture && !event.held.left) {
        endLostCapture(event);
    }
    Control* target = m_capture;
    if (!target) {
        if (!clientRect().contains(event.position)) {
            return; // a held right or middle button reports moves outside; they are not ours
        }
        target = controlAt(event.position);
    }
    if (!target) {
        if (formHandlers.mouseMove) {
            formHandlers.mouseMove(this, event.shift, event.position.x(), event.position.y());
        }
        return;
    }
    if (target->handlers.move) {
        const QPoint at = positionOf(event) - target->boundsRect().topLeft();
        target->handlers.move(target, event.shift, at.x(), at.y());
    }
}

void Form::mouseReleased(const MouseEvent& event) {
    if (m_drag) {
        if (event.button == MouseButton::Left) {
            m_drag->released();
            m_drag.reset();
        }
        return;
    }
    Control* target = m_capture;
    const QPoint position = positionOf(event);
    if (!target && clientRect().contains(event.position)) {
        target = controlAt(event.position);
    }
    Control* clicked = nullptr;
    if (event.button == MouseButton::Left) {
        clicked = m_clickCandidate;
        releaseCapture();
    }
    if (!target) {
        return;
    }
    const QPoint at = position - target->boundsRect().topLeft();
    // As in the classic form libraries, the click comes before the release handler.
    if (clicked == target && QRect(QPoint(), target->boundsRect().size()).contains(at) &&
        target->handlers.click) {
        target->handlers.click(target);
    }
    if (target->handlers.release) {
        target->handlers.release(target, event.button, event.shift, at.x(), at.y());
    }
}

void Form::wheelTurned(int delta, ShiftState shift, QPoint position) {
    // One wheel event per full notch of 120 units, whatever the device reports at a time.
    constexpr int kNotch = 120;
    // The remainder is kept with its sign: a delta of 300 calls wheelUp twice and leaves 60, and
    // another 60 makes the third call. Notches without a handler are used up all the same.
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
    if (!canClose) {
        return false;
    }
    m_drag.reset();
    releaseCapture();
    rememberPlace();
    if (m_application.mainForm() == this) {
        m_application.terminate();
    }
    return true;
}

void Form::activated() {
    if (formHandlers.activate) {
        formHandlers.activate(this);
    }
}

void Form::resized() {
    for (const auto& control : m_controls) {
        if (control->align == Align::Client) {
            control->setBounds(clientRect());
        }
    }
}

void Form::paint(QPainter& painter, const QRegion& region) {
    m_pendingRepaint = QRect();
    m_lastPainted = region;
    const QColor background = QColor::fromRgb(m_color);
    for (const QRect& rect : region) {
        m_paintedPixels += static_cast<long long>(rect.width()) * rect.height();
        painter.fillRect(rect, background);
        for (const auto& control : m_controls) {
            if (control->visible()) {
                const QRect part = control->boundsRect() & rect;
                if (!part.isEmpty()) {
                    control->paint(painter, part);
                }
            }
        }
    }
}

QString Form::hintAt(QPoint point, QRect* area) const {
    const Control* control = controlAt(point);
    if (!control) {
        return {};
    }
    // Where no control lies at the point, `area` keeps the caller's value.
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
