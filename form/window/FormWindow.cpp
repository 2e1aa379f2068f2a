#include "form/window/FormWindow.h"

#include "form/core/MemoryShortage.h"
#include "form/window/Form.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <optional>
#include <utility>

namespace form {
namespace {

std::optional<MouseButton> buttonOf(const QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

ShiftState shiftOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

MouseButtons heldOf(Qt::MouseButtons buttons) {
    return {buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::RightButton),
            buttons.testFlag(Qt::MiddleButton)};
}

Form::MouseEvent formEvent(const QMouseEvent* event, std::optional<MouseButton> button) {
    return {button, heldOf(event->buttons()), shiftOf(event->modifiers()),
            event->position().toPoint(), event->globalPosition().toPoint()};
}

Qt::CursorShape shapeOf(Cursor cursor) {
    switch (cursor) {
    case Cursor::Hand:
        return Qt::PointingHandCursor;
    case Cursor::SizeWE:
        return Qt::SizeHorCursor;
    case Cursor::SizeNS:
        return Qt::SizeVerCursor;
    case Cursor::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

FormWindow::FormWindow(Form& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_form(form) {
    setMouseTracking(true);
    // The form paints every pixel of its client area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Qt shows tooltips only in the active window; a ruler's toolbar explains itself also
    // while one of the program's dialogs is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setCursor(Qt::ArrowCursor);
}

void FormWindow::showCursor(Cursor cursor) {
    if (cursor != m_cursor) {
        m_cursor = cursor;
        setCursor(shapeOf(cursor));
    }
}

namespace {

// Posted once per batch of control changes. It is handled before Qt's own (low priority)
// repaint request, so the repaints it adds are part of the same paint.
const QEvent::Type kFlushChanges = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

void FormWindow::scheduleFlush() {
    if (m_handlingInput) {
        m_flushAfterInput = true; // see event()
        return;
    }
    if (!m_flushScheduled) {
        m_flushScheduled = true;
        QCoreApplication::postEvent(this, new QEvent(kFlushChanges));
    }
}

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

bool FormWindow::event(QEvent* event) {
    if (isInput(event->type()) && !m_handlingInput) {
        // What the handlers change is turned into repaints right after them: a posted
        // event would wake the event loop once more on every mouse move.
        m_handlingInput = true;
        const bool handled = QWidget::event(event);
        m_handlingInput = false;
        if (std::exchange(m_flushAfterInput, false)) {
            m_form.flushChanges();
        }
        return handled;
    }
    if (event->type() == kFlushChanges || event->type() == QEvent::UpdateRequest) {
        m_flushScheduled = false;
        m_form.flushChanges();
        if (event->type() == kFlushChanges) {
            return true;
        }
    }
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        QRect area;
        const QString hint = m_form.hintAt(help->pos(), &area);
        if (hint.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), hint, this, area);
        }
        return true;
    }
    case QEvent::WindowActivate:
        m_form.activated();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormWindow::paintOpacity(std::uint8_t alpha) {
    if (!m_paintedAlpha) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    if (m_paintedAlpha != alpha) {
        m_paintedAlpha = alpha;
        update();
    }
}

namespace {

// A painter on a window being painted fails only where Qt could not get memory for the
// window's pixels; such a window cannot be served, so the program ends.
void endUnlessActive(const QPainter& painter) {
    if (!painter.isActive()) {
        endForLackOfMemory();
    }
}

} // namespace

void FormWindow::paintEvent(QPaintEvent* event) {
    if (!m_paintedAlpha) {
        QPainter painter(this);
        endUnlessActive(painter);
        m_form.paint(painter, event->region());
        return;
    }
    // The controls draw over each other opaquely; blending each of them with the alpha would
    // let the ones below show through. So the form paints into an opaque layer, and the
    // layer goes onto the window at the alpha in one step.
    QRegion region = event->region();
    if (m_layer.size() != size()) {
        m_layer = QImage(size(), QImage::Format_RGB32);
        region = rect();
    }
    {
        QPainter layerPainter(&m_layer);
        endUnlessActive(layerPainter);
        m_form.paint(layerPainter, region);
    }
    QPainter painter(this);
    endUnlessActive(painter);
    painter.setClipRegion(event->region());
    // What the window showed before must not blend in.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(*m_paintedAlpha / 255.0);
    painter.drawImage(0, 0, m_layer);
}

void FormWindow::press(QMouseEvent* event, bool secondOfDoubleClick) {
    if (const auto button = buttonOf(event)) {
        m_form.mousePressed(formEvent(event, *button), secondOfDoubleClick);
    }
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    press(event, false);
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, true);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    const Form::MouseEvent moved = formEvent(event, std::nullopt);
    m_form.mouseMoved(moved);
    showCursor(m_form.cursorAt(moved.position));
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto button = buttonOf(event)) {
        m_form.mouseReleased(formEvent(event, *button));
    }
}

void FormWindow::wheelEvent(QWheelEvent* event) {
    m_form.wheelTurned(event->angleDelta().y(), shiftOf(event->modifiers()),
                       event->globalPosition().toPoint());
    event->accept();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (m_form.closeRequested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_form.resized();
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        m_form.windowStateChanged();
    }
}

} // namespace form
