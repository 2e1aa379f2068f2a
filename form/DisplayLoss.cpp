/*
 * Ends the process with a line on stderr and exit status 1 once the display connection breaks,
 * noticed either through Qt's message stream or, in X11 builds, through Xlib's I/O error handler.
 */
#include "DisplayLoss.h"

#include "Desktop.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <unistd.h>

#if defined(ZUMEKO_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace form {
namespace {

[[noreturn]] void endForLostDisplay() {
    static const char message[] = "zumeko: lost the connection to the display\n";
    // Only async-signal-safe calls: this may run in Qt's event reader thread or in Xlib.
    [[maybe_unused]] const auto written = ::write(2, message, sizeof message - 1);
    ::_exit(1);
}

QtMessageHandler previousHandler = nullptr;

void watchQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only the opening words are compared, so a report worded differently is passed on like any
    // other message.
    if (message.startsWith(QStringLiteral("The X11 connection broke"))) {
        endForLostDisplay();
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    } else {
        qt_message_output(type, context, message);
    }
}

#if defined(ZUMEKO_HAVE_X11)
int onXlibInputOutputError(Display*) {
    endForLostDisplay();
}
#endif

} // namespace

// Call this once: a second call would store watchQtNotes as its own previousHandler, and the first
// message passed on would recurse without end.
void endQuietlyWhenTheDisplayIsLost() {
    if (!desktop().endsOnLostDisplay()) {
        return;
    }
    previousHandler = qInstallMessageHandler(watchQtNotes);
#if defined(ZUMEKO_HAVE_X11)
    XSetIOErrorHandler(onXlibInputOutputError);
#endif
}

} // namespace form
