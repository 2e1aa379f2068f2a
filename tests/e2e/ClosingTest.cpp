// Closing the ruler the way a user does ends the program.
#include "CaseNames.h"
#include "Input.h"
#include "Programs.h"
#include "XSession.h"
#include "XWindows.h"

#include <csignal>
#include <gtest/gtest.h>

using namespace e2e;

TEST(Closing, AltF4OnTheRulerEndsTheProgramSuccessfully) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);

    // openbox's Alt+F4 closes the focused window, with WM_DELETE_WINDOW.
    std::string active = "nothing";
    const bool focused = waitUntil(kStartTimeout, [&] {
        const auto value = rootProperty(session, "_NET_ACTIVE_WINDOW");
        active = value.value_or("nothing");
        return value && windowIdIn(*value) == ruler.id;
    });
    ASSERT_TRUE(focused) << "the ruler " << hexId(ruler.id) << " never got the focus; "
                         << "the active window stayed " << active;
    ASSERT_TRUE(zumeko.isRunning());

    // What the user would see if the program kept running: is the ruler still on screen?
    const auto rulerState = [&] {
        const auto now = windowInfo(session, ruler.id);
        const std::string shown = !now            ? "the ruler window is gone"
                                  : now->viewable ? "the ruler is still shown"
                                                  : "the ruler is hidden";
        return shown + ", the active window is " +
               rootProperty(session, "_NET_ACTIVE_WINDOW").value_or("none");
    };
    input::pressKeys(session, "alt+F4");

    const auto status = zumeko.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after Alt+F4: " << zumeko.describe() << "; " << rulerState();
    EXPECT_TRUE(status->isSuccess()) << "closing the ruler: " << zumeko.describe();
}

struct EndSignalCase {
    const char* name;
    int signal;
};

class EndSignal : public testing::TestWithParam<EndSignalCase> {};

// A log-out (SIGTERM), Ctrl+C in the terminal (SIGINT) or a closed terminal (SIGHUP) ends
// the program as closing the ruler does: cleanly, with success.
TEST_P(EndSignal, EndsTheProgramAsClosingTheRulerDoes) {
    XSession session;
    Process& zumeko = launchZumeko(session);
    waitForViewableWindow(session, zumeko);
    // Our own child, not yet reaped: its PID cannot belong to anything else.
    ::kill(zumeko.pid(), GetParam().signal);
    const auto status = zumeko.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after " << GetParam().name << ": " << zumeko.describe();
    EXPECT_TRUE(status->isSuccess()) << "after " << GetParam().name << ": " << zumeko.describe();
}

INSTANTIATE_TEST_SUITE_P(Closing, EndSignal,
                         testing::Values(EndSignalCase{"SIGTERM", SIGTERM},
                                         EndSignalCase{"SIGINT", SIGINT},
                                         EndSignalCase{"SIGHUP", SIGHUP}),
                         caseName<EndSignalCase>);
