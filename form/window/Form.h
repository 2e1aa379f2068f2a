#pragma once

#include "form/core/Control.h"
#include "form/core/ControlStack.h"
#include "form/core/MouseReceiver.h"
#include "form/core/MouseRouter.h"
#include "form/core/Occlusion.h"
#include "form/core/RepaintBatch.h"
#include "form/core/Types.h"
#include "form/placement/DesktopWindow.h"
#include "form/window/FormOwner.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QWidget;

namespace form {

class FormWindow;
class WindowDrag;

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

// A top-level window hosting a fixed stack of windowless controls, made of these parts:
// - the controls, in stack order (ControlStack);
// - the mouse routing to them, with capture and click (MouseRouter);
// - while the window is dragged, the drag, which takes the mouse until it ends (WindowDrag);
// - the repaints collected between paints (RepaintBatch);
// - the window's state towards the desktop: place, size, showing, opacity (DesktopWindow);
// - the native window that turns Qt's events into the form's (FormWindow).
class Form : public Component, public ControlHost {
public:
    Form(FormOwner& owner, const FormSettings& settings);
    ~Form() override;

    // --- controls, in stack order, bottom first
    template <class C, class... Args> C& addControl(Args&&... args) {
        return m_controls.add<C>(*this, std::forward<Args>(args)...);
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls.all(); }
    Control* findControl(const QString& name) const { return m_controls.find(name); }
    // The topmost visible control at `point` (window coordinates), or null.
    Control* controlAt(QPoint point) const { return m_controls.at(point); }

    FormHandlers formHandlers;

    // --- window
    int left() const { return m_place.geometry().left(); }
    int top() const { return m_place.geometry().top(); }
    int width() const { return m_place.geometry().width(); }
    int height() const { return m_place.geometry().height(); }
    void setLeft(int left);
    void setTop(int top);
    // The top-left corner stays where it is, also when the far end then lies past the
    // screen's edge.
    void setWidth(int width);
    void setHeight(int height);
    // Place and size in one request.
    void setGeometry(const QRect& geometry);
    QRect clientRect() const { return QRect(0, 0, width(), height()); }

    bool visible() const { return m_place.visible(); }
    bool shownBefore() const { return m_place.shownBefore(); }
    // The controls that must stay on a monitor for the user to reach them when the screens
    // change (Reach.h); none: the title bar of a framed form, a frameless form whole.
    void setReachableParts(std::vector<const Control*> parts) { m_reachable = std::move(parts); }
    const std::vector<const Control*>& reachableParts() const { return m_reachable; }
    // Makes it visible and brings it to the front, active; a minimised window comes back.
    // A dialog comes back exactly where it was when it was last closed or hidden.
    void show();
    void hide();
    void close(); // a close request, as from the window's close box

    std::uint8_t alphaBlendValue() const { return m_alpha; }
    void setAlphaBlendValue(std::uint8_t alpha);

    // The screen's logical pixels per inch, as read once when the program started.
    int pixelsPerInch() const { return m_pixelsPerInch; }
    // The whole factor the form's 96-dpi design is drawn at: its description's places and
    // sizes, its pictures pixel for pixel and its fonts. Handlers measure in device pixels
    // and scale the design's distances they use with scaled().
    int layoutScale() const { return m_layoutScale; }
    int scaled(int designPixels) const { return designPixels * m_layoutScale; }
    QRect scaled(const QRect& design) const {
        return {design.topLeft() * m_layoutScale, design.size() * m_layoutScale};
    }

    // Lets go of the mouse capture that a left press on a control took.
    void releaseCapture() { m_router.releaseCapture(); }
    // Called while a press is handled: the window then follows the mouse until the left
    // button comes up, as in a drag on a title bar, the grabbed point staying under the
    // pointer. Only a left press can drive such a move; after any other press this does
    // nothing.
    void dragWithMouse();
    bool dragging() const { return m_drag != nullptr; }

    // --- repaints (ControlHost)
    void invalidate(const QRect& rect) override { m_repaints.invalidate(rect); }
    void controlChanging(Control& control) override { m_repaints.controlChanging(control); }
    void flushChanges() override { m_repaints.flush(); }

    // Runs the creation handler; the application calls it once the form's global reference
    // is set.
    void runCreateHandler();

    // The native window, for the platform code of this library and for tests.
    QWidget* window() const override;

    // Largest window length the window system accepts (X11 stores sizes in 16 bits, signed).
    static constexpr int kMaxLength = 32767;

    // --- events from the native window (FormWindow); public for it alone and for tests
    using MouseEvent = form::MouseEvent;
    void mousePressed(const MouseEvent& event, bool secondOfDoubleClick);
    void mouseMoved(const MouseEvent& event);
    void mouseReleased(const MouseEvent& event);
    void wheelTurned(int delta, ShiftState shift, QPoint position);
    bool closeRequested();
    void activated();
    void resized();
    void windowStateChanged();
    void paint(QPainter& painter, const QRegion& region);
    // The colour the form shows where no control paints.
    QRgb color() const { return m_color; }
    // The region the last paint covered, and how many pixels all paints have covered: what a
    // change cost to show.
    const QRegion& lastPaintedRegion() const { return m_lastPainted; }
    long long paintedPixels() const { return m_paintedPixels; }
    QString hintAt(QPoint point, QRect* area) const;
    Cursor cursorAt(QPoint point) const;

private:
    // The drag while one lasts, else the controls' routing.
    MouseReceiver& mouseReceiver();
    // Forgets a drag that is over; a drag ended by a new press hands that press on.
    void afterDragEvent(const MouseEvent& event, bool secondOfDoubleClick);

    FormOwner& m_owner;
    int m_pixelsPerInch;
    int m_layoutScale; // before the window, which is made at the scaled size
    QRgb m_color;
    std::unique_ptr<FormWindow> m_window;
    DesktopWindow m_place;
    // The controls, declared after the window, are destroyed before it: a control may hold a
    // child widget that the window owns.
    ControlStack m_controls;
    RepaintBatch m_repaints;
    MouseRouter m_router;
    std::unique_ptr<WindowDrag> m_drag;
    std::vector<const Control*> m_reachable;
    std::uint8_t m_alpha = 255;
    int m_wheelAccumulator = 0;
    QRegion m_lastPainted;
    long long m_paintedPixels = 0;
    // During a paint, the controls top first and the pieces they show of a rectangle (a control
    // hidden in part shows in up to kMostPieces); kept to save allocations on every mouse move.
    std::vector<Layer> m_layers;
    std::vector<ShownPiece> m_shownPieces;
    // The most pieces a control is painted in where opaque controls hide parts of it.
    static constexpr int kMostPieces = 2;
};

} // namespace form
