// The signals that ask a program to end close the ruler as its close button does. Each case
// runs in a child process of its own: the signals' handling stays with the process.
#include "WindowSet.h"
#include "form/process/TerminationSignal.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class EndSignals : public ::testing::TestWithParam<int> {
protected:
    // The child re-runs this program from its start rather than copying a process that has
    // Qt's threads running.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The signal comes before the event loop runs, as early as it can: the loop still closes
// the main form and the program ends with success.
TEST_P(EndSignals, ClosesTheMainFormAndEndsWithSuccess) {
    EXPECT_EXIT(
        {
            WindowSet windows;
            form::closeMainFormOnEndSignals(windows.application());
            std::raise(GetParam());
            const int code = windows.application().run();
            std::exit(Form1 == nullptr || Form1->visible() ? 2 : code);
        },
        ::testing::ExitedWithCode(0), "");
}

// A second signal before the first has been handled ends the program at once, as the
// second signal's default action does.
TEST_P(EndSignals, ASecondSignalWhileClosingEndsTheProgramAtOnce) {
    const int second = GetParam() == SIGTERM ? SIGINT : SIGTERM;
    EXPECT_EXIT(
        {
            WindowSet windows;
            form::closeMainFormOnEndSignals(windows.application());
            std::raise(GetParam());
            std::raise(second);
            std::exit(3); // not reached when the second signal ends the program
        },
        ::testing::KilledBySignal(second), "");
}

// Stuck where its event loop cannot act (Qt's start once waited forever for a thread it could
// not make), the program still ends a few seconds after the signal, as the signal's default
// action ends it.
TEST_P(EndSignals, EndsAProgramStuckBeforeItsEventLoop) {
    EXPECT_EXIT(
        {
            form::catchEndSignals();
            std::raise(GetParam());
            for (;;) {
                ::pause();
            }
        },
        ::testing::KilledBySignal(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& row) {
                             switch (row.param) {
                             case SIGTERM:
                                 return std::string("SIGTERM");
                             case SIGINT:
                                 return std::string("SIGINT");
                             default:
                                 return std::string("SIGHUP");
                             }
                         });

} // namespace
