#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

class QWidget;

namespace form {

// How a window shows the opacity a form asks for.
enum class OpacityRoute {
    WindowProperty, // the window system blends the whole window (X11 with a compositor)
    Painted,        // the window's own pixels carry the alpha (Wayland)
};

// Whether the desktop lets a program put its windows where it likes, or moves and places
// them itself (Wayland: a program cannot even learn where its window is).
enum class Placing { ByTheProgram, ByTheDesktop };

// The one seam between the form library and the desktop the program runs on. It is chosen
// once, from the platform Qt started with (X11, Wayland, or none at all in tests), and the
// rest of the library asks it rather than the platform: how windows are placed, moved in a
// drag, kept above, made see-through, and brought back from minimised.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Whether xdg-open is how this desktop opens addresses.
    virtual bool opensWithXdgOpen() const { return false; }
    // Whether losing the connection to the display (the X server's or the Wayland
    // compositor's) ends the program with its own line (DisplayLoss.h) instead of Qt's.
    virtual bool endsOnLostDisplay() const { return false; }

    // Who puts a window where it stands at its showing and after a turn.
    virtual Placing placing() const { return Placing::ByTheProgram; }
    // Who moves a window the user drags: where the program cannot follow the pointer across
    // the screen, the desktop's own move carries it.
    virtual Placing dragging() const { return placing(); }
    virtual OpacityRoute opacityRoute() const { return OpacityRoute::WindowProperty; }

    // Each monitor's rectangle on the desktop, in device pixels (Qt's scaling is off).
    virtual std::vector<QRect> monitors() const;
    // Every screen's area together: the union of the monitors, not their bounding box.
    QRegion screens() const;

    // Where the window really is and how big: a window manager may have placed it elsewhere
    // than the program asked without Qt having heard of it.
    virtual QRect geometryOf(const QWidget& window) const;

    // Asks for a frameless window's place and size in one request. A window manager may keep
    // windows inside the screen; see canPlace.
    virtual void place(QWidget& window, QRect geometry);
    // Whether place() would put the window at `geometry` exactly: always inside the screens;
    // outside them it depends on the window manager, which the desktop learns by trying.
    virtual bool canPlace(QWidget& window, QRect geometry);

    // Moves a framed window so that its client area's top-left corner is at `position`, also
    // right after it was shown, before Qt has heard where the window manager put it.
    virtual void moveClientTo(QWidget& window, QPoint position);

    // Asks for a dialog's frame around a framed window: a title bar with a close box only, a
    // window that can be moved and closed but neither resized, minimised nor maximised. Some
    // managers draw more buttons all the same. A closed window comes back as a new native
    // window, so this goes with every showing, before the window is mapped.
    virtual void frameAsDialog(QWidget& window);

    // Called for a frameless window before it first shows, and after each of its showings:
    // where the desktop frames windows whatever their hints say, the window asks otherwise.
    virtual void prepareFrameless(QWidget&) {}
    virtual void framelessShown(QWidget&) {}
    // Called after a framed window's first showing, with the place the program asked for its
    // frame's corner: where the manager puts every new window by its own rule instead, the
    // desktop asks for that place again now that the manager has the window.
    virtual void framedFirstShown(QWidget&, QPoint) {}
    // Brings the window back if the window manager minimised it.
    virtual void restoreIfMinimised(QWidget& window);

    // Starts the desktop's own move of `window`, as in a drag of its title bar with the left
    // button, for where the program cannot place the window itself. The window then moves by
    // the pointer's travel from `anchor` (screen coordinates). Returns whether it started.
    virtual bool startDesktopMove(QWidget& window, QPoint anchor);
    // Calls that move off when the button came up before the desktop took the pointer:
    // otherwise some managers would go on moving the window with no button held.
    virtual void cancelDesktopMove(QWidget& window);
    // Whether the desktop's own move may carry a window past the screen's edges where the
    // program's requests cannot (a manager whose move leaves a window stuck to the pointer
    // after a quick click is better left to clamp).
    virtual bool desktopMoveGoesOffScreen() const { return false; }
    // Whether a frameless window just shown is held at the place the program asked for while
    // the window manager takes it in (PlaceKeeper): not where the desktop's back-end already
    // places each shown window once it is up.
    virtual bool holdsShownWindowsInPlace() const { return placing() == Placing::ByTheProgram; }

protected:
    Desktop() = default;
};

// Tells the desktop's choice the path of sway's command socket, which the program's start read
// from its environment (SWAYSOCK), where it runs in a sway session; empty: none. Must come
// before desktop() is first asked for; without it the program knows of no sway session.
void useSwaySocket(const QString& path);

// The desktop the program runs on, chosen the first time it is asked for (Qt's application
// object must exist by then) and kept for the program's life.
Desktop& desktop();

} // namespace form
