// What a user sees right after starting the program under a window manager.
#include "CaseNames.h"
#include "Printing.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace e2e;
using namespace ruler_look;

namespace {

// The area around the ruler in which a frame or title bar would show.
constexpr int kFrameMargin = 30;

int countShown(const std::vector<WindowInfo>& windows) {
    return static_cast<int>(
        std::count_if(windows.begin(), windows.end(), [](const auto& w) { return w.viewable; }));
}

} // namespace

TEST(Startup, ShowsOneBorderlessTranslucentAlwaysOnTopRulerInItsPlace) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);

    const QRect screen(0, 0, session.options().width, session.options().height);
    const QImage shot = waitForPicture(
        session, screen,
        [](const QImage& image) {
            return image.pixel(kStartGeometry.topLeft() + kBackgroundLeft) == kBackground &&
                   image.pixel(kStartGeometry.topLeft() + kBackgroundRight) == kBackground;
        },
        "the ruler's background", "startup");

    EXPECT_EQ(ruler.geometry, kStartGeometry);
    EXPECT_EQ(ruler.borderWidth, 0);
    // Painted by now: any other window the program shows at start-up has had its chance.
    EXPECT_EQ(countShown(windowsOfProcess(session, zumeko.pid())), 1)
        << "only the horizontal ruler may be shown at start-up";

    const auto state = windowProperty(session, ruler.id, "_NET_WM_STATE");
    ASSERT_TRUE(state) << "the ruler has no _NET_WM_STATE, so it is not kept on top";
    const auto states = splitList(*state);
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE"), states.end())
        << "_NET_WM_STATE is " << *state;

    const auto motif = windowProperty(session, ruler.id, "_MOTIF_WM_HINTS");
    ASSERT_TRUE(motif) << "no _MOTIF_WM_HINTS: the window manager would decorate the ruler";
    const auto hints = splitList(*motif);
    ASSERT_GE(hints.size(), 3U) << *motif;
    const unsigned long decorationsFlag = 0x2;
    EXPECT_NE(std::stoul(hints[0], nullptr, 0) & decorationsFlag, 0U) << *motif;
    EXPECT_EQ(std::stoul(hints[2], nullptr, 0), 0U) << "decorations requested: " << *motif;

    EXPECT_EQ(windowProperty(session, ruler.id, "_NET_FRAME_EXTENTS"), "0, 0, 0, 0")
        << "openbox gave the ruler a frame";
    EXPECT_EQ(windowProperty(session, ruler.id, "_NET_WM_WINDOW_OPACITY"),
              std::to_string(static_cast<unsigned long>(kOpacity) * 0x01010101UL));
    // Docks match the class (WM_CLASS's second string) to the menu entry's StartupWMClass.
    const auto wmClass = windowProperty(session, ruler.id, "WM_CLASS");
    ASSERT_TRUE(wmClass) << "the ruler has no WM_CLASS: docks cannot tie it to its menu entry";
    EXPECT_EQ(*wmClass, "\"zumeko\", \"" + zumekoAppId() + '"');

    // And on screen: nothing but desktop in a band around the ruler, where a title bar or
    // frame would be drawn.
    const QRgb desktop = shot.pixel(0, 0);
    const QRect band =
        kStartGeometry.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
    int framePixels = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            if (!kStartGeometry.contains(x, y) && shot.pixel(x, y) != desktop) {
                ++framePixels;
            }
        }
    }
    EXPECT_EQ(framePixels, 0) << "something is drawn around the ruler; see "
                              << saveArtifact(shot.copy(band), "startup-surroundings");
}

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
};

class IgnoredCommandLine : public testing::TestWithParam<CommandLineCase> {};

// The program reads no arguments, Qt's own options included: whatever the command line, the
// one ruler stands at its usual place and size.
TEST_P(IgnoredCommandLine, StartsTheUsualRuler) {
    XSession session;
    Process& zumeko = launchZumekoWithArguments(session, GetParam().arguments);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    EXPECT_EQ(ruler.geometry, kStartGeometry);
    waitForPicture(
        session, kStartGeometry,
        [](const QImage& image) { return image.pixel(kBackgroundLeft) == kBackground; },
        "the ruler's background", "command-line");
    EXPECT_EQ(countShown(windowsOfProcess(session, zumeko.pid())), 1);
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}

INSTANTIATE_TEST_SUITE_P(
    Startup, IgnoredCommandLine,
    testing::Values(CommandLineCase{"QtGeometryAndHelp", {"-geometry", "300x100+10+10", "--help"}},
                    CommandLineCase{"QtPlatformStyleAndReverse",
                                    {"-platform", "offscreen", "-style", "windows", "-reverse"}},
                    CommandLineCase{"StrayWordsAndOptions", {"--version", "ruler.txt", "-", "--"}}),
    caseName<CommandLineCase>);
