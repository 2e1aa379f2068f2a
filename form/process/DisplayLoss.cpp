#include "form/process/DisplayLoss.h"

#include "form/core/MemoryShortage.h"
#include "form/desktop/Desktop.h"

#include <QGuiApplication>
#include <QString>
#include <atomic>
#include <string>
#include <unistd.h>

#if defined(FORM_HAVE_X11)
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#endif

namespace form {
namespace {

#if defined(FORM_HAVE_X11)
xcb_connection_t* connection = nullptr;
#endif
std::string lostLine; // with its end, ready to be written from anywhere
std::atomic_flag ending = ATOMIC_FLAG_INIT;

[[noreturn]] void endForLostDisplay() {
    // Qt's event reader and the main thread may both find the connection broken: the line is
    // written once, and the thread that comes second waits for the first one's exit.
    if (ending.test_and_set()) {
        for (;;) {
            ::pause();
        }
    }
#if defined(FORM_HAVE_X11)
    // xcb also closes the connection when it runs out of memory for a request or a reply:
    // then the display is fine, and it is memory that ran short.
    if (connection && xcb_connection_has_error(connection) == XCB_CONN_CLOSED_MEM_INSUFFICIENT) {
        endForLackOfMemory();
    }
#endif
    // Only async-signal-safe calls: this may run in Qt's event reader thread or in Xlib.
    [[maybe_unused]] const auto written = ::write(2, lostLine.data(), lostLine.size());
    ::_exit(1);
}

QtMessageHandler previousHandler = nullptr;

// Whether the connection to the X server has broken, though Qt may not have said so yet.
bool connectionBroke() {
#if defined(FORM_HAVE_X11)
    return connection && xcb_connection_has_error(connection) != 0;
#else
    return false;
#endif
}

void watchQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A note Qt makes once the connection has broken (a paint that could not get its shared
    // memory from a server that is gone, say) is the same loss, said before Qt notices it:
    // the program ends with its one line instead. Qt's Wayland plugin ends the program itself
    // right after its note that the compositor's socket broke: the note is the one sign of it
    // the program gets, and the program ends here first.
    if (message.startsWith(QStringLiteral("The X11 connection broke")) ||
        message.startsWith(QStringLiteral("The Wayland connection broke")) || connectionBroke()) {
        endForLostDisplay();
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    } else {
        qt_message_output(type, context, message);
    }
}

#if defined(FORM_HAVE_X11)
int onXlibInputOutputError(Display*) {
    endForLostDisplay();
}
#endif

} // namespace

void endQuietlyWhenTheDisplayIsLost(const char* line) {
    if (!desktop().endsOnLostDisplay()) {
        return;
    }
    lostLine = std::string(line) + '\n';
    previousHandler = qInstallMessageHandler(watchQtNotes);
#if defined(FORM_HAVE_X11)
    if (const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        connection = x11->connection();
    }
    // Xlib stays for this alone: Qt opens its display through Xlib, whose handler of a broken
    // connection (two lines, then exit) runs before Qt hears of it, and only Xlib replaces it.
    XSetIOErrorHandler(onXlibInputOutputError);
#endif
}

} // namespace form
