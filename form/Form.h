#pragma once

#include "Control.h"
#include "Types.h"
#include "WindowDrag.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace form {

class Application;
class FormWindow;

enum class Frame {
    None,   // no title bar, no border
    Dialog, // title bar with a close box only, not resizable
};

// The window-level settings of a form's description.
struct FormSettings {
    QString title;
    Frame frame = Frame::None;
    QRect bounds; // left, top of the window; width, height of the client area
    QRgb color = rgb(240, 240, 240);
    bool buttonFaceColor = false; // the desktop's colour for buttons and dialogs, not `color`
    bool stayOnTop = false;
    std::optional<std::uint8_t> alphaBlend; // whole-window opacity, when the form uses it
};

// Handlers a form itself can carry. Empty ones are not called.
struct FormHandlers {
    std::function<void(Component* sender)> create;
    std::function<void(Component* sender, bool& canClose)> closeQuery;
    std::function<void(Component* sender)> activate;
    // Moves over parts of the client area that no control covers.
    std::function<void(Component* sender, ShiftState, int x, int y)> mouseMove;
    std::function<void(Component* sender, ShiftState, QPoint mousePos, bool& handled)> wheelDown;
    std::function<void(Component* sender, ShiftState, QPoint mousePos, bool& handled)> wheelUp;
};

// A top-level window hosting a fixed stack of windowless controls. It paints them bottom to
// top and routes every mouse event to one of them:
//  1. after a left press on a control, every event goes to that control until the left
//     button is released (unless a handler releases the capture); should the release go
//     astray, the first event that shows the left button up ends the capture with a release
//     delivered to that control;
//  2. otherwise to the topmost visible control whose rectangle holds the point;
//  3. a control without a handler for the event swallows it;
//  4. only where no control lies does the form's own move handler see the mouse.
// A click is a left press and release on the same control with the release inside it; the
// second press of a double click is a press but makes no click.
class Form : public Component {
public:
    Form(Application& application, const FormSettings& settings);
    ~Form() override;

    Application& application() const { return m_application; }

    // --- controls, in stack order, bottom first
    template <class C, class... Args> C& addControl(Args&&... args) {
        auto control = std::make_unique<C>(*this, std::forward<Args>(args)...);
        C& result = *control;
        m_controls.push_back(std::move(control));
        return result;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    Control* findControl(const QString& name) const;
    // The topmost visible control at `point` (window coordinates), or null.
    Control* controlAt(QPoint point) const;

    FormHandlers formHandlers;

    // --- window
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    QRect clientRect() const { return QRect(0, 0, width(), height()); }

    bool visible() const;
    // Makes it visible and brings it to the front, active; a minimised window comes back.
    // A dialog comes back exactly where it was when it was last closed or hidden.
    void show();
    void hide();
    void close(); // a close request, as from the window's close box

    std::uint8_t alphaBlendValue() const { return m_alpha; }
    void setAlphaBlendValue(std::uint8_t alpha);

    // The screen's logical pixels per inch, as read once when the program started.
    int pixelsPerInch() const { return m_pixelsPerInch; }

    // Lets go of the mouse capture that a left press on a control took.
    void releaseCapture();
    // Called while a press is handled: the window then follows the mouse until the left
    // button comes up, as in a drag on a title bar, the grabbed point staying under the
    // pointer. Only a left press can drive such a move; after any other press this does
    // nothing. How the window is moved depends on the desktop (see WindowDrag).
    void dragWithMouse();
    bool dragging() const { return m_drag.has_value(); }

    // Repaints `rect` (window coordinates) at the next paint. Everything invalidated before
    // a paint is repainted as one rectangle, their bounding box: the window system then gets
    // the new pixels in one write, where a region of several pieces costs one write each.
    void invalidate(const QRect& rect);
    // A control is about to change its place, visibility or look; before the next paint the
    // form repaints where it was shown and where it then is.
    void controlChanging(Control& control);
    // Turns the pending changes of controls into repaints; runs before every paint.
    void flushChanges();

    // Runs the creation handler; the application calls it once the form's global reference
    // is set.
    void runCreateHandler();

    // The native window, for the platform code of this library and for tests.
    QWidget* window() const;

    // Largest window length the window system accepts (X11 stores sizes in 16 bits, signed).
    static constexpr int kMaxLength = 32767;

    // --- events from the native window (FormWindow); public for it alone and for tests
    struct MouseEvent {
        MouseButton button = MouseButton::Left; // of a press or a release
        MouseButtons held;                      // after the event
        ShiftState shift;
        QPoint position;       // window coordinates
        QPoint globalPosition; // screen coordinates
    };
    void mousePressed(const MouseEvent& event, bool secondOfDoubleClick);
    void mouseMoved(const MouseEvent& event);
    void mouseReleased(const MouseEvent& event);
    void wheelTurned(int delta, ShiftState shift, QPoint position);
    bool closeRequested();
    void activated();
    void resized();
    void paint(QPainter& painter, const QRegion& region);
    // The region the last paint covered, and how many pixels all paints have covered: what a
    // change cost to show.
    const QRegion& lastPaintedRegion() const { return m_lastPainted; }
    long long paintedPixels() const { return m_paintedPixels; }
    QString hintAt(QPoint point, QRect* area) const;
    Cursor cursorAt(QPoint point) const;

private:
    // The left button came up without its release reaching the capturing control: the
    // control gets the release all the same, where `event` says the mouse is.
    void endLostCapture(const MouseEvent& event);
    // A window manager may have placed or sized the window otherwise than the program asked,
    // without Qt hearing of it (mutter clamps to the screen); a press, which may start a
    // drag or a resize from the window's geometry, first takes the geometry the server
    // reports as Qt's.
    void adoptRealGeometry();
    // Remembers where a dialog is, for its next showing.
    void rememberPlace();
    // Where an event lies in window terms: while a control holds the mouse, measured from
    // where the window was when the press came, so that a drag follows the mouse on the
    // screen even when the window manager moves the window meanwhile.
    QPoint positionOf(const MouseEvent& event) const;

    Application& m_application;
    std::unique_ptr<FormWindow> m_window;
    std::vector<std::unique_ptr<Control>> m_controls;
    Frame m_frame;
    QRgb m_color;
    std::uint8_t m_alpha = 255;
    bool m_paintsOpacity = false; // on Wayland, where the window system blends no window
    int m_pixelsPerInch;
    int m_wheelAccumulator = 0;

    Control* m_capture = nullptr; // took the left press; gets everything until the release
    Control* m_clickCandidate = nullptr;
    QPoint m_pressGlobal;
    QPoint m_captureOrigin; // the client area's screen position at the capturing press
    std::optional<MouseButton> m_pressing; // the button of the press being handled
    std::optional<WindowDrag> m_drag;
    std::optional<QPoint> m_leftAt; // where a dialog's client area was when last closed or hidden
    std::vector<Control*> m_changing;
    QRect m_pendingRepaint; // the bounding box of what was invalidated since the last paint
    QRegion m_lastPainted;
    long long m_paintedPixels = 0;
};

} // namespace form
