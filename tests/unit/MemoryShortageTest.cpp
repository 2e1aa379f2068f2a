// When memory runs short after start, the program ends with code 1 and its one line. Each case
// runs in a child process of its own: the handlers stay with the process.
#include "form/core/MemoryShortage.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

class MemoryShortage : public ::testing::Test {
protected:
    // The child re-runs this program from its start rather than copying a process that has
    // Qt's threads running.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The program's words for it.
constexpr char kShortOfMemory[] = "a program: memory ran short";
// That line alone; where the tests run without a runtime folder, Qt notes that at start.
constexpr char kTheOneLine[] = "^(QStandardPaths: [^\n]*\n)?a program: memory ran short\n$";

// The event loop as the program runs it: nothing around it catches an exception.
void runTheEventLoop() noexcept {
    QCoreApplication::exec();
}

// Qt's containers throw std::bad_alloc when malloc fails, and so does operator new. Let
// through by an event handler, it passes Qt's event loop, which notes it in four lines, and
// nothing catches it; in a thread of Qt's own (its D-Bus connection) nothing catches it
// either. Either way: no abort and no note of Qt's, but the one line and code 1.
TEST_F(MemoryShortage, ABadAllocFromAnEventHandlerEndsWithCodeOneAndOneLine) {
    EXPECT_EXIT(
        {
            form::endWhenMemoryRunsShort(kShortOfMemory);
            QTimer::singleShot(0, QCoreApplication::instance(), [] { throw std::bad_alloc(); });
            runTheEventLoop();
            std::exit(3); // not reached when the exception ends the program
        },
        ::testing::ExitedWithCode(1), kTheOneLine);
}

TEST_F(MemoryShortage, ABadAllocThatNothingCatchesEndsWithCodeOneAndOneLine) {
    EXPECT_EXIT(
        {
            form::endWhenMemoryRunsShort(kShortOfMemory);
            std::thread([] { throw std::bad_alloc(); }).join();
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), kTheOneLine);
}

// Any other exception that nothing catches still ends the program as C++ has it: an abort
// that names the exception, after Qt's note where it passed the event loop.
TEST_F(MemoryShortage, OtherUncaughtExceptionsStillAbort) {
    EXPECT_EXIT(
        {
            form::endWhenMemoryRunsShort(kShortOfMemory);
            std::thread([] { throw std::runtime_error("a fault of another kind"); }).join();
            std::exit(3);
        },
        ::testing::KilledBySignal(SIGABRT), "a fault of another kind");
    EXPECT_EXIT(
        {
            form::endWhenMemoryRunsShort(kShortOfMemory);
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [] { throw std::runtime_error("a fault of another kind"); });
            runTheEventLoop();
            std::exit(3);
        },
        ::testing::KilledBySignal(SIGABRT),
        "Qt has caught an exception thrown from an event handler(.|\n)*a fault of another kind");
}

} // namespace
