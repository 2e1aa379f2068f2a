#include "form/process/TerminationSignal.h"

#include "form/process/Application.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace form {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A request to end that the event loop has not taken up this long after means that the
// program is stuck where the loop cannot act (Qt's start waiting for a thread that never ran):
// it then ends as the signal's default does. The loop normally takes it up in milliseconds.
constexpr unsigned kSecondsToTakeUp = 3;

// The signal handler may only make async-signal-safe calls, so it writes a byte into this
// pipe, and the event loop, watching the other end, does the closing.
int wakeRead = -1;
int wakeWrite = -1;
volatile sig_atomic_t asked = 0; // the first signal received

void restoreDefault(int signal) {
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
}

void onOverdue(int) {
    restoreDefault(asked);
    // To the process, not this thread: any thread that does not block the signal takes it.
    ::kill(::getpid(), asked);
}

void onEndSignal(int signal) {
    if (asked) {
        // The first request is still being handled: give the signal its default action,
        // which ends the program when this handler returns (the signal is blocked in here).
        restoreDefault(signal);
        ::raise(signal);
        return;
    }
    asked = signal;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeWrite, &byte, 1);
    struct sigaction overdue = {};
    overdue.sa_handler = onOverdue;
    sigemptyset(&overdue.sa_mask);
    ::sigaction(SIGALRM, &overdue, nullptr);
    ::alarm(kSecondsToTakeUp);
}

} // namespace

void catchEndSignals() {
    if (wakeRead >= 0) {
        return;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // the signals keep their default action: ending the program at once
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    // One handler at a time, whichever of the signals comes, so `asked` is never raced.
    sigemptyset(&action.sa_mask);
    for (int signal : kEndSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

void closeMainFormOnEndSignals(Application& application) {
    catchEndSignals();
    if (wakeRead < 0) {
        return;
    }
    // Owned by Qt's application object, so it goes before the event loop it belongs to. A
    // byte written before this existed is read as soon as the event loop runs.
    auto* notifier =
        new QSocketNotifier(wakeRead, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [&application] {
        char drained[16];
        while (::read(wakeRead, drained, sizeof drained) > 0) {
        }
        // Taken up: the program ends its usual way, however long its clean-up takes.
        ::alarm(0);
        if (Form* main = application.mainForm()) {
            main->close();
        } else {
            application.terminate();
        }
    });
}

} // namespace form

#else

namespace form {

void catchEndSignals() {}
void closeMainFormOnEndSignals(Application&) {}

} // namespace form

#endif
