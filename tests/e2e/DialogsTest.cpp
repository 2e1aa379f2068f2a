// The rulers' opacity under the wheel, the transparency and about windows, and the home page
// that the banners and the about window's link open, on a real X server with openbox (and
// picom where the screen has to show the blend).
#include "Blending.h"
#include "CaseNames.h"
#include "Input.h"
#include "Programs.h"
#include "RulerLook.h"
#include "RulerPlaces.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace e2e;
using namespace ruler_look;
using namespace ruler_places;
using input::Button;

namespace {

using e2e::PrintTo;

// Where the dialogs come up: openbox frames them and puts the frame's corner where the
// program asked.
const QPoint kTransparencyFrame(358, 249);
const QPoint kAboutFrame(454, 493);
const std::string kHomePage = "http://sofa.example?from=Zumeko";

// Places on the horizontal ruler, in its window's coordinates.
const QPoint kBanner(60, 51);
// On the vertical one: background in the strip between two labels, over the backdrop, and
// background below the toolbar.
const QPoint kVerticalBackgroundSpot(35, 100);
const QPoint kVerticalWheelSpot(54, 420);
const QPoint kVerticalBanner(55, 70);
// In the about window's client area: the link's box, and a free part of the window.
const QRect kLinkBox(512, 176, 103, 13);
const QPoint kOnTheLink(530, 182);
const QPoint kFreePart(300, 185);

// The window manager's frame around a client, once it has one: _NET_FRAME_EXTENTS is left,
// right, top, bottom.
std::optional<QRect> frameOf(const XSession& session, const WindowInfo& window) {
    const auto sides =
        splitList(windowProperty(session, window.id, "_NET_FRAME_EXTENTS").value_or(""));
    if (sides.size() != 4) {
        return std::nullopt;
    }
    return window.geometry.adjusted(-std::stoi(sides[0]), -std::stoi(sides[2]), std::stoi(sides[1]),
                                    std::stoi(sides[3]));
}

// Waits for the program's shown window of this title that `accept` takes; throws, saying what
// its windows were instead.
WindowInfo waitForShownWindow(const XSession& session, Process& zumeko, const std::string& title,
                              const std::string& expectation,
                              const std::function<bool(const WindowInfo&)>& accept) {
    std::string all;
    std::optional<WindowInfo> shown;
    waitUntil(kStartTimeout, [&] {
        all.clear();
        for (const auto& window : windowsOfProcess(session, zumeko.pid())) {
            const std::string name = windowTitle(session, window.id);
            const auto frame = frameOf(session, window);
            all += (all.empty() ? "" : ", ") + ('"' + name + "\" ") + describe(window) +
                   (frame ? " framed from " + std::to_string(frame->x()) + ',' +
                                std::to_string(frame->y())
                          : std::string());
            if (name == title && window.viewable && accept(window)) {
                shown = window;
            }
        }
        return shown.has_value();
    });
    if (!shown) {
        throw Failure("the window \"" + title + "\" never showed " + expectation +
                      "; the program's windows were " + (all.empty() ? "none" : all) + "; " +
                      zumeko.describe());
    }
    return *shown;
}

// A dialog with openbox's frame around it at `frameAt` and a client area of `size`.
WindowInfo waitForDialog(const XSession& session, Process& zumeko, const std::string& title,
                         QSize size, QPoint frameAt) {
    return waitForShownWindow(session, zumeko, title,
                              "with a client area of " + std::to_string(size.width()) + 'x' +
                                  std::to_string(size.height()) + " in a frame from " +
                                  std::to_string(frameAt.x()) + ',' + std::to_string(frameAt.y()),
                              [&](const WindowInfo& w) {
                                  const auto frame = frameOf(session, w);
                                  return w.geometry.size() == size && frame &&
                                         frame->topLeft() == frameAt;
                              });
}

void waitUntilActive(const XSession& session, const WindowInfo& window, const std::string& what) {
    std::string active;
    const bool focused = waitUntil(kStartTimeout, [&] {
        const auto value = rootProperty(session, "_NET_ACTIVE_WINDOW");
        active = value.value_or("none");
        return value && windowIdIn(*value) == window.id;
    });
    if (!focused) {
        throw Failure("the " + what + " " + hexId(window.id) +
                      " never got the focus; the active window stayed " + active);
    }
}

std::string opacityText(int value) {
    return std::to_string(static_cast<unsigned long>(value) * kOpacityUnit);
}

std::string opacityOf(const XSession& session, WindowId id) {
    return windowProperty(session, id, "_NET_WM_WINDOW_OPACITY").value_or("unset");
}

// Waits until every one of `rulers` carries opacity `value` (of 255); says what they carried.
::testing::AssertionResult rulersReach(const XSession& session, const std::vector<WindowId>& rulers,
                                       int value) {
    const std::string expected = opacityText(value);
    std::string seen;
    const bool reached = waitUntil(kStartTimeout, [&] {
        seen.clear();
        bool all = true;
        for (const WindowId id : rulers) {
            const std::string now = opacityOf(session, id);
            seen += (seen.empty() ? "" : ", ") + hexId(id) + ' ' + now;
            all = all && now == expected;
        }
        return all;
    });
    if (reached) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the rulers' opacity should be " << value << "/255 ("
                                         << expected << "), they carry " << seen;
}

// The horizontal ruler, shown at its start place; turning it shows the vertical one.
WindowInfo turnToVertical(const XSession& session, Process& zumeko, const WindowInfo& horizontal) {
    input::moveMouse(session, horizontal.geometry.topLeft() + kTurnButton);
    input::click(session, Button::Left);
    return waitForShownWindow(
        session, zumeko, "Zumeko", "as the vertical ruler, 67x471", [&](const WindowInfo& w) {
            return w.id != horizontal.id && w.geometry.size() == kVerticalSize;
        });
}

// ----- opacity under the wheel

constexpr QRgb kBackdrop = qRgb(255, 0, 0);
// A red window wider and taller than the ruler by far, so that openbox's frame around it
// cannot leave the ruler over anything else.
const QRect kBackdropArea(300, 250, 900, 300);

TEST(DialogsOpacity, WheelOverEitherRulerSetsBothAndTheScreenShowsTheBlend) {
    XSession session({.windowManager = WindowManager::Openbox, .compositor = true});
    launchBackdrop(session, kBackdropArea, kBackdrop);
    const QRect around = kStartGeometry.adjusted(-5, -5, 5, 5);
    waitForPicture(
        session, around,
        [&](const QImage& image) {
            return image.pixel(0, 0) == kBackdrop &&
                   image.pixel(image.width() - 1, image.height() - 1) == kBackdrop;
        },
        "the red backdrop behind the ruler's place", "dialogs-backdrop");

    Process& zumeko = launchZumeko(session);
    const WindowInfo horizontal = waitForViewableWindow(session, zumeko);
    const QPoint origin = horizontal.geometry.topLeft();
    const auto blendsAt = [&](int opacity) {
        return [opacity](const QImage& image) {
            const QRgb expected = blend(kBackground, kBackdrop, opacity);
            return within1(image.pixel(kBackgroundLeft), expected) &&
                   within1(image.pixel(kBackgroundRight), expected);
        };
    };
    waitForPicture(session, kStartGeometry, blendsAt(kOpacity), "the ruler at 200/255 over red",
                   "dialogs-blend-200");

    input::moveMouse(session, origin + kBackgroundSpot);
    input::turnWheel(session, -1); // towards the user
    ASSERT_TRUE(rulersReach(session, {horizontal.id}, 190)) << "after one turn towards the user";

    const QImage shot =
        waitForPicture(session, kStartGeometry, blendsAt(190),
                       "the ruler's background blended at 190/255 with red", "dialogs-blend-190");
    const auto picture = [&shot] {
        return saveArtifact(shot, "dialogs-blend-190");
    };
    struct BlendCase {
        const char* what;
        QPoint inRuler;
        QRgb ruler;
    };
    const BlendCase cases[] = {
        {"background", kBackgroundLeft, kBackground},
        {"outline", {100, 64}, kOutline},
        {"a long tick", {110, 5}, kTicks},
    };
    for (const auto& c : cases) {
        const QRgb expected = blend(c.ruler, kBackdrop, 190);
        const QRgb seen = shot.pixel(c.inRuler);
        EXPECT_TRUE(within1(seen, expected))
            << c.what << " at " << c.inRuler.x() << ',' << c.inRuler.y() << ": expected "
            << colourName(expected) << " (190/255 over red, within 1), saw " << colourName(seen)
            << "; screenshot: " << picture();
    }

    // The vertical ruler comes up as see-through as the horizontal one was left.
    const WindowInfo vertical = turnToVertical(session, zumeko, horizontal);
    EXPECT_TRUE(rulersReach(session, {vertical.id}, 190)) << "the vertical ruler after turning";
    const QRect verticalArea(origin, kVerticalSize);
    const QRgb expected = blend(kBackground, kBackdrop, 190);
    waitForPicture(
        session, verticalArea,
        [&](const QImage& image) {
            return within1(image.pixel(kVerticalBackgroundSpot), expected);
        },
        "the vertical ruler's background blended at 190/255 with red", "dialogs-vertical-190");

    // A turn away from the user over the vertical ruler raises both.
    input::moveMouse(session, origin + kVerticalWheelSpot);
    input::turnWheel(session, 1);
    EXPECT_TRUE(rulersReach(session, {horizontal.id, vertical.id}, 200))
        << "after one turn away from the user over the vertical ruler";
}

// The wheel steps by 10, never past 255 and never to 50 or less; each expected value can only
// be reached once every earlier notch has been handled, so no step can hide a wrong one.
TEST(DialogsOpacity, WheelStopsAt255AndKeepsAboveFifty) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    input::moveMouse(session, ruler.geometry.topLeft() + kBackgroundSpot);

    struct Step {
        int notches; // positive: away from the user
        int opacity;
    };
    // +8 from 190: 250, then 255 where 260 would be, then 255 again; a value that overflowed
    // on the way would not come back to 245 with the next notch. -25 from 245 stops at 55,
    // refusing 45.
    const Step steps[] = {{-1, 190}, {8, 255}, {-1, 245}, {-25, 55}, {1, 65}};
    int turned = 0;
    for (const Step& step : steps) {
        input::turnWheel(session, step.notches);
        turned += step.notches;
        ASSERT_TRUE(rulersReach(session, {ruler.id}, step.opacity))
            << "after turning the wheel " << step.notches << " notches (" << turned
            << " in all, positive away from the user)";
    }
}

// ----- the transparency window

TEST(DialogsTransparencyWindow, OpensAtTheRulersValueAndItsKeysSetBothRulers) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchZumeko(session);
    const WindowInfo horizontal = waitForViewableWindow(session, zumeko);
    const QPoint origin = horizontal.geometry.topLeft();
    input::moveMouse(session, origin + kBackgroundSpot);
    input::turnWheel(session, -1);
    ASSERT_TRUE(rulersReach(session, {horizontal.id}, 190));

    input::moveMouse(session, origin + kTransparencyButton);
    input::click(session, Button::Left);
    const WindowInfo dialog =
        waitForDialog(session, zumeko, kTransparencyTitle, kTransparencySize, kTransparencyFrame);
    waitUntilActive(session, dialog, "transparency window");

    // Right first: 191 shows that the slider stood at the rulers' 190, not at its own 20 or
    // at the start value 200.
    struct KeyCase {
        const char* key;
        int opacity;
    };
    const KeyCase keys[] = {{"Right", 191},     {"Left", 190}, {"Page_Up", 192},
                            {"Page_Down", 190}, {"Home", 20},  {"End", 255}};
    for (const auto& k : keys) {
        input::pressKeys(session, k.key);
        ASSERT_TRUE(rulersReach(session, {horizontal.id}, k.opacity)) << "after " << k.key;
    }

    // Closed and opened again, it shows the value the wheel set in between.
    input::pressKeys(session, "alt+F4");
    const bool closed = waitUntil(kStartTimeout, [&] {
        const auto now = windowInfo(session, dialog.id);
        return !now || !now->viewable;
    });
    ASSERT_TRUE(closed) << "Alt+F4 left the transparency window "
                        << describe(windowInfo(session, dialog.id));
    input::moveMouse(session, origin + kBackgroundSpot);
    input::turnWheel(session, -1);
    ASSERT_TRUE(rulersReach(session, {horizontal.id}, 245));
    input::moveMouse(session, origin + kTransparencyButton);
    input::click(session, Button::Left);
    const WindowInfo again =
        waitForDialog(session, zumeko, kTransparencyTitle, kTransparencySize, kTransparencyFrame);
    waitUntilActive(session, again, "transparency window opened again");
    input::pressKeys(session, "Right");
    ASSERT_TRUE(rulersReach(session, {horizontal.id}, 246))
        << "Right in the transparency window opened again after the wheel set 245";

    const WindowInfo vertical = turnToVertical(session, zumeko, horizontal);
    EXPECT_TRUE(rulersReach(session, {vertical.id}, 246)) << "the vertical ruler after turning";
}

// ----- the home page

// The stand-in opener's log, line by line: each call writes one.
std::vector<std::string> linesOf(const std::filesystem::path& log) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whether some row of `box` in the picture is mostly the link's orange: the underline. The
// letters alone fill at most a fifth of any row.
bool underlined(const QImage& image, const QRect& box) {
    constexpr QRgb kLinkColour = qRgb(240, 193, 88);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int orange = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            orange += image.pixel(x, y) == kLinkColour ? 1 : 0;
        }
        if (orange >= box.width() * 3 / 5) {
            return true;
        }
    }
    return false;
}

TEST(DialogsHomePage, BannersAndTheAboutLinkEachOpenTheAddressOnce) {
    XSession session({.windowManager = WindowManager::Openbox});
    // A stand-in for the desktop's opener, first on the program's PATH: one line per call,
    // the number of arguments and each argument in brackets.
    const auto bin = session.directory() / "bin";
    const auto log = session.directory() / "opened.log";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\n"
               << "line=\"$#\"\n"
               << "for argument in \"$@\"; do line=\"$line [$argument]\"; done\n"
               << "printf '%s\\n' \"$line\" >> '" << log.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    Process& zumeko =
        launchZumeko(session, {{"PATH", bin.string() + ':' + session.environment().at("PATH")}});
    const WindowInfo horizontal = waitForViewableWindow(session, zumeko);
    const QPoint origin = horizontal.geometry.topLeft();

    const std::string expectedLine = "1 [" + kHomePage + "]";
    std::size_t opened = 0;
    const auto expectOneMoreOpening = [&](const std::string& what) {
        ++opened;
        std::vector<std::string> lines;
        waitUntil(kStartTimeout, [&] {
            lines = linesOf(log);
            return lines.size() >= opened;
        });
        std::string all;
        for (const auto& line : lines) {
            all += "\n  " + line;
        }
        EXPECT_EQ(lines.size(), opened) << what << ": the opener's calls so far:" << all;
        EXPECT_EQ(lines.empty() ? std::string() : lines.back(), expectedLine)
            << what << ": the opener was called as" << all;
    };

    input::moveMouse(session, origin + kBanner);
    input::click(session, Button::Left);
    expectOneMoreOpening("a click on the horizontal ruler's banner");

    // Only the lit twin that the mouse brings up takes the click, so the mouse comes first.
    input::moveMouse(session, origin + kAboutButton);
    input::click(session, Button::Left);
    const WindowInfo about = waitForDialog(session, zumeko, kAboutTitle, kAboutSize, kAboutFrame);

    const QPoint client = about.geometry.topLeft();
    const QRect link = kLinkBox.translated(client);
    const QRect box(QPoint(), link.size());
    waitForPicture(
        session, link, [&](const QImage& image) { return !underlined(image, box); },
        "the link without an underline before the mouse comes", "dialogs-link-plain");
    input::moveMouse(session, client + kOnTheLink);
    waitForPicture(
        session, link, [&](const QImage& image) { return underlined(image, box); },
        "the link underlined under the mouse", "dialogs-link-underlined");
    input::click(session, Button::Left);
    expectOneMoreOpening("a click on the about window's link");
    input::moveMouse(session, client + kFreePart);
    waitForPicture(
        session, link, [&](const QImage& image) { return !underlined(image, box); },
        "the link without its underline once the mouse is over a free part of the window",
        "dialogs-link-left");

    const WindowInfo vertical = turnToVertical(session, zumeko, horizontal);
    input::moveMouse(session, vertical.geometry.topLeft() + kVerticalBanner);
    input::click(session, Button::Left);
    expectOneMoreOpening("a click on the vertical ruler's banner");
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}

// ----- closing the windows

enum class Closing { AltF4, CloseBox };

struct CloseCase {
    const char* name;
    const std::string* title;
    QPoint button;
    QSize size;
    QPoint frameAt;
    Closing way;
};

const CloseCase kCloses[] = {
    {"TransparencyByAltF4", &kTransparencyTitle, kTransparencyButton, kTransparencySize,
     kTransparencyFrame, Closing::AltF4},
    {"TransparencyByCloseBox", &kTransparencyTitle, kTransparencyButton, kTransparencySize,
     kTransparencyFrame, Closing::CloseBox},
    {"AboutByAltF4", &kAboutTitle, kAboutButton, kAboutSize, kAboutFrame, Closing::AltF4},
    {"AboutByCloseBox", &kAboutTitle, kAboutButton, kAboutSize, kAboutFrame, Closing::CloseBox},
};

class DialogsClosing : public testing::TestWithParam<CloseCase> {};

TEST_P(DialogsClosing, HidesTheWindowAndTheProgramCarriesOn) {
    const CloseCase& c = GetParam();
    XSession session({.windowManager = WindowManager::Openbox});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    const QPoint origin = ruler.geometry.topLeft();

    input::moveMouse(session, origin + c.button);
    input::click(session, Button::Left);
    const WindowInfo dialog = waitForDialog(session, zumeko, *c.title, c.size, c.frameAt);
    const QRect frame = *frameOf(session, dialog);
    waitUntilActive(session, dialog, *c.title + " window");

    if (c.way == Closing::AltF4) {
        input::pressKeys(session, "alt+F4");
    } else {
        // openbox's close box is the last of the title bar's buttons, at its right end.
        const int titleBar = dialog.geometry.top() - frame.top();
        input::moveMouse(session, QPoint(frame.right() - 9, frame.top() + titleBar / 2 - 1));
        input::click(session, Button::Left);
    }
    std::optional<WindowInfo> now;
    const bool closed = waitUntil(kStartTimeout, [&] {
        now = windowInfo(session, dialog.id);
        return !now || !now->viewable;
    });
    ASSERT_TRUE(closed) << "closing it left the window \"" << *c.title << "\" " << describe(now);

    // Still running, still showing the ruler, still answering the wheel.
    ASSERT_TRUE(zumeko.isRunning()) << "closing a dialog ended the program: " << zumeko.describe();
    const auto shownRuler = windowInfo(session, ruler.id);
    EXPECT_TRUE(shownRuler && shownRuler->viewable && shownRuler->geometry == kStartGeometry)
        << "after closing the window the ruler is " << describe(shownRuler);
    input::moveMouse(session, origin + kBackgroundSpot);
    input::turnWheel(session, -1);
    EXPECT_TRUE(rulersReach(session, {ruler.id}, 190)) << "the wheel after closing the window";
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();

    // And it opens again in its place.
    input::moveMouse(session, origin + c.button);
    input::click(session, Button::Left);
    waitForDialog(session, zumeko, *c.title, c.size, c.frameAt);
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogsClosing, testing::ValuesIn(kCloses), caseName<CloseCase>);

} // namespace
