// A ruler on a poor or failing desktop: no window manager, no compositor, no browser opener,
// a home or runtime folder it cannot write, a display that goes away or is not there; and
// rulers of the shortest and the longest lengths the X server allows.
#include "CaseNames.h"
#include "Input.h"
#include "Printing.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "TempDirectory.h"
#include "Wait.h"
#include "XSession.h"
#include "XWindows.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace e2e;
using namespace ruler_look;

namespace {

constexpr QRgb kMarkColour = 0xfff4f4f4;

// The lines a program has written so far.
int linesOf(const std::filesystem::path& log) {
    std::ifstream in(log);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

std::string textOf(const std::filesystem::path& log) {
    std::ifstream in(log);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QPoint onScreen(const WindowInfo& ruler, QPoint inWindow) {
    return ruler.geometry.topLeft() + inWindow;
}

// Waits until the ruler's hairline stands at window x `x`: the pointer's colour in row 20.
void waitForHairline(const XSession& session, const WindowInfo& ruler, int x) {
    const QRect row(ruler.geometry.left() + x - 1, ruler.geometry.top() + 20, 3, 1);
    waitForPicture(
        session, row,
        [](const QImage& image) {
            return image.pixel(0, 0) != kPointer && image.pixel(1, 0) == kPointer &&
                   image.pixel(2, 0) != kPointer;
        },
        "the hairline at window x " + std::to_string(x), "hairline");
}

enum class Hostility { NoBrowserOpener, ReadOnlyHome, MissingHome, UnwritableRuntimeFolder };

struct HostileCase {
    const char* name;
    Hostility hostility;
};

class HostileDesktop : public ::testing::TestWithParam<HostileCase> {};

// With no window manager and no compositor, and one more thing missing, the ruler still
// measures, marks and changes unit, and says nothing while the mouse moves.
TEST_P(HostileDesktop, RulerWorksAndStaysQuiet) {
    XSession session;
    Environment extra;
    const auto spare = session.directory() / "hostile";
    std::filesystem::create_directories(spare);
    switch (GetParam().hostility) {
    case Hostility::NoBrowserOpener:
        extra["PATH"] = spare.string(); // an empty folder: no xdg-open, no browser
        break;
    case Hostility::ReadOnlyHome:
        ::chmod(spare.c_str(), 0500);
        extra["HOME"] = spare.string();
        extra["XDG_CONFIG_HOME"] = (spare / "config").string();
        extra["XDG_CACHE_HOME"] = (spare / "cache").string();
        break;
    case Hostility::MissingHome:
        extra["HOME"] = (spare / "gone").string();
        extra["XDG_CONFIG_HOME"] = (spare / "gone" / "config").string();
        extra["XDG_CACHE_HOME"] = (spare / "gone" / "cache").string();
        break;
    case Hostility::UnwritableRuntimeFolder:
        ::chmod(spare.c_str(), 0500);
        extra["XDG_RUNTIME_DIR"] = (spare / "runtime").string();
        break;
    }
    Process& zumeko = launchZumeko(session, extra);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    const auto log = session.directory() / "zumeko.log";
    waitForHairline(session, ruler, 13);
    const int linesAtStart = linesOf(log);

    for (int x = 20; x <= 620; x += 15) {
        input::moveMouse(session, onScreen(ruler, {x, 20}));
    }
    input::moveMouse(session, onScreen(ruler, {105, 20}));
    waitForHairline(session, ruler, 105);
    input::click(session, input::Button::Right);
    input::moveMouse(session, onScreen(ruler, {195, 50})); // the centimetre button
    input::click(session, input::Button::Left);
    input::moveMouse(session, onScreen(ruler, {60, 50})); // the banner: opens the home page
    input::click(session, input::Button::Left);
    input::moveMouse(session, onScreen(ruler, {305, 20}));
    waitForHairline(session, ruler, 305);

    const QImage strip = grabRegion(session, QRect(ruler.geometry.topLeft(), QSize(658, 41)));
    EXPECT_EQ(strip.pixel(105, 0), kMarkColour)
        << "no mark; see " << saveArtifact(strip, "hostile");
    // Row 1: centimetres have a tick at 14 and none at 12 (row 0 between ticks is the outline).
    EXPECT_EQ(strip.pixel(14, 1), kTicks) << "the scale is not in centimetres";
    EXPECT_EQ(strip.pixel(12, 1), kBackground) << "the scale is not in centimetres";
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
    // Start-up may note what it misses; the mouse's work may add at most the note that no
    // browser could be started for the banner's click.
    EXPECT_LE(linesOf(log), linesAtStart + 1) << "the program talks while it is used:\n"
                                              << textOf(log);
    ::chmod(spare.c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileDesktop,
    ::testing::Values(HostileCase{"NoBrowserOpener", Hostility::NoBrowserOpener},
                      HostileCase{"ReadOnlyHome", Hostility::ReadOnlyHome},
                      HostileCase{"MissingHome", Hostility::MissingHome},
                      HostileCase{"UnwritableRuntimeFolder", Hostility::UnwritableRuntimeFolder}),
    caseName<HostileCase>);

// Losing the X server ends the program at once, with a failure code and one line.
TEST(Faults, LosingTheDisplayEndsTheProgramPromptly) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    // Settled: the window manager has taken the ruler with its icon.
    const bool settled = waitUntil(kStartTimeout, [&] {
        return windowProperty(session, ruler.id, "_NET_WM_ICON").has_value();
    });
    ASSERT_TRUE(settled) << "the ruler never got its icon";
    const auto log = session.directory() / "zumeko.log";
    const int linesBefore = linesOf(log);
    session.stopServer();
    // It notices within a tenth of a second here, also with every core busy; the rest is room
    // for a loaded machine to take a sanitized process down, which once took over 3 s in CI
    // after the program had written its line.
    const auto status = zumeko.waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "the program hangs without its display: " << zumeko.describe();
    EXPECT_TRUE(status->exited) << "it crashed: " << status->describe() << "\n" << textOf(log);
    EXPECT_NE(status->code, 0) << "a lost display is reported as success";
    EXPECT_EQ(linesOf(log), linesBefore + 1) << textOf(log);
}

struct NoDisplayCase {
    const char* name;
    Environment environment;
    std::string says; // a part of the line
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// Without any display, or with one that cannot be reached, one clear line and code 1.
TEST_P(NoDisplay, SaysSoInOneLineAndEndsWithCodeOne) {
    TempDirectory directory;
    Environment environment = currentEnvironment();
    environment.erase("DISPLAY");
    environment.erase("WAYLAND_DISPLAY");
    environment.erase("QT_QPA_PLATFORM");
    environment.erase("SWAYSOCK");
    environment.erase("WESTON_CONFIG_FILE");
    environment["XDG_RUNTIME_DIR"] = directory.path().string();
    ::chmod(directory.path().c_str(), 0700);
    for (const auto& [name, value] : GetParam().environment) {
        environment[name] = value;
    }
    const auto log = directory.path() / "zumeko.log";
    Process zumeko({{zumekoBinary()}, environment, log});
    const auto status = zumeko.waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_TRUE(status->exited) << status->describe() << "\n" << textOf(log);
    EXPECT_EQ(status->code, 1) << textOf(log);
    EXPECT_EQ(linesOf(log), 1) << textOf(log);
    EXPECT_EQ(textOf(log).rfind("zumeko: ", 0), 0U) << textOf(log);
    EXPECT_NE(textOf(log).find(GetParam().says), std::string::npos)
        << "the line should name " << GetParam().says << ": " << textOf(log);
    EXPECT_LT(textOf(log).size(), 200U) << "an over-long line: " << textOf(log).substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NoDisplay,
    ::testing::Values(
        NoDisplayCase{"NoDisplayAtAll", {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        NoDisplayCase{"UnreachableX11Display", {{"DISPLAY", ":32000"}}, "(DISPLAY=:32000)"},
        NoDisplayCase{"UnreachableWaylandDisplay",
                      {{"WAYLAND_DISPLAY", "zumeko-test-no-such-socket"}},
                      "(WAYLAND_DISPLAY=zumeko-test-no-such-socket)"},
        // With both set, the line names the one of the platform that was to start.
        NoDisplayCase{"UnreachableWaylandAskedFor",
                      {{"QT_QPA_PLATFORM", "wayland"},
                       {"WAYLAND_DISPLAY", "zumeko-test-no-such-socket"},
                       {"DISPLAY", ":32000"}},
                      "(WAYLAND_DISPLAY=zumeko-test-no-such-socket)"},
        NoDisplayCase{"UnreachableX11AskedFor",
                      {{"QT_QPA_PLATFORM", "xcb"},
                       {"WAYLAND_DISPLAY", "zumeko-test-no-such-socket"},
                       {"DISPLAY", ":32000"}},
                      "(DISPLAY=:32000)"},
        NoDisplayCase{"UnreachableSwaySession",
                      {{"SWAYSOCK", "/nonexistent/sway-ipc.sock"},
                       {"WAYLAND_DISPLAY", "zumeko-test-no-such-socket"},
                       {"DISPLAY", ":32000"}},
                      "(WAYLAND_DISPLAY=zumeko-test-no-such-socket)"},
        NoDisplayCase{"UnreachableXWaylandSession",
                      {{"WAYLAND_DISPLAY", "zumeko-test-no-such-socket"}, {"DISPLAY", ":32000"}},
                      "(DISPLAY=:32000)"},
        // Shown escaped and cut: no forged second line, no flood.
        NoDisplayCase{"MultiLineDisplay",
                      {{"DISPLAY", ":32000\nzumeko: a forged second line"}},
                      "(DISPLAY=:32000\\nzumeko: a forged second line)"},
        NoDisplayCase{"OverlongDisplay",
                      {{"DISPLAY", ":" + std::string(100000, '7')}},
                      "(DISPLAY=:" + std::string(59, '7') + "... (100001 characters))"}),
    caseName<NoDisplayCase>);

class ImpossibleScreen : public ::testing::TestWithParam<const char*> {};

// A DISPLAY that names a screen no server has, on a server that works: one clear line and
// code 1, never a crash.
TEST_P(ImpossibleScreen, SaysSoInOneLineAndEndsWithCodeOne) {
    XSession session;
    const std::string display = session.display() + GetParam();
    Process& zumeko = launchZumeko(session, {{"DISPLAY", display}});
    const auto status = zumeko.waitForExit(std::chrono::seconds(10));
    const auto log = session.directory() / "zumeko.log";
    ASSERT_TRUE(status) << "still running with DISPLAY=" << display;
    EXPECT_TRUE(status->exited) << "DISPLAY=" << display << ": " << status->describe() << "\n"
                                << textOf(log);
    EXPECT_EQ(status->code, 1) << textOf(log);
    EXPECT_EQ(linesOf(log), 1) << textOf(log);
    EXPECT_NE(textOf(log).find("zumeko: cannot open the desktop's display (DISPLAY=" + display),
              std::string::npos)
        << textOf(log);
}

INSTANTIATE_TEST_SUITE_P(Faults, ImpossibleScreen,
                         ::testing::Values(".-1", ".2147483648", ".4294967295",
                                           ".99999999999999999999", ".1"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             std::string name = "Screen";
                             for (const char* c = row.param + 1; *c; ++c) {
                                 name += *c == '-' ? std::string("Minus") : std::string(1, *c);
                             }
                             return name;
                         });

// The resident memory of a process, in kilobytes.
long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

class AbsurdDensity : public ::testing::TestWithParam<int> {};

// A desktop may report any pixels per inch (Xft.dpi is a number a user types). Far outside
// what screens have, the ruler, its dialogs and its tooltips still work: nothing is printed,
// no window grows past the screen, the memory stays that of a ruler.
TEST_P(AbsurdDensity, DialogsAndTooltipsWorkAndStayQuiet) {
    XSession session({.xftDpi = GetParam()});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    waitForHairline(session, ruler, 13); // painted, and so ready for the mouse
    const auto log = session.directory() / "zumeko.log";
    const auto shownWindows = [&] {
        std::vector<WindowInfo> shown;
        for (const WindowInfo& window : windowsOfProcess(session, zumeko.pid())) {
            if (window.viewable) {
                shown.push_back(window);
            }
        }
        return shown;
    };
    const auto waitForShown = [&](size_t count, const std::string& what) {
        const bool shown = waitUntil(kStartTimeout, [&] { return shownWindows().size() >= count; });
        ASSERT_TRUE(shown) << "no " << what << " at " << GetParam() << " dpi; "
                           << zumeko.describe();
    };

    // Sized by the reported value, a tooltip was as large as X allows, 32767 px square.
    const QRect screen(0, 0, session.options().width, session.options().height);
    const auto expectNoneHuge = [&](const std::string& when) {
        for (const WindowInfo& window : shownWindows()) {
            EXPECT_LE(window.geometry.width(), screen.width()) << when << ": " << hexId(window.id);
            EXPECT_LE(window.geometry.height(), screen.height())
                << when << ": " << hexId(window.id);
        }
    };

    // The close button: its tooltip, which Qt puts under the mouse.
    input::moveMouse(session, onScreen(ruler, {380, 57}));
    input::moveMouse(session, onScreen(ruler, {381, 58}));
    waitForShown(2, "tooltip");
    expectNoneHuge("with the tooltip");
    input::moveMouse(session, onScreen(ruler, {299, 50})); // the transparency button
    input::click(session, input::Button::Left);
    waitForShown(2, "transparency window");
    input::moveMouse(session, onScreen(ruler, {353, 50})); // the about button
    input::click(session, input::Button::Left);
    waitForShown(3, "about window");
    expectNoneHuge("with both dialogs");
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
    EXPECT_EQ(linesOf(log), 0) << "at " << GetParam() << " dpi the program says:\n"
                               << textOf(log).substr(0, 2000);
    EXPECT_LT(residentKilobytes(zumeko.pid()), 200 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Faults, AbsurdDensity, ::testing::Values(1, 5, 1000000, 2147483647),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Dpi" + std::to_string(row.param);
                         });

// Drags the resize grip from 9 px into it to screen x `toX`; returns the ruler afterwards.
// The far end follows the mouse; a length of 350 or less is refused and the X server takes
// no more than 32767.
WindowInfo dragGripTo(XSession& session, Process& zumeko, const WindowInfo& ruler, int toX) {
    constexpr int kGrip = 328;
    const QPoint press = onScreen(ruler, {kGrip + 9, 50});
    input::moveMouse(session, press);
    input::press(session, input::Button::Left);
    input::moveMouse(session, {toX, press.y()});
    input::release(session, input::Button::Left);
    int expected = ruler.geometry.width() + toX - press.x();
    expected = expected <= 350 ? ruler.geometry.width() : std::min(expected, 32767);
    std::optional<WindowInfo> now;
    const bool resized = waitUntil(kStartTimeout, [&] {
        now = windowInfo(session, ruler.id);
        return now && now->geometry.width() == expected;
    });
    if (!resized) {
        throw Failure("the ruler did not become " + std::to_string(expected) +
                      " wide: " + (now ? std::to_string(now->geometry.width()) : "gone") + "; " +
                      zumeko.describe());
    }
    return *now;
}

// Drags the ruler by its strip so that its left edge lies at screen x 0.
WindowInfo dragToTheLeftEdge(XSession& session, Process& zumeko, const WindowInfo& ruler) {
    const QPoint press = onScreen(ruler, {200, 20});
    input::moveMouse(session, press);
    input::press(session, input::Button::Left);
    input::moveMouse(session, press - QPoint(ruler.geometry.left(), 0));
    input::release(session, input::Button::Left);
    std::optional<WindowInfo> now;
    const bool moved = waitUntil(kStartTimeout, [&] {
        now = windowInfo(session, ruler.id);
        return now && now->geometry.left() == 0;
    });
    if (!moved) {
        throw Failure("the ruler did not move to the screen's left edge; " + zumeko.describe());
    }
    return *now;
}

// The shortest ruler a drag allows and the longest the X server takes: both draw, measure
// and turn, and the long one costs no more memory than its window's own pixels.
TEST(ExtremeGeometry, ShortestAndLongestRulersDrawMeasureAndTurn) {
    XSession session({.width = 32767, .height = 480});
    Process& zumeko = launchZumeko(session);
    WindowInfo ruler = waitForViewableWindow(session, zumeko);
    waitForHairline(session, ruler, 13);
    const long startKilobytes = residentKilobytes(zumeko.pid());

    ruler = dragGripTo(session, zumeko, ruler, 0); // too far: refused, the length stays
    EXPECT_EQ(ruler.geometry.width(), 658);
    ruler = dragGripTo(session, zumeko, ruler, 439 + 337 - 307); // exactly the shortest
    EXPECT_EQ(ruler.geometry.width(), 351);
    input::moveMouse(session, onScreen(ruler, {340, 20}));
    waitForHairline(session, ruler, 340);

    ruler = dragToTheLeftEdge(session, zumeko, ruler);
    ruler = dragGripTo(session, zumeko, ruler, 32766); // past what X allows: 32767
    EXPECT_EQ(ruler.geometry.width(), 32767);
    input::moveMouse(session, onScreen(ruler, {2999, 20}));
    waitForHairline(session, ruler, 2999);
    // Past the strip's end the ruler shows its background only.
    const QImage far = grabRegion(session, QRect(onScreen(ruler, {30000, 0}), QSize(200, 41)));
    EXPECT_EQ(far.pixel(100, 1), kBackground); // row 0 is the outline
    EXPECT_EQ(far.pixel(100, 20), kBackground);

    // Its window's pixels are 32767 x 65 x 4 bytes (8.5 MB) in the program; allow that twice
    // over for the window system's buffers, and nothing that grows with the length besides.
    const long grownKilobytes = residentKilobytes(zumeko.pid()) - startKilobytes;
    EXPECT_LT(grownKilobytes, 2 * 32767 * 65 * 4 / 1024 + 4096)
        << "memory grew by " << grownKilobytes << " kB for a ruler 32767 px long";

    input::moveMouse(session, onScreen(ruler, {261, 50})); // the turn button
    input::click(session, input::Button::Left);
    const bool turned = waitUntil(kStartTimeout, [&] {
        const auto horizontal = windowInfo(session, ruler.id);
        return horizontal && !horizontal->viewable;
    });
    EXPECT_TRUE(turned) << "the long ruler did not turn";
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}

} // namespace
