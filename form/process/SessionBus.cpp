#include "form/process/SessionBus.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <QByteArray>
#include <QFile>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(FORM_HAVE_XCB)
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif
#endif

namespace form {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {

// An address of no transport libdbus knows: connecting fails at once, and nothing is started.
constexpr char kNoBus[] = "disabled:";

bool userBusSocketExists() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        return false;
    }
    const QByteArray socket = runtime + "/bus";
    struct stat status = {};
    return ::stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Whether dbus-launch has a bus of this user's on the X display already: it names it by an X
// selection of the user's name and the machine's id, and hands its address to every later
// autolaunch.
bool autolaunchedBusExists() {
#if defined(FORM_HAVE_XCB)
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return false;
    }
    QByteArray machine;
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile id(QString::fromLatin1(file));
        if (id.open(QIODevice::ReadOnly)) {
            machine = id.readLine().trimmed();
            if (!machine.isEmpty()) {
                break;
            }
        }
    }
    const passwd* user = ::getpwuid(::getuid());
    if (machine.isEmpty() || !user) {
        return false;
    }
    const QByteArray selection =
        QByteArray("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + '_' + machine;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closer(connection,
                                                                                xcb_disconnect);
    if (xcb_connection_has_error(connection)) {
        return false; // Qt will say that the display cannot be reached
    }
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1,
                                              static_cast<uint16_t>(selection.size()),
                                              selection.constData()),
                              nullptr),
        std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false; // never interned: no bus ever took it
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void*)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
#else
    return false;
#endif
}

} // namespace

void startNoSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || userBusSocketExists() ||
        autolaunchedBusExists()) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
}
#else
void startNoSessionBus() {}
#endif

} // namespace form
