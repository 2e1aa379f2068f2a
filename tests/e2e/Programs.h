#pragma once

#include "Environment.h"

#include <string>
#include <vector>

#include <QColor>
#include <QRect>

namespace e2e {

class Process;
class XSession;

// Where the program under test is: the one built with these tests, or the one that
// ZUMEKO_E2E_PROGRAM names.
std::string zumekoBinary();
// The same program built without the sanitizers, for tests that limit its memory, which
// AddressSanitizer cannot bear; ZUMEKO_E2E_PROGRAM names another build here too.
std::string plainZumekoBinary();
// A window of one colour (Backdrop.cpp): X Y WIDTH HEIGHT #RRGGBB.
std::string backdropBinary();
// The pointer of a headless wlroots compositor (wayland/VirtualPointer.cpp).
std::string virtualPointerBinary();
// The pointer of a headless KWin, through its fake-input protocol (wayland/FakePointer.cpp).
std::string fakePointerBinary();
// Scripts and screenshots of a running KWin over its session bus (kwin/KWinControl.cpp).
std::string kwinControlBinary();
// The application id, the name of the installed menu entry: the windows' class on X11 and
// their app id on Wayland must be this, for docks to show them under the entry.
std::string zumekoAppId();

// The program under test, started as a user starts it: no arguments; `extra` adds to or
// overrides the session's environment (LC_ALL, PATH, HOME...).
Process& launchZumeko(XSession& session, const Environment& extra = {});
// The same, with a command line the program is meant to ignore.
Process& launchZumekoWithArguments(XSession& session, const std::vector<std::string>& arguments);

// The command line of a window of one colour standing at `geometry`.
std::vector<std::string> backdropCommand(const QRect& geometry, QRgb colour);
// A plain window of one colour at a fixed place, to stand behind the ruler.
Process& launchBackdrop(XSession& session, const QRect& geometry, QRgb colour);

} // namespace e2e
