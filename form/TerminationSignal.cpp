#include "TerminationSignal.h"

#include "Application.h"

#include <QtGlobal>

// Only Unix desktops send SIGTERM to end a program (and only they have Wayland).
#if defined(Q_OS_UNIX)

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace form {
namespace {

// The signal handler may only make async-signal-safe calls, so it writes a byte into this
// pipe, and the event loop, watching the other end, does the closing.
int wakeRead = -1;
int wakeWrite = -1;

void wake(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeWrite, &byte, 1);
}

} // namespace

void closeMainFormOnTermination(Application& application) {
    if (wakeRead >= 0) {
        return;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // SIGTERM keeps its default action: ending the program at once
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
    // Owned by Qt's application object, so it goes before the event loop it belongs to.
    auto* notifier =
        new QSocketNotifier(wakeRead, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [&application] {
        char drained[16];
        while (::read(wakeRead, drained, sizeof drained) > 0) {
        }
        if (Form* main = application.mainForm()) {
            main->close();
        } else {
            application.terminate();
        }
    });
    struct sigaction action = {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace form

#else

namespace form {

void closeMainFormOnTermination(Application&) {}

} // namespace form

#endif
