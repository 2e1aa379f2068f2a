#pragma once

#include "form/core/Types.h"

#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace form {

class Control;

// What a control needs of the window it lies in: to have its pixels repainted, and a native
// window for the few controls that use one.
class ControlHost {
public:
    // Repaints `rect` (window coordinates) at the next paint.
    virtual void invalidate(const QRect& rect) = 0;
    // `control` is about to change its place, visibility or look; before the next paint the
    // host repaints where it was shown and where it then is.
    virtual void controlChanging(Control& control) = 0;
    // Turns the pending changes of controls into repaints; runs before every paint.
    virtual void flushChanges() = 0;
    // The native window, or null where there is none (tests of the routing alone).
    virtual QWidget* window() const = 0;

protected:
    ~ControlHost() = default;
};

// The handlers a control can carry. An empty handler means the control has none for that
// event; the event is then swallowed by the control all the same.
struct ControlHandlers {
    std::function<void(Component* sender)> click;
    std::function<void(Component* sender, MouseButton, ShiftState, int x, int y)> press;
    std::function<void(Component* sender, ShiftState, int x, int y)> move;
    std::function<void(Component* sender, MouseButton, ShiftState, int x, int y)> release;
};

// A windowless control: a rectangle in its form's client area that paints itself and takes
// the mouse where it lies topmost. Position changes and visibility changes repaint exactly
// the pixels they affect.
class Control : public Component {
public:
    Control(ControlHost& owner, QString name, const QRect& bounds);

    const QString& name() const { return m_name; }
    ControlHost& owner() const { return m_owner; }

    QRect boundsRect() const { return m_bounds; }
    int left() const { return m_bounds.left(); }
    int top() const { return m_bounds.top(); }
    int width() const { return m_bounds.width(); }
    int height() const { return m_bounds.height(); }
    void setLeft(int left);
    void setTop(int top);
    void setBounds(const QRect& bounds);

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    Cursor cursor = Cursor::Arrow;
    QString hint; // empty: no tooltip
    Align align = Align::None;
    ControlHandlers handlers;

    // Paints the part of the control that lies in `dirty` (window coordinates).
    virtual void paint(QPainter& painter, const QRect& dirty) const = 0;
    // The part of its bounds where the control paints every pixel itself, none see-through
    // (window coordinates): what lies below it need not be painted there. Empty by default.
    virtual QRect opaqueRect() const { return {}; }
    // The form is about to be shown; controls that need a native widget make it now.
    virtual void formShowing() {}

    // Where the control was last shown (empty when hidden), and forgets its pending change;
    // the form calls this when it turns changes into repaints.
    QRect takeChange();

protected:
    // Asks the form to repaint `rect`, given in window coordinates.
    void invalidate(const QRect& rect) const;
    // Must be called before the control's place, visibility or whole look changes. The form
    // then repaints, once, where the control was shown and where it ends up, however many
    // changes a handler makes in between.
    void aboutToChange();

private:
    ControlHost& m_owner;
    QString m_name;
    QRect m_bounds;
    bool m_visible = true;
    bool m_changing = false;
    QRect m_shownBefore; // where the control was shown when its pending change began
};

} // namespace form
