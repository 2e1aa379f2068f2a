// Moving, resizing and turning the rulers with the mouse on a real X server: with openbox,
// which moves the window for the program, and with no window manager at all, where the
// program has to follow the mouse itself.
#include "CaseNames.h"
#include "Input.h"
#include "PixelReport.h"
#include "Printing.h"
#include "Programs.h"
#include "RulerLook.h"
#include "RulerPlaces.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace e2e;
using namespace ruler_look;
using namespace ruler_places;
using input::Button;

namespace {

constexpr QRgb kMark = qRgb(244, 244, 244);

// Places on the horizontal ruler, in its window's coordinates.
const QPoint kStripSpot(500, 20);
const QPoint kCentimetreButton(195, 51);
// And on the vertical one.
const QPoint kVerticalStripSpot(20, 200);

struct Desktop {
    const char* name;
    WindowManager windowManager;
};
const Desktop kDesktops[] = {{"Openbox", WindowManager::Openbox},
                             {"NoWindowManager", WindowManager::None}};

using e2e::PrintTo;

std::string describe(const WindowInfo& window) {
    const QRect& g = window.geometry;
    return hexId(window.id) + (window.viewable ? " shown at " : " hidden at ") +
           std::to_string(g.x()) + ',' + std::to_string(g.y()) + ' ' + std::to_string(g.width()) +
           'x' + std::to_string(g.height());
}

// The program's rulers, shown or not: its windows titled "Zumeko" (not its dialogs or tooltips).
std::vector<WindowInfo> rulerWindows(const XSession& session, pid_t pid) {
    std::vector<WindowInfo> rulers;
    for (const auto& window : windowsOfProcess(session, pid)) {
        const auto title = session.tryRun({"xdotool", "getwindowname", std::to_string(window.id)});
        if (title.succeeded() && title.out == "Zumeko\n") {
            rulers.push_back(window);
        }
    }
    return rulers;
}

// Waits until the program shows exactly one ruler and `accept` takes it; throws, saying what
// the screen showed instead, when that does not happen within `timeout`.
WindowInfo waitForShownRuler(const XSession& session, Process& zumeko,
                             const std::function<bool(const WindowInfo&)>& accept,
                             const std::string& expectation,
                             std::chrono::milliseconds timeout = kStartTimeout) {
    std::vector<WindowInfo> rulers;
    std::optional<WindowInfo> found;
    waitUntil(timeout, [&] {
        rulers = rulerWindows(session, zumeko.pid());
        const auto shown = std::count_if(rulers.begin(), rulers.end(),
                                         [](const WindowInfo& w) { return w.viewable; });
        for (const auto& ruler : rulers) {
            if (shown == 1 && ruler.viewable && accept(ruler)) {
                found = ruler;
            }
        }
        return found.has_value();
    });
    if (!found) {
        std::string seen;
        for (const auto& ruler : rulers) {
            seen += (seen.empty() ? "" : ", ") + describe(ruler);
        }
        throw Failure("the screen never showed " + expectation + "; the rulers were " +
                      (seen.empty() ? "none" : seen) + "; " + zumeko.describe());
    }
    return *found;
}

// A hand's drag: press, hold, move, let go. The hold also outlasts the few milliseconds
// after the press in which openbox takes a move over from the program and ignores motion,
// so that the drag tests the program rather than openbox's reflexes.
void drag(const XSession& session, Button button, QPoint from, QPoint to) {
    input::moveMouse(session, from);
    input::press(session, button);
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    input::moveMouse(session, to);
    input::release(session, button);
}

// Returns once the program has handled every input sent so far, for checks that something
// did NOT happen. X delivers a client's events in order, so once the program has answered a
// later turn of the wheel (the rulers' opacity changes), it has handled every earlier press,
// move and release too. The pointer must be over a ruler or a button held on one.
void waitUntilHandled(const XSession& session, Process& zumeko, WindowId ruler) {
    const auto before = windowProperty(session, ruler, "_NET_WM_WINDOW_OPACITY");
    // Down while far from the lowest value, up otherwise: either way the value changes.
    const bool down = before && std::stoul(*before) / kOpacityUnit > 100;
    input::turnWheel(session, down ? -1 : 1);
    std::optional<std::string> now;
    const bool answered = waitUntil(kStartTimeout, [&] {
        now = windowProperty(session, ruler, "_NET_WM_WINDOW_OPACITY");
        return now != before;
    });
    if (!answered) {
        throw Failure("the ruler did not answer a turn of the wheel: its opacity stayed " +
                      before.value_or("unset") + "; " + zumeko.describe());
    }
}

// ----- moving

struct MoveCase {
    Desktop desktop;
    const char* handleName;
    QPoint handle;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.desktop.name << ", the " << c.handleName;
}

class PlacingMoveByHandle : public testing::TestWithParam<MoveCase> {};

TEST_P(PlacingMoveByHandle, LeftDragMovesTheRulerExactlyAsFarAsTheMouse) {
    const MoveCase& c = GetParam();
    XSession session({.windowManager = c.desktop.windowManager});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    ASSERT_EQ(ruler.geometry, kStartGeometry);

    const QPoint travel(120, 80);
    const QPoint from = ruler.geometry.topLeft() + c.handle;
    drag(session, Button::Left, from, from + travel);

    const QRect expected = kStartGeometry.translated(travel);
    std::optional<WindowInfo> now;
    const bool moved = waitUntil(kStartTimeout, [&] {
        now = windowInfo(session, ruler.id);
        return now && now->geometry == expected;
    });
    EXPECT_TRUE(moved) << "dragging the " << c.handleName << " by +120,+80 with the left button "
                       << "left the ruler " << describe(now) << "; " << zumeko.describe();
}

INSTANTIATE_TEST_SUITE_P(Desktops, PlacingMoveByHandle,
                         testing::Values(MoveCase{kDesktops[0], "Strip", kStripSpot},
                                         MoveCase{kDesktops[0], "Background", kBackgroundSpot},
                                         MoveCase{kDesktops[1], "Strip", kStripSpot},
                                         MoveCase{kDesktops[1], "Background", kBackgroundSpot}),
                         [](const testing::TestParamInfo<MoveCase>& tested) {
                             return std::string(tested.param.desktop.name) +
                                    tested.param.handleName;
                         });

class PlacingMove : public testing::TestWithParam<Desktop> {};

bool showsMarkAt(const QImage& ruler, int x) {
    for (int y = 0; y < 16; ++y) {
        if (ruler.pixel(x, y) != kMark) {
            return false;
        }
    }
    return true;
}

// A right or middle drag must leave the ruler where it is; a right click marks the strip
// at the hairline with a line 16 px long.
TEST_P(PlacingMove, RightAndMiddleDragsLeaveTheRulerInPlaceAndARightClickMarks) {
    XSession session({.windowManager = GetParam().windowManager});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    const QPoint origin = ruler.geometry.topLeft();
    const auto onStrip = [&](int x) {
        return origin + QPoint(x, kStripSpot.y());
    };
    const QPoint travel(120, 80);

    input::moveMouse(session, onStrip(200));
    input::click(session, Button::Right);
    drag(session, Button::Right, onStrip(300), onStrip(300) + travel);
    drag(session, Button::Middle, onStrip(400), onStrip(400) + travel);
    input::moveMouse(session, onStrip(500));
    input::click(session, Button::Right);

    // The second mark shows once every earlier press has been handled; a ruler that moved
    // would not be there to show it.
    std::optional<WindowInfo> now;
    QImage shot;
    waitUntil(kStartTimeout, [&] {
        now = windowInfo(session, ruler.id);
        if (!now || now->geometry != kStartGeometry) {
            return true;
        }
        shot = grabRegion(session, kStartGeometry);
        return showsMarkAt(shot, 500);
    });
    ASSERT_TRUE(now && now->geometry == kStartGeometry)
        << "after right and middle drags by +120,+80 the ruler is " << describe(now);

    PixelReport report(shot);
    for (const int x : {200, 500}) {
        for (int y = 0; y < 16; ++y) {
            report.expect(x, y, kMark, "mark at " + std::to_string(x));
            report.expectNot(x - 1, y, kMark, "left of the mark");
            report.expectNot(x + 1, y, kMark, "right of the mark");
        }
    }
    // The hairline, now at 500, still shows below its mark; the first mark ends at row 15.
    report.expect(500, 16, kPointer, "hairline below the mark");
    report.expect(200, 16, kBackground, "below the first mark");
    EXPECT_TRUE(report.clean()) << report.summary() << "screenshot: "
                                << saveArtifact(shot,
                                                "placing-marks-" + std::string(GetParam().name));
}

// A click that is not a drag must leave the ruler in place: after it, the turn button is
// still where it was and turns the ruler. Three rounds, because when a window manager takes
// the move over, whether it catches the quick release is a matter of timing.
TEST_P(PlacingMove, AClickOnTheStripLeavesTheRulerWhereItIs) {
    XSession session({.windowManager = GetParam().windowManager});
    Process& zumeko = launchZumeko(session);
    const WindowInfo horizontal = waitForViewableWindow(session, zumeko);
    const QPoint origin = horizontal.geometry.topLeft();

    struct Round {
        const char* ruler;
        QPoint strip;
        QPoint turnButton;
        QSize turnsInto;
    };
    const Round rounds[] = {
        {"horizontal", kStripSpot, kTurnButton, kVerticalSize},
        {"vertical", kVerticalStripSpot, kVerticalTurnButton, kStartGeometry.size()},
        {"horizontal", kStripSpot, kTurnButton, kVerticalSize},
    };
    for (const Round& round : rounds) {
        input::moveMouse(session, origin + round.strip);
        input::click(session, Button::Left);
        input::moveMouse(session, origin + round.turnButton);
        input::click(session, Button::Left);
        const QRect turned(origin, round.turnsInto);
        waitForShownRuler(
            session, zumeko, [&](const WindowInfo& w) { return w.geometry == turned; },
            "the ruler turned at " + std::to_string(origin.x()) + ',' + std::to_string(origin.y()) +
                " after a left click on the " + round.ruler +
                " ruler's strip and one where its turn button was (a ruler that follows the "
                "pointer after a click takes its turn button along)",
            std::chrono::seconds(5));
    }
}

// A window manager slowed down by a busy machine may take a newly shown ruler in late, put it
// where its own placement says and lose the program's requests. Moved away from outside right
// after it shows (as such a manager would move it), the ruler goes back where the program put
// it; a few seconds later the same move is the user's and it stays.
TEST_P(PlacingMove, ARulerMovedAwayAsItShowsGoesBackButLaterItStays) {
    XSession session({.windowManager = GetParam().windowManager});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    const auto moveFromOutside = [&](QPoint to) {
        session.run({"xdotool", "windowmove", std::to_string(ruler.id), std::to_string(to.x()),
                     std::to_string(to.y())});
    };
    moveFromOutside(QPoint(0, 0));
    std::optional<WindowInfo> now;
    const bool back = waitUntil(std::chrono::seconds(4), [&] {
        now = windowInfo(session, ruler.id);
        return now && now->geometry == kStartGeometry;
    });
    ASSERT_TRUE(back) << "moved to 0,0 right after it showed, the ruler stayed at "
                      << (now ? describe(*now) : "gone") << "; " << zumeko.describe();

    std::this_thread::sleep_for(std::chrono::seconds(4)); // past the program's holding
    const QPoint moved(200, 100);
    moveFromOutside(moved);
    const QRect movedGeometry(moved, kStartGeometry.size());
    ASSERT_TRUE(waitUntil(kStartTimeout,
                          [&] {
                              now = windowInfo(session, ruler.id);
                              return now && now->geometry == movedGeometry;
                          }))
        << "the move to 200,100 did not take: " << (now ? describe(*now) : "gone");
    const bool pulledBack = waitUntil(std::chrono::milliseconds(1500), [&] {
        now = windowInfo(session, ruler.id);
        return !now || now->geometry != movedGeometry;
    });
    EXPECT_FALSE(pulledBack) << "a move seconds after the start was undone: the ruler is "
                             << (now ? describe(*now) : "gone");
}

INSTANTIATE_TEST_SUITE_P(Desktops, PlacingMove, testing::ValuesIn(kDesktops), caseName<Desktop>);

// ----- resizing

// The length of the tick that a scale drawn for a ruler `drawnFor` px long puts in column x
// of the strip; 0 for none.
using TickRule = std::function<int(int x)>;

TickRule pixelTicks(int drawnFor) {
    return [drawnFor](int x) {
        return tickLength(x, drawnFor);
    };
}

// The ruler counts 744/293 cm to the inch, so at 96 dpi millimetre k lies
// round(k · 96 · 293 / 7440) = round(586k / 155) px after the zero tick at 10; 155 is odd, so no
// position falls on a half and integers round it exactly. The scale draws ticks up to and
// including the first one past the ruler's end.
TickRule centimetreTicks(int drawnFor) {
    return [drawnFor](int x) {
        const auto position = [](int k) {
            return (1172 * k + 155) / 310 + 10;
        };
        for (int k = 0; k == 0 || position(k - 1) <= drawnFor; ++k) {
            if (position(k) > x) {
                return 0;
            }
            if (position(k) == x) {
                return k % 10 == 0 ? 10 : k % 5 == 0 ? 7 : 3;
            }
        }
        return 0;
    };
}

// Checks the strip's top 11 rows, where nothing but ticks hangs from the edge, from just
// right of the pointer to the right edge.
void expectTicks(PixelReport& report, const QImage& ruler, const TickRule& rule) {
    const int right = ruler.width() - 1;
    for (int x = kPointerRight + 1; x < right; ++x) {
        const int length = rule(x);
        for (int y = 0; y <= 10; ++y) {
            if (y < length) {
                report.expect(x, y, kTicks, "tick " + std::to_string(length) + " long");
            } else if (y == 0) {
                report.expect(x, y, kOutline, "top edge between ticks");
            } else {
                report.expect(x, y, kBackground, "background around ticks");
            }
        }
    }
}

// The rightmost column before the right edge that a rule puts a tick in.
int lastTickColumn(const TickRule& rule, int width) {
    for (int x = width - 2; x > 0; --x) {
        if (rule(x) > 0) {
            return x;
        }
    }
    return 0;
}

enum class Unit { Pixels, Centimetres };

struct ResizeCase {
    const char* name;
    Unit unit;
    std::vector<int> moves; // where the mouse goes, relative to where it pressed the grip
    int widthAfter;
    bool checkScale; // the new part of the strip on screen, during the drag and after
    // Wide enough for the whole ruler: openbox moves a window that grows past the screen's
    // edge back onto it (see PlacingResizeAtTheScreenEdge).
    int screenWidth = 1600;
};

const ResizeCase kResizes[] = {
    {"LongerInPixels", Unit::Pixels, {300}, 958, true},
    {"LongerInCentimetres", Unit::Centimetres, {300}, 958, true},
    {"ShortestIs351", Unit::Pixels, {-307}, 351, false},
    // 350 is not clamped to 351: the last length stays.
    {"ThreeFiftyKeepsTheLastLength", Unit::Pixels, {-200, -308}, 458, false},
    {"ShorterThenLongerAgain", Unit::Pixels, {-400, -100, 200}, 858, false},
    {"To5000", Unit::Pixels, {4342}, 5000, false, 5500},
};

class PlacingResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(PlacingResize, TheFarEndFollowsTheGripAndTheScaleIsRedrawnOnRelease) {
    const ResizeCase& c = GetParam();
    XSession session({.width = c.screenWidth, .windowManager = WindowManager::Openbox});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    const QPoint origin = ruler.geometry.topLeft();
    if (c.unit == Unit::Centimetres) {
        input::moveMouse(session, origin + kCentimetreButton);
        input::click(session, Button::Left);
    }

    input::moveMouse(session, origin + kGrip);
    input::press(session, Button::Left);
    for (const int along : c.moves) {
        input::moveMouse(session, origin + kGrip + QPoint(along, 0));
    }
    const QRect expected(origin, QSize(c.widthAfter, kStartGeometry.height()));
    const std::string travel = "after moving the pressed grip to " + [&] {
        std::string list;
        for (const int along : c.moves) {
            list += (list.empty() ? "" : ", ") + std::to_string(along);
        }
        return list;
    }() + " px";

    waitUntilHandled(session, zumeko, ruler.id);
    auto now = windowInfo(session, ruler.id);
    ASSERT_TRUE(now && now->geometry == expected)
        << travel << " the ruler is " << describe(now) << "; expected " << c.widthAfter
        << " px long at " << origin.x() << ',' << origin.y();

    const auto rule = c.unit == Unit::Pixels ? pixelTicks : centimetreTicks;
    const int newTick = lastTickColumn(rule(c.widthAfter), c.widthAfter);
    const auto showsNewTick = [&](const QImage& image) {
        return image.width() == c.widthAfter && image.pixel(newTick, 0) == kTicks &&
               image.pixel(newTick, 2) == kTicks;
    };
    const auto painted = [&](const QImage& image) {
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        return image.pixel(right, bottom) == kOutline && image.pixel(right, 5) == kOutline &&
               image.pixel(kBackgroundLeft) == kBackground;
    };
    const std::string artifact = std::string("placing-resize-") + c.name;
    if (c.checkScale) {
        // While the button is held the strip keeps the scale drawn for the start length.
        const QImage during = waitForPicture(session, expected, painted, "the lengthened ruler",
                                             artifact + "-during");
        PixelReport report(during);
        expectTicks(report, during, rule(kStartGeometry.width()));
        EXPECT_TRUE(report.clean()) << "while the grip is held, " << report.summary()
                                    << "screenshot: " << saveArtifact(during, artifact + "-during");
    }

    input::release(session, Button::Left);
    waitUntilHandled(session, zumeko, ruler.id);
    now = windowInfo(session, ruler.id);
    ASSERT_TRUE(now && now->geometry == expected)
        << travel << " and letting go, the ruler is " << describe(now);

    if (c.checkScale) {
        const QImage after =
            waitForPicture(session, expected, showsNewTick,
                           "a tick at " + std::to_string(newTick) + " in the new part of the strip",
                           artifact + "-after");
        PixelReport report(after);
        expectTicks(report, after, rule(c.widthAfter));
        EXPECT_TRUE(report.clean()) << "after letting go of the grip, " << report.summary()
                                    << "screenshot: " << saveArtifact(after, artifact + "-after");
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, PlacingResize, testing::ValuesIn(kResizes), caseName<ResizeCase>);

// A ruler lengthened past the screen's right edge keeps its left edge (and so its zero tick)
// where it was, and grows by exactly as much as the mouse moves. (openbox would push a window
// that merely grows back onto the screen; the program asks for the place with the size.)
TEST(PlacingResizeAtTheScreenEdge, EachPixelTheMouseMovesAddsOnePixel) {
    XSession session({.windowManager = WindowManager::Openbox});
    const int screenRight = session.options().width - 1;
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    const QPoint grip = ruler.geometry.topLeft() + kGrip;

    input::moveMouse(session, grip);
    input::press(session, Button::Left);
    input::moveMouse(session, grip + QPoint(300, 0));
    std::optional<WindowInfo> now;
    const bool placed = waitUntil(kStartTimeout, [&] {
        now = windowInfo(session, ruler.id);
        return now && now->geometry.width() == 958 && now->geometry.left() == kStartGeometry.left();
    });
    ASSERT_TRUE(placed) << "300 px along, the ruler should be 958 px long, its left edge still at "
                        << kStartGeometry.left() << " and its far end past the screen's edge at "
                        << screenRight << "; it is " << describe(now);
    const WindowInfo before = *now;

    for (const int along : {301, 302}) {
        input::moveMouse(session, grip + QPoint(along, 0));
        waitUntilHandled(session, zumeko, ruler.id);
        now = windowInfo(session, ruler.id);
        ASSERT_TRUE(now && now->geometry.width() == 658 + along &&
                    now->geometry.left() == kStartGeometry.left())
            << "with its far end at the screen's edge (" << describe(before)
            << "), moving the pressed grip to " << along << " px should make the ruler "
            << 658 + along << " px long; it is " << describe(now);
    }
    input::release(session, Button::Left);
}

// ----- turning

class PlacingTurn : public testing::TestWithParam<Desktop> {};

// The turn button shows the other ruler at this one's top-left corner and hides this one;
// each keeps its own length.
TEST_P(PlacingTurn, EachRulerTurnsIntoTheOtherAtItsCorner) {
    XSession session({.windowManager = GetParam().windowManager});
    Process& zumeko = launchZumeko(session);
    const WindowInfo horizontal = waitForViewableWindow(session, zumeko);
    const QPoint start = horizontal.geometry.topLeft();

    // A horizontal ruler of its own length, to see that the vertical one does not take it.
    drag(session, Button::Left, start + kGrip, start + kGrip + QPoint(100, 0));
    const QSize longer(kStartGeometry.width() + 100, kStartGeometry.height());
    waitForShownRuler(
        session, zumeko,
        [&](const WindowInfo& w) { return w.id == horizontal.id && w.geometry.size() == longer; },
        "the horizontal ruler 758 px long after dragging its grip");

    input::moveMouse(session, start + kTurnButton);
    input::click(session, Button::Left);
    const WindowInfo vertical = waitForShownRuler(
        session, zumeko,
        [&](const WindowInfo& w) {
            return w.id != horizontal.id && w.geometry == QRect(start, kVerticalSize);
        },
        "the vertical ruler alone, 67x471 at the horizontal one's corner");

    // Elsewhere, so that the way back shows where the horizontal ruler goes.
    const QPoint travel(-200, -250);
    drag(session, Button::Left, start + kVerticalStripSpot, start + kVerticalStripSpot + travel);
    const QPoint moved = start + travel;
    waitForShownRuler(
        session, zumeko,
        [&](const WindowInfo& w) { return w.id == vertical.id && w.geometry.topLeft() == moved; },
        "the vertical ruler moved by -200,-250");

    input::moveMouse(session, moved + kVerticalTurnButton);
    input::click(session, Button::Left);
    waitForShownRuler(
        session, zumeko,
        [&](const WindowInfo& w) {
            return w.id == horizontal.id && w.geometry == QRect(moved, longer);
        },
        "the horizontal ruler alone, 758x65 at the vertical one's corner");

    input::moveMouse(session, moved + kTurnButton);
    input::click(session, Button::Left);
    waitForShownRuler(
        session, zumeko,
        [&](const WindowInfo& w) {
            return w.id == vertical.id && w.geometry == QRect(moved, kVerticalSize);
        },
        "the vertical ruler alone again, still 67x471");
}

INSTANTIATE_TEST_SUITE_P(Desktops, PlacingTurn, testing::ValuesIn(kDesktops), caseName<Desktop>);

} // namespace
