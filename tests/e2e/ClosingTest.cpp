// Closing the ruler the way a user does ends the program.
#include "CaseNames.h"
#include "Input.h"
#include "Programs.h"
#include "XSession.h"
#include "XWindows.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace e2e;

namespace {

// The D-Bus daemons and launchers running with `home` for their HOME: what a program of the
// session started, as they take its environment, however they left its process tree.
std::vector<pid_t> busesStartedWith(const std::filesystem::path& home) {
    std::vector<pid_t> found;
    const std::string marker = "HOME=" + home.string();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::string command;
        std::getline(std::ifstream(entry.path() / "comm"), command);
        if (command != "dbus-daemon" && command != "dbus-launch") {
            continue;
        }
        std::ifstream environ(entry.path() / "environ");
        for (std::string variable; std::getline(environ, variable, '\0');) {
            if (variable == marker) {
                found.push_back(static_cast<pid_t>(std::stol(name)));
                break;
            }
        }
    }
    return found;
}

} // namespace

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

// On an X server with no session bus (no DBUS_SESSION_BUS_ADDRESS, no bus socket in the
// runtime folder), the program starts none: libdbus would otherwise autolaunch one for Qt's
// accessibility bridge, and it would outlive the program.
TEST(Closing, StartsNoSessionBusWhereThereIsNone) {
    XSession session({.windowManager = WindowManager::Openbox});
    ASSERT_EQ(session.environment().count("DBUS_SESSION_BUS_ADDRESS"), 0U);
    Process& zumeko = launchZumeko(session);
    waitForViewableWindow(session, zumeko);
    // The bridge asks for the bus as the window shows; a launcher would be running by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(zumeko.pid(), SIGTERM);
    const auto status = zumeko.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after SIGTERM: " << zumeko.describe();
    EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
    const std::vector<pid_t> left = busesStartedWith(session.directory());
    for (const pid_t pid : left) {
        ::kill(pid, SIGKILL); // they would outlive the test too
    }
    EXPECT_TRUE(left.empty()) << left.size() << " D-Bus processes of the program's outlive it";
}
