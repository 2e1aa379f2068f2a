// The program under a limit on its memory, as `ulimit -v` sets one: with enough it runs and
// serves every window it has; with too little it ends at once with code 1 and one line, and
// never shows a window it cannot serve, waits forever or crashes. AddressSanitizer cannot run
// under such a limit, so these tests run the program built without it.
#include "CaseNames.h"
#include "Input.h"
#include "Programs.h"
#include "RulerLook.h"
#include "RulerPlaces.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace e2e;
using namespace ruler_look;
using namespace ruler_places;

namespace {

const std::string kShortOfMemory = "zumeko: not enough memory to run the ruler\n";

struct Limits {
    long addressSpaceMegabytes;
    long stackMegabytes = 8; // the usual default; every thread the program starts takes as much
};

// The program started as a user starts it with these limits in force: prlimit sets them on
// itself and then becomes the program.
Process& launchUnderLimits(XSession& session, const Limits& limits) {
    constexpr long kMegabyte = 1L << 20;
    return session.launch(
        "zumeko",
        {"prlimit", "--as=" + std::to_string(limits.addressSpaceMegabytes * kMegabyte),
         "--stack=" + std::to_string(limits.stackMegabytes * kMegabyte), plainZumekoBinary()});
}

std::string textOf(const std::filesystem::path& log) {
    std::ifstream in(log);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string shownWindowsOf(const XSession& session, Process& program) {
    std::string shown;
    for (const WindowInfo& window : windowsOfProcess(session, program.pid())) {
        if (window.viewable) {
            shown += (shown.empty() ? "" : ", ") + describe(window);
        }
    }
    return shown.empty() ? "none" : shown;
}

struct ShortCase {
    const char* name;
    Limits limits;
};

class TooLittleMemory : public testing::TestWithParam<ShortCase> {};

// Too little memory to start Qt or to serve the windows: one line and code 1 at once, before
// any window shows.
TEST_P(TooLittleMemory, EndsAtOnceWithCodeOneAndOneLine) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchUnderLimits(session, GetParam().limits);
    const auto status = zumeko.waitForExit(std::chrono::seconds(5));
    const std::string log = textOf(session.directory() / "zumeko.log");
    ASSERT_TRUE(status) << "still running 5 s after its start, showing "
                        << shownWindowsOf(session, zumeko) << "; " << zumeko.describe();
    EXPECT_TRUE(status->exited) << "it crashed: " << status->describe() << "\n" << log;
    EXPECT_EQ(status->code, 1) << log;
    EXPECT_EQ(log, kShortOfMemory);
}

INSTANTIATE_TEST_SUITE_P(
    MemoryLimits, TooLittleMemory,
    testing::Values(
        // Too little for the Qt libraries: the system's loader refuses the program before it
        // runs; the command users start finds that out and says the program's line.
        ShortCase{"RoomForNoneOfTheLibraries", {.addressSpaceMegabytes = 40}},
        ShortCase{"RoomForSomeOfTheLibraries", {.addressSpaceMegabytes = 64}},
        // The Qt libraries load, and little else: the X11 plugin used to fail to load, and the
        // program blamed the display.
        ShortCase{"RoomForTheLibrariesAlone", {.addressSpaceMegabytes = 80}},
        // Qt used to show the ruler without the threads it needs and wait for them forever,
        // deaf to clicks and SIGTERM.
        ShortCase{"RoomForQtWithoutItsThreads", {.addressSpaceMegabytes = 94}},
        // Qt used to crash while it made the first window.
        ShortCase{"RoomForQtButNotItsFirstWindow", {.addressSpaceMegabytes = 100}},
        // Enough for the first ruler, not for a long one: its pixels would not have been had.
        ShortCase{"RoomForTheRulerButNotALongOne", {.addressSpaceMegabytes = 120}},
        // Plenty of room, but each thread needs a stack larger than what is left: Qt cannot
        // start the thread that reads the X server's events.
        ShortCase{"NoRoomForAThreadsStack",
                  {.addressSpaceMegabytes = 600, .stackMegabytes = 1024}}),
    caseName<ShortCase>);

// Waits until the program shows a window of this title.
void waitForShownTitle(const XSession& session, Process& zumeko, const std::string& title) {
    const bool shown = waitUntil(kStartTimeout, [&] {
        for (const WindowInfo& window : windowsOfProcess(session, zumeko.pid())) {
            if (window.viewable && windowTitle(session, window.id) == title) {
                return true;
            }
        }
        return false;
    });
    if (!shown) {
        throw Failure("the window \"" + title + "\" never showed; the program showed " +
                      shownWindowsOf(session, zumeko) + "; " + zumeko.describe());
    }
}

// A little more than the program asks for at start: it serves every window it has, a ruler
// as long as the screen allows among them, says nothing, and SIGTERM ends it as usual.
TEST(MemoryLimits, JustEnoughServesEveryWindowAndEndsOnSigterm) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchUnderLimits(session, {.addressSpaceMegabytes = 150});
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    const QPoint origin = ruler.geometry.topLeft();

    // The close button's tooltip.
    input::moveMouse(session, origin + QPoint(380, 57));
    input::moveMouse(session, origin + QPoint(381, 58));
    const bool tooltip = waitUntil(kStartTimeout, [&] {
        int shown = 0;
        for (const WindowInfo& window : windowsOfProcess(session, zumeko.pid())) {
            shown += window.viewable ? 1 : 0;
        }
        return shown >= 2;
    });
    ASSERT_TRUE(tooltip) << "no tooltip; the program showed " << shownWindowsOf(session, zumeko)
                         << "; " << zumeko.describe();

    input::moveMouse(session, origin + kTransparencyButton);
    input::click(session, input::Button::Left);
    waitForShownTitle(session, zumeko, kTransparencyTitle);
    input::moveMouse(session, origin + kAboutButton);
    input::click(session, input::Button::Left);
    waitForShownTitle(session, zumeko, kAboutTitle);

    // Turned and back.
    input::moveMouse(session, origin + kTurnButton);
    input::click(session, input::Button::Left);
    const bool turned = waitUntil(kStartTimeout, [&] {
        for (const WindowInfo& window : windowsOfProcess(session, zumeko.pid())) {
            if (window.viewable && window.geometry.size() == kVerticalSize) {
                return true;
            }
        }
        return false;
    });
    ASSERT_TRUE(turned) << "no vertical ruler; the program showed "
                        << shownWindowsOf(session, zumeko) << "; " << zumeko.describe();
    input::moveMouse(session, origin + kVerticalTurnButton);
    input::click(session, input::Button::Left);
    waitForViewableWindow(session, zumeko);

    // Lengthened to the screen's right edge, and painted out there.
    const int screenRight = session.options().width - 1;
    input::moveMouse(session, origin + kGrip);
    input::press(session, input::Button::Left);
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    input::moveMouse(session, {screenRight, origin.y() + kGrip.y()});
    input::release(session, input::Button::Left);
    const int length = kStartGeometry.width() + screenRight - (origin.x() + kGrip.x());
    const bool lengthened = waitUntil(kStartTimeout, [&] {
        const auto now = windowInfo(session, ruler.id);
        return now && now->geometry.width() == length;
    });
    ASSERT_TRUE(lengthened) << "the ruler did not become " << length
                            << " px long: " << describe(windowInfo(session, ruler.id));
    // Near the screen's edge, in a column without a tick, above the numbers.
    int farColumn = screenRight - 1 - origin.x();
    if (tickLength(farColumn, length) != 0) {
        --farColumn;
    }
    const QPoint farBackground = origin + QPoint(farColumn, kBackgroundLeft.y());
    waitForPicture(
        session, QRect(farBackground, QSize(1, 1)),
        [](const QImage& image) { return image.pixel(0, 0) == kBackground; },
        "the lengthened ruler's background near the screen's edge", "memory-long-ruler");

    EXPECT_EQ(textOf(session.directory() / "zumeko.log"), "");
    ::kill(zumeko.pid(), SIGTERM);
    const auto status = zumeko.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after SIGTERM: " << zumeko.describe();
    EXPECT_TRUE(status->isSuccess()) << "after SIGTERM: " << zumeko.describe();
}

} // namespace
