#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

class QWidget;

// The X11 protocol as the X11 back-end speaks it: through Qt's own xcb connection, so that one
// client library talks to the one server. Each function does nothing (or answers nothing)
// where Qt does not run on an X server.
namespace form::x11 {

// Qt's connection to the X server, or null.
xcb_connection_t* connection();
xcb_window_t rootWindow(xcb_connection_t* xcb);
// The atom of `name`, asked of the server once for the program's life: an atom stays the same
// for as long as the server runs, and the program has one server. XCB_ATOM_NONE where the
// server did not answer.
xcb_atom_t atom(xcb_connection_t* xcb, const char* name);

xcb_window_t idOf(const QWidget& window);

// The window property `name` of type `type`, as bytes; empty when it is not there.
QByteArray property(xcb_window_t window, const char* name, const char* type);
// The first 32-bit item of a property, if it has one.
std::optional<std::uint32_t> firstItem(const QByteArray& bytes);

// The running window manager's name as it announces itself, empty when none runs.
QString managerName();
// Whether the X server is XWayland, the X server of a Wayland session.
bool serverIsXWayland();

// Where the window stands on the screen and how big it is, as the server says; Qt's idea of
// it where the window has no native window yet.
QRect geometryOf(const QWidget& window);
// Whether the window manager has minimised (iconified) the window.
bool isMinimised(const QWidget& window);

// Requests that go out at once, past Qt, which may believe the window is already there.
void requestGeometry(const QWidget& window, QRect geometry);
void requestPlace(const QWidget& window, QPoint position);
// As a pager (a task bar) asks the window manager: some managers honour only that.
void requestGeometryAsPager(const QWidget& window, QRect geometry);
// Mapping a minimised window again is how a program asks for it back.
void map(const QWidget& window);

// Hands the pointer, which a press gave the program, over to the window manager's own move of
// the window, as in a drag of its title bar with the left button from `anchor`.
void startManagerMove(const QWidget& window, QPoint anchor);
void cancelManagerMove(const QWidget& window);

} // namespace form::x11
