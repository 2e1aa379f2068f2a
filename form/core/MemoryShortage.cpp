#include "form/core/MemoryShortage.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <unistd.h>
#include <utility>

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#endif

namespace form {
namespace {

QtMessageHandler previousHandler = nullptr;
std::terminate_handler previousTerminate = nullptr;
// With its end, ready to be written from anywhere; the program gives its own words for it.
std::string shortLine = "out of memory\n";

// Whether the exception being handled, if any, is a std::bad_alloc.
bool handlingBadAlloc() {
    const std::exception_ptr exception = std::current_exception();
    if (!exception) {
        return false;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Qt's note that an exception escaped an event handler, which it makes while the exception
// passes through its event loop, before anything has caught it.
QString exceptionNote;

bool saysAnExceptionEscaped(const QString& note) {
    return note.startsWith(
        QLatin1String("Qt has caught an exception thrown from an event handler"));
}

void watchQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (saysAThreadCouldNotStart(message)) {
        endForLackOfMemory();
    }
    // Which exception it is shows only once nothing has caught it: a std::bad_alloc is then
    // said in the one line, anything else after Qt's note.
    if (std::uncaught_exceptions() > 0 && saysAnExceptionEscaped(message)) {
        exceptionNote = message;
        return;
    }
    previousHandler(type, context, message);
}

// An exception that nothing caught, in any thread: a std::bad_alloc is memory that ran
// short; anything else goes to the usual handler, which names it and aborts.
void onUncaughtException() {
    if (handlingBadAlloc()) {
        endForLackOfMemory();
    }
    if (!exceptionNote.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(exceptionNote));
    }
    if (previousTerminate) {
        previousTerminate();
    }
    std::abort();
}

} // namespace

void endForLackOfMemory() {
    [[maybe_unused]] const auto written = ::write(2, shortLine.data(), shortLine.size());
    ::_exit(1);
}

bool roomFor(std::size_t bytes) {
#if defined(Q_OS_UNIX)
    // Writable, so that a limit on data counts it as well as one on the address space.
    void* probe = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) {
        return false;
    }
    ::munmap(probe, bytes);
#else
    (void)bytes;
#endif
    return true;
}

void endWhenMemoryRunsShort(const char* line) {
    shortLine = std::string(line) + '\n';
    static bool watching = false;
    if (std::exchange(watching, true)) {
        return;
    }
    previousTerminate = std::set_terminate(onUncaughtException);
    previousHandler = qInstallMessageHandler(watchQtNotes);
}

bool saysAThreadCouldNotStart(const QString& note) {
    // QThread::start() says so and carries on; whoever waits for the thread then waits forever
    // (Qt's X11 event reader, its D-Bus connection at the first window shown).
    return note.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

} // namespace form
