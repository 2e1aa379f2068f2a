#pragma once

#include "Environment.h"

#include <string>

#include <QColor>
#include <QRect>

namespace e2e {

class Process;
class XSession;

// Where the program under test is.
std::string zumekoBinary();
// The application id, the name of the installed menu entry: the windows' class on X11 and
// their app id on Wayland must be this, for docks to show them under the entry.
std::string zumekoAppId();

// The program under test, started as a user starts it: no arguments; `extra` adds to or
// overrides the session's environment (LC_ALL, PATH, HOME...).
Process& launchZumeko(XSession& session, const Environment& extra = {});

// A plain window of one colour at a fixed place, to stand behind the ruler.
Process& launchBackdrop(XSession& session, const QRect& geometry, QRgb colour);

} // namespace e2e
