// The ruler on every desktop of the matrix (no window manager, and each manager of the table in
// WindowManagers.cpp), driven as a hand drives it: drags of several motions with the button
// held a while first, flicks released in the same instant as the last motion, quick clicks.
// Each case starts its own desktop and program; where a manager refuses every client what a
// case needs, the case skips with the manager's reason. A few cases run only on the desktops
// their row names, those where the program itself must do what they check.
#include "Blending.h"
#include "BusyCores.h"
#include "CaseNames.h"
#include "ExpectedFailure.h"
#include "Input.h"
#include "Programs.h"
#include "RulerLook.h"
#include "RulerPlaces.h"
#include "Screenshot.h"
#include "WindowManagers.h"
#include "XSession.h"
#include "XWindows.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

using namespace e2e;
using namespace ruler_look;
using namespace ruler_places;
using input::Button;
using input::FirstMotion;
using input::Release;

namespace {

using e2e::PrintTo;

const std::string kRulerTitle = "Zumeko";
const QPoint kTransparencyPlace(358, 249); // the frame's corner, or the window's without one
const QPoint kAboutPlace(454, 493);

// Places on the horizontal ruler, in its window's coordinates.
const QPoint kStripSpot(300, 20);
const QPoint kCentimetreButton(195, 58);
const QPoint kCloseButton(381, 51);

// How long a manager may take to follow a motion before the ruler counts as not following.
constexpr std::chrono::milliseconds kCatchUp(1000);
// How long a manager that a busy machine slows down may take to answer the program's requests
// around a window's first showing: the program asks again for some seconds.
constexpr std::chrono::milliseconds kManagerTakesItIn(4000);
// How long a ruler that follows the pointer with no button held gets to show it.
constexpr std::chrono::milliseconds kGlueShows(400);

std::string text(QPoint p) {
    return std::to_string(p.x()) + ',' + std::to_string(p.y());
}

std::string travelText(QPoint travel) {
    const auto signedText = [](int v) {
        return (v >= 0 ? "+" : "") + std::to_string(v);
    };
    return signedText(travel.x()) + ',' + signedText(travel.y());
}

// One desktop with the program started on it and its horizontal ruler shown.
class Desktop {
public:
    // `screen` empty: the session's usual screen.
    Desktop(WindowManager manager, QSize screen, const std::vector<QRect>& monitors = {})
        : m_manager(windowManagerInfo(manager)),
          m_session(sessionOptions(manager, screen, monitors)), m_zumeko(launchZumeko(m_session)),
          m_ruler(waitForViewableWindow(m_session, m_zumeko)) {}

    const XSession& session() const { return m_session; }
    XSession& session() { return m_session; }
    Process& zumeko() { return m_zumeko; }
    const WindowInfo& ruler() const { return m_ruler; }
    const char* name() const { return m_manager.name; }
    WindowManager manager() const { return m_manager.id; }
    // " under Mutter", for messages.
    std::string under() const { return std::string(" under ") + m_manager.name; }

    std::optional<WindowInfo> now(WindowId id) const { return windowInfo(m_session, id); }
    QRect rulerNow() const {
        const auto info = now(m_ruler.id);
        if (!info) {
            throw Failure("the ruler's window has gone" + under() + "; " + m_zumeko.describe());
        }
        return info->geometry;
    }

    // Waits for the ruler to stand at `place` after it first showed; a manager slowed down by a
    // busy machine may show it first where its own placement says, and the program then asks
    // again. Says on the test's output where it first showed when that was elsewhere.
    bool comesUpAt(const QRect& place) {
        if (m_ruler.geometry == place) {
            return true;
        }
        const auto firstShown = m_ruler;
        const auto seen = waitForRuler(place, kManagerTakesItIn);
        if (seen) {
            m_ruler.geometry = seen->geometry;
        }
        const bool there = seen && seen->geometry == place;
        if (there) {
            std::cout << "the ruler first showed at " << describe(firstShown) << under()
                      << ", then where the program asked\n";
        }
        return there;
    }

    // Polls until the ruler's window has `expected` as its geometry; returns the last seen.
    std::optional<WindowInfo> waitForRuler(const QRect& expected,
                                           std::chrono::milliseconds timeout = kCatchUp) {
        std::optional<WindowInfo> seen;
        waitUntil(timeout, [&] {
            seen = now(m_ruler.id);
            return seen && seen->geometry == expected;
        });
        return seen;
    }

    // Returns once the program has handled every input sent so far: X delivers a client's
    // events in order, so once the ruler's opacity answers a later turn of the wheel, every
    // earlier event has been handled. Moves the pointer to `over`, a place on the ruler.
    void waitUntilHandled(QPoint over) {
        input::moveMouse(m_session, over);
        const auto before = windowProperty(m_session, m_ruler.id, "_NET_WM_WINDOW_OPACITY");
        const bool down = before && std::stoul(*before) / kOpacityUnit > 100;
        input::turnWheel(m_session, down ? -1 : 1);
        std::optional<std::string> seen;
        const bool answered = waitUntil(kStartTimeout, [&] {
            seen = windowProperty(m_session, m_ruler.id, "_NET_WM_WINDOW_OPACITY");
            return seen != before;
        });
        if (!answered) {
            throw Failure("the ruler did not answer a turn of the wheel at " + text(over) +
                          under() + ": its opacity stayed " + before.value_or("unset") +
                          "; the ruler is " + describe(now(m_ruler.id)) + "; " +
                          m_zumeko.describe());
        }
    }

    // Watches the ruler for a while with nothing happening; returns where it went, if it left
    // `place`.
    std::optional<WindowInfo> leavesThePlace(const QRect& place) {
        std::optional<WindowInfo> seen;
        const bool left = waitUntil(kGlueShows, [&] {
            seen = now(m_ruler.id);
            return !seen || seen->geometry != place;
        });
        return left ? seen : std::nullopt;
    }

    // Moves the pointer from `at` by `by` with no button held and says whether the ruler
    // followed it; empty when it stayed where it was.
    std::optional<std::string> followsThePointer(QPoint at, QPoint by) {
        const QRect before = rulerNow();
        input::moveMouse(m_session, at);
        input::moveMouse(m_session, at + by);
        std::optional<WindowInfo> seen;
        const bool moved = waitUntil(kGlueShows, [&] {
            seen = now(m_ruler.id);
            return !seen || seen->geometry != before;
        });
        if (!moved) {
            waitUntilHandled(before.topLeft() + kBackgroundSpot);
            seen = now(m_ruler.id);
            if (seen && seen->geometry == before) {
                return std::nullopt;
            }
        }
        return "with no button held, moving the mouse by " + travelText(by) +
               " took the ruler from " + text(before.topLeft()) + " " +
               std::to_string(before.width()) + 'x' + std::to_string(before.height()) + " to " +
               describe(seen);
    }

    // The program's shown window with this title, waiting for it.
    WindowInfo waitForShown(const std::string& title, const std::string& expectation,
                            const std::function<bool(const WindowInfo&)>& accept,
                            std::chrono::milliseconds timeout = kStartTimeout) {
        std::string all;
        std::optional<WindowInfo> shown;
        waitUntil(timeout, [&] {
            all.clear();
            shown.reset();
            for (const auto& window : windowsOfProcess(m_session, m_zumeko.pid())) {
                const std::string name = windowTitle(m_session, window.id);
                const QRect frame = frameAround(m_session, window);
                all += (all.empty() ? "" : ", ") + ('"' + name + "\" ") + describe(window) +
                       " framed from " + text(frame.topLeft());
                if (name == title && window.viewable && accept(window)) {
                    shown = window;
                }
            }
            return shown.has_value();
        });
        if (!shown) {
            throw Failure("the window \"" + title + "\" never showed " + expectation + under() +
                          "; the program's windows were " + (all.empty() ? "none" : all) + "; " +
                          m_zumeko.describe());
        }
        return *shown;
    }

    void waitUntilActive(const WindowInfo& window, const std::string& what) {
        std::optional<WindowId> active;
        const bool got = waitUntil(kStartTimeout, [&] {
            active = activeWindow(m_session);
            return active == window.id;
        });
        if (!got) {
            throw Failure("the " + what + " " + hexId(window.id) + " never became active" +
                          under() + "; the active window stayed " +
                          (active ? hexId(*active) + " \"" + windowTitle(m_session, *active) + '"'
                                  : std::string("none")));
        }
    }

    // As a hand clicks a button: the mouse comes onto it, rests a moment, and clicks. A hand
    // that clicks the same spot again so soon that it would make a double click (a fast
    // machine shows a dialog, lets the manager minimise it and has the button clicked again
    // in well under Qt's double-click time) waits that out.
    void clickAt(QPoint screen) {
        if (m_lastClick && m_lastClick->first == screen) {
            std::this_thread::sleep_until(m_lastClick->second + input::kLongerThanADoubleClick);
        }
        input::moveMouse(m_session, screen + QPoint(3, 3));
        input::moveMouse(m_session, screen);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        input::click(m_session, Button::Left);
        m_lastClick.emplace(screen, std::chrono::steady_clock::now());
    }
    void clickOnRuler(QPoint at) { clickAt(rulerNow().topLeft() + at); }

private:
    static XSessionOptions sessionOptions(WindowManager manager, QSize screen,
                                          const std::vector<QRect>& monitors) {
        XSessionOptions options{.windowManager = manager, .monitors = monitors};
        if (!screen.isEmpty()) {
            options.width = screen.width();
            options.height = screen.height();
        }
        return options;
    }

    const WindowManagerInfo& m_manager;
    XSession m_session;
    Process& m_zumeko;
    WindowInfo m_ruler;
    std::optional<std::pair<QPoint, std::chrono::steady_clock::time_point>> m_lastClick;
};

// ----- the cases

// Whether the case runs with every core kept busy by other programs, as on a user's machine
// where a build or a browser runs beside the ruler.
enum class Load { Idle, BusyCores };

struct Case {
    const char* name;
    std::optional<Limit> needs; // what the case asks of the manager, if anything special
    void (*run)(Desktop&);
    Load load = Load::Idle;
    // The desktops the case runs on; empty: every one. For what only some managers leave to
    // the program.
    std::vector<WindowManager> only = {};
    QSize screen = {};                // empty: the session's usual screen
    QRect startsAt = kStartGeometry;  // where the horizontal ruler comes up on that screen
    std::vector<QRect> monitors = {}; // on that screen; empty: the screen is one monitor
};

// Every case checks the start place first; this one adds that the ruler asks to be kept
// above other windows and that the manager put no frame around it.
void startsAtItsPlaceAboveTheOthers(Desktop& desktop) {
    const auto state = windowProperty(desktop.session(), desktop.ruler().id, "_NET_WM_STATE");
    EXPECT_TRUE(state && state->find("_NET_WM_STATE_ABOVE") != std::string::npos)
        << "the ruler's _NET_WM_STATE is " << state.value_or("unset") << desktop.under();
    const QRect frame = frameAround(desktop.session(), desktop.ruler());
    EXPECT_EQ(frame, desktop.ruler().geometry)
        << "the manager framed the ruler from " << text(frame.topLeft()) << ' ' << frame.width()
        << 'x' << frame.height() << desktop.under();
}

// Drags the ruler by its strip with a hand's motions and checks, after the motions listed in
// `looks` and after the release, that the grabbed point stayed under the pointer.
void dragAndWatch(Desktop& desktop, QPoint travel, int motions, FirstMotion first,
                  const std::vector<int>& looks) {
    const QRect start = desktop.rulerNow();
    const QPoint from = start.topLeft() + kStripSpot;
    const auto path = input::dragPath(from, from + travel, motions, first);
    const std::string drag = "a drag by " + travelText(travel) + " in " + std::to_string(motions) +
                             (motions == 1 ? " motion" : " motions") +
                             (first == FirstMotion::OnePixel ? ", the first of 1 px," : "");
    input::drag(desktop.session(), Button::Left, from, path, Release::AfterTheMotions,
                [&](int made, QPoint at) {
                    if (std::find(looks.begin(), looks.end(), made) == looks.end()) {
                        return;
                    }
                    const QRect expected = start.translated(at - from);
                    const auto seen = desktop.waitForRuler(expected);
                    EXPECT_TRUE(seen && seen->geometry == expected)
                        << "during " << drag << ", after " << made << " of " << motions
                        << " motions the ruler stood at " << describe(seen) << " instead of "
                        << text(expected.topLeft()) << desktop.under();
                });
    const QRect expected = start.translated(travel);
    const auto seen = desktop.waitForRuler(expected);
    ASSERT_TRUE(seen && seen->geometry == expected)
        << "after " << drag << " and the release the ruler stood at " << describe(seen)
        << " instead of " << text(expected.topLeft()) << desktop.under();
    const auto later = desktop.leavesThePlace(expected);
    ASSERT_FALSE(later) << "after " << drag << " and the release the ruler stood at "
                        << text(expected.topLeft()) << ", then went to " << describe(later)
                        << desktop.under();
    const auto glued =
        desktop.followsThePointer(desktop.rulerNow().topLeft() + kBackgroundSpot, QPoint(150, 120));
    EXPECT_FALSE(glued) << "after " << drag << ", " << glued.value_or("") << desktop.under();
}

void dragInOneMotion(Desktop& desktop) {
    dragAndWatch(desktop, {120, 80}, 1, FirstMotion::Even, {1});
}
void dragInFourMotions(Desktop& desktop) {
    dragAndWatch(desktop, {120, 80}, 4, FirstMotion::Even, {1, 2, 3, 4});
}
void dragInFortyMotions(Desktop& desktop) {
    dragAndWatch(desktop, {120, 80}, 40, FirstMotion::Even, {1, 10, 20, 30, 40});
}
void dragWithAFirstMotionOfOnePixel(Desktop& desktop) {
    dragAndWatch(desktop, {120, 80}, 4, FirstMotion::OnePixel, {1, 2, 4});
}
// The strip's spot at 300,20 reaches x 139 on the screen: the ruler's left edge at -161.
void dragPartlyOffTheLeftEdge(Desktop& desktop) {
    dragAndWatch(desktop, {-600, 0}, 10, FirstMotion::Even, {5, 10});
}
// The grabbed spot ends 10 px below the screen's top: the ruler's top edge at -10.
void dragPartlyOffTheTopEdge(Desktop& desktop) {
    dragAndWatch(desktop, {0, -360}, 10, FirstMotion::Even, {5, 10});
}

// Quick clicks and flicks on the strip: each flick lands where its motions took the ruler,
// and after none of them does the ruler go on following the pointer. A ruler that does is
// dropped with a click, and the count goes on.
void clicksAndFlicksLeaveNothingFollowing(Desktop& desktop) {
    constexpr int kRounds = 10;
    std::vector<std::string> glued;
    std::vector<std::string> missed;
    for (int i = 1; i <= kRounds; ++i) {
        const QRect before = desktop.rulerNow();
        const QPoint at = before.topLeft() + kStripSpot + QPoint(10 * i, 0);
        input::moveMouse(desktop.session(), at);
        input::click(desktop.session(), Button::Left);
        if (const auto follows = desktop.followsThePointer(at, QPoint(140, 130))) {
            glued.push_back("click " + std::to_string(i) + ": " + *follows);
            desktop.clickOnRuler(kBackgroundSpot);
        }
    }
    for (int i = 1; i <= kRounds; ++i) {
        const QRect before = desktop.rulerNow();
        const QPoint travel = i % 2 == 1 ? QPoint(60, 40) : QPoint(-60, -40);
        const QPoint from = before.topLeft() + kStripSpot;
        // A flick of one motion, as a quick hand makes it, and one of three.
        const int motions = i % 4 < 2 ? 1 : 3;
        input::drag(desktop.session(), Button::Left, from,
                    input::dragPath(from, from + travel, motions), Release::Flick);
        const QRect expected = before.translated(travel);
        const auto seen = desktop.waitForRuler(expected);
        if (!seen || seen->geometry != expected) {
            missed.push_back("flick " + std::to_string(i) + " by " + travelText(travel) + " in " +
                             std::to_string(motions) + (motions == 1 ? " motion" : " motions") +
                             " left the ruler at " + describe(seen) + " instead of " +
                             text(expected.topLeft()));
        }
        const QPoint rest = from + travel;
        if (const auto follows = desktop.followsThePointer(rest, QPoint(140, 130))) {
            glued.push_back("flick " + std::to_string(i) + ": " + *follows);
            desktop.clickOnRuler(kBackgroundSpot);
        }
    }
    const auto lines = [](const std::vector<std::string>& all) {
        std::string joined;
        for (const auto& line : all) {
            joined += "\n  " + line;
        }
        return joined;
    };
    EXPECT_TRUE(glued.empty()) << glued.size() << " of " << kRounds << " quick clicks and "
                               << kRounds << " flicks left the ruler following the pointer"
                               << desktop.under() << ':' << lines(glued);
    EXPECT_TRUE(missed.empty()) << missed.size() << " of " << kRounds
                                << " flicks did not land where the pointer took the ruler"
                                << desktop.under() << ':' << lines(missed);
}

// Lengthens the horizontal ruler with its grip by `along`, checking after the listed motions
// and after the release that the left edge stayed and the far end followed the pointer.
void lengthen(Desktop& desktop, int along, int motions, const std::vector<int>& looks) {
    const QRect start = desktop.rulerNow();
    const QPoint from = start.topLeft() + kGrip;
    const int screenRight = desktop.session().options().width;
    const std::string drag = "dragging the grip by +" + std::to_string(along) + " in " +
                             std::to_string(motions) + " motions (the far end from " +
                             std::to_string(start.right() + 1) + " to " +
                             std::to_string(start.right() + 1 + along) + ", the screen ending at " +
                             std::to_string(screenRight) + ')';
    const auto expectedAt = [&](QPoint at) {
        return QRect(start.topLeft(), QSize(start.width() + (at - from).x(), start.height()));
    };
    input::drag(desktop.session(), Button::Left, from,
                input::dragPath(from, from + QPoint(along, 0), motions), Release::AfterTheMotions,
                [&](int made, QPoint at) {
                    if (std::find(looks.begin(), looks.end(), made) == looks.end()) {
                        return;
                    }
                    const QRect expected = expectedAt(at);
                    const auto seen = desktop.waitForRuler(expected);
                    EXPECT_TRUE(seen && seen->geometry == expected)
                        << "while " << drag << ", after " << made << " motions the ruler was "
                        << describe(seen) << " instead of " << text(expected.topLeft()) << ' '
                        << expected.width() << 'x' << expected.height() << desktop.under();
                });
    const QRect expected = expectedAt(from + QPoint(along, 0));
    const auto seen = desktop.waitForRuler(expected);
    ASSERT_TRUE(seen && seen->geometry == expected)
        << "after " << drag << " and the release the ruler was " << describe(seen) << " instead of "
        << text(expected.topLeft()) << ' ' << expected.width() << 'x' << expected.height()
        << desktop.under();
    const auto later = desktop.leavesThePlace(expected);
    EXPECT_FALSE(later) << "after " << drag << " and the release the ruler was "
                        << text(expected.topLeft()) << ' ' << expected.width() << 'x'
                        << expected.height() << ", then became " << describe(later)
                        << desktop.under();
}

void lengthenToTheScreenEdge(Desktop& desktop) {
    const int room = desktop.session().options().width - kStartGeometry.right() - 1;
    lengthen(desktop, room - 3, 10, {5, 10});
}
void lengthenPastTheScreenEdge(Desktop& desktop) {
    lengthen(desktop, 400, 20, {5, 10, 15, 20});
}

// A right drag on the grip ends with its release, wherever that happens: later, hovering the
// grip with no button held changes nothing.
void rightDragOnTheGripArmsNothing(Desktop& desktop) {
    const QRect start = desktop.rulerNow();
    const QPoint grip = start.topLeft() + kGrip;
    input::drag(desktop.session(), Button::Right, grip,
                input::dragPath(grip, grip + QPoint(120, 100), 6));
    desktop.waitUntilHandled(start.topLeft() + kBackgroundSpot);
    const QRect afterRelease = desktop.rulerNow();
    EXPECT_EQ(afterRelease.topLeft(), start.topLeft())
        << "a right drag on the grip moved the ruler's corner from " << text(start.topLeft())
        << " to " << text(afterRelease.topLeft()) << desktop.under();

    const QPoint gripNow = afterRelease.topLeft() + kGrip;
    for (const QPoint hover : {gripNow, gripNow + QPoint(40, 0), gripNow + QPoint(90, 0)}) {
        input::moveMouse(desktop.session(), hover);
    }
    desktop.waitUntilHandled(afterRelease.topLeft() + kBackgroundSpot);
    const QRect hovered = desktop.rulerNow();
    EXPECT_EQ(hovered, afterRelease)
        << "after a right drag on the grip released off it, hovering the grip and moving on by "
        << "90 px with no button held changed the ruler from " << afterRelease.width() << " px at "
        << text(afterRelease.topLeft()) << " to " << hovered.width() << " px at "
        << text(hovered.topLeft()) << desktop.under();
}

void turnKeepsTheCorner(Desktop& desktop) {
    const WindowInfo horizontal = desktop.ruler();
    const QPoint corner = horizontal.geometry.topLeft();
    desktop.clickOnRuler(kTurnButton);
    const WindowInfo vertical = desktop.waitForShown(
        kRulerTitle, "as the vertical ruler 67x471 at " + text(corner),
        [&](const WindowInfo& w) { return w.geometry == QRect(corner, kVerticalSize); });
    const auto old = desktop.now(horizontal.id);
    EXPECT_TRUE(old && !old->viewable)
        << "after the turn the horizontal ruler is " << describe(old) << desktop.under();

    input::moveMouse(desktop.session(), corner + kVerticalTurnButton);
    input::click(desktop.session(), Button::Left);
    desktop.waitForShown(
        kRulerTitle, "as the horizontal ruler 658x65 turned back at " + text(corner),
        [&](const WindowInfo& w) { return w.id == horizontal.id && w.geometry == kStartGeometry; });
    const auto back = desktop.now(vertical.id);
    EXPECT_TRUE(back && !back->viewable)
        << "after turning back the vertical ruler is " << describe(back) << desktop.under();
}

// Where the corner alone would leave the turned ruler's turn or close button off the screen,
// the ruler moves in just far enough for both to show: the vertical ruler's buttons begin
// 43 px from its left edge, the horizontal ruler's 40 px below its top edge.
constexpr int kVerticalButtonsLeft = 43;
constexpr int kHorizontalButtonsTop = 40;
// The vertical ruler's close button ends 330 px below its top edge.
constexpr int kVerticalCloseButtonEnd = 330;

QRect rulerAt(QPoint corner, bool vertical) {
    return {corner, vertical ? kVerticalSize : kStartGeometry.size()};
}

// Waits for the ruler shown by a turn at `expected`, checks that the one turned from is
// hidden, and returns the shown one.
WindowInfo waitForTurnedRuler(Desktop& desktop, const WindowInfo& from, const QRect& expected,
                              const std::string& what) {
    const WindowInfo shown = desktop.waitForShown(
        kRulerTitle,
        what + " at " + text(expected.topLeft()) + ' ' + std::to_string(expected.width()) + 'x' +
            std::to_string(expected.height()),
        [&](const WindowInfo& w) { return w.id != from.id && w.geometry == expected; });
    const auto old = desktop.now(from.id);
    EXPECT_TRUE(old && !old->viewable)
        << "after the turn the ruler turned from is " << describe(old) << desktop.under();
    return shown;
}

// The horizontal ruler dragged until its left part hangs off the screen's left edge, at
// -200,350: the vertical ruler the turn shows there would lie wholly off the screen.
void turnOffTheLeftEdgeStaysInReach(Desktop& desktop) {
    const WindowInfo horizontal = desktop.ruler();
    const QPoint from = horizontal.geometry.topLeft() + QPoint(500, 20);
    const QPoint travel(-639, 0);
    input::drag(desktop.session(), Button::Left, from, input::dragPath(from, from + travel, 4));
    const QRect dragged = horizontal.geometry.translated(travel);
    const auto seen = desktop.waitForRuler(dragged);
    ASSERT_TRUE(seen && seen->geometry == dragged)
        << "a drag by " << travelText(travel) << " left the ruler " << describe(seen)
        << desktop.under();

    desktop.clickOnRuler(kTurnButton);
    const QPoint inReach(-kVerticalButtonsLeft, dragged.top());
    const WindowInfo vertical =
        waitForTurnedRuler(desktop, horizontal, rulerAt(inReach, true),
                           "the vertical ruler moved in until its turn and close buttons show");

    desktop.clickAt(inReach + kVerticalTurnButton);
    waitForTurnedRuler(desktop, vertical, rulerAt(inReach, false),
                       "the horizontal ruler turned back at the vertical one's corner");
}

// The vertical ruler dragged up by 500, its top edge at -150: the horizontal ruler the turn
// shows there would lie wholly above the screen.
void turnOffTheTopEdgeStaysInReach(Desktop& desktop) {
    const WindowInfo horizontal = desktop.ruler();
    const QPoint corner = horizontal.geometry.topLeft();
    desktop.clickOnRuler(kTurnButton);
    const WindowInfo vertical = waitForTurnedRuler(desktop, horizontal, rulerAt(corner, true),
                                                   "the vertical ruler at the corner");

    const QPoint from = corner + QPoint(20, 200);
    const QPoint travel(0, -500);
    input::drag(desktop.session(), Button::Left, from, input::dragPath(from, from + travel, 4));
    const QRect dragged = rulerAt(corner + travel, true);
    desktop.waitForShown(kRulerTitle, "as the vertical ruler dragged to " + text(corner + travel),
                         [&](const WindowInfo& w) { return w.geometry == dragged; });

    desktop.clickAt(dragged.topLeft() + kVerticalTurnButton);
    const QPoint inReach(dragged.left(), -kHorizontalButtonsTop);
    const WindowInfo back =
        waitForTurnedRuler(desktop, vertical, rulerAt(inReach, false),
                           "the horizontal ruler moved down until its turn and close buttons show");

    desktop.clickAt(inReach + kTurnButton);
    waitForTurnedRuler(desktop, back, rulerAt(inReach, true),
                       "the vertical ruler turned again at the horizontal one's corner");
}

// On a screen too low for the vertical ruler at the horizontal one's corner, the turn lifts it
// until its close button shows, and that button ends the program.
void turnOnASmallScreenStaysInReach(Desktop& desktop) {
    const WindowInfo horizontal = desktop.ruler();
    desktop.clickOnRuler(kTurnButton);
    const int screenBottom = desktop.session().options().height;
    const QPoint inReach(horizontal.geometry.left(), screenBottom - kVerticalCloseButtonEnd);
    waitForTurnedRuler(desktop, horizontal, rulerAt(inReach, true),
                       "the vertical ruler lifted until its close button shows");
    desktop.clickAt(inReach + kVerticalCloseButton);
    const auto status = desktop.zumeko().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after a click on the vertical ruler's close button the program "
                        << "still runs" << desktop.under();
    EXPECT_TRUE(status->isSuccess()) << desktop.zumeko().describe();
}

// Drags the horizontal ruler by a strip spot 100 px from its left end until its corner stands
// at `corner` (the pointer then stays off the line between two monitors).
void dragRulerTo(Desktop& desktop, QPoint corner) {
    const QRect start = desktop.rulerNow();
    const QPoint from = start.topLeft() + QPoint(100, 20);
    const QPoint travel = corner - start.topLeft();
    input::drag(desktop.session(), Button::Left, from, input::dragPath(from, from + travel, 10));
    const QRect dragged(corner, start.size());
    const auto seen = desktop.waitForRuler(dragged);
    ASSERT_TRUE(seen && seen->geometry == dragged)
        << "a drag by " << travelText(travel) << " left the ruler " << describe(seen)
        << desktop.under();
}

// Two monitors of 1600x1200 side by side. The horizontal ruler dragged to 1300,1000 straddles
// them, more of it on the right one; the vertical ruler the turn shows at that corner would
// have its buttons below the left one's bottom edge. It goes up there, by 130 px, rather than
// 257 px over onto the right monitor as well.
void turnAcrossTwoMonitorsGoesTheShortestWay(Desktop& desktop) {
    const QPoint corner(1300, 1000);
    dragRulerTo(desktop, corner);
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    const WindowInfo horizontal = desktop.now(desktop.ruler().id).value_or(desktop.ruler());
    desktop.clickOnRuler(kTurnButton);
    const QPoint up(corner.x(), 1200 - kVerticalCloseButtonEnd);
    const WindowInfo vertical = waitForTurnedRuler(
        desktop, horizontal, rulerAt(up, true),
        "the vertical ruler lifted on the left monitor until its close button shows");

    desktop.clickAt(up + kVerticalTurnButton);
    waitForTurnedRuler(desktop, vertical, rulerAt(up, false),
                       "the horizontal ruler turned back at the vertical one's corner");
}

// A red normal window opened over the ruler's place after the ruler: the screen must still
// show the ruler's own background (or, where the manager composites, that background blended
// at the ruler's opacity over red), not the red. A manager that opens every new window where
// it overlaps none (awesome) has it moved over the ruler as soon as it shows, as a hand or a
// task bar would.
void staysAboveANewWindow(Desktop& desktop) {
    constexpr QRgb kRed = qRgb(255, 0, 0);
    const QRect area(300, 250, 900, 300);
    Process& backdrop = launchBackdrop(desktop.session(), area, kRed);
    if (knownLimit(desktop.manager(), Limit::OpenANewWindowWhereItAsks)) {
        const WindowInfo shown = waitForViewableWindow(desktop.session(), backdrop);
        if (shown.geometry.topLeft() != area.topLeft()) {
            desktop.session().run({"xdotool", "windowmove", std::to_string(shown.id),
                                   std::to_string(area.x()), std::to_string(area.y())});
        }
    }
    const QRgb blended = blend(kBackground, kRed, kOpacity);
    const QRect around = kStartGeometry.adjusted(-10, -10, 10, 10);
    const QPoint inside = kBackgroundLeft + QPoint(10, 10);
    waitForPicture(
        desktop.session(), around,
        [&](const QImage& image) {
            const QRgb seen = image.pixel(inside);
            return image.pixel(2, 2) == kRed && (seen == kBackground || within1(seen, blended));
        },
        "the ruler's background above a red window opened after it" + desktop.under() +
            " (red around the ruler, rgb(11,49,96) or its blend over red inside)",
        std::string("desktops-above-") + desktop.name());
}

void closeButtonEndsTheProgram(Desktop& desktop) {
    desktop.clickOnRuler(kCloseButton);
    const auto status = desktop.zumeko().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after a click on the close button the program still runs"
                        << desktop.under() << "; the ruler is "
                        << describe(desktop.now(desktop.ruler().id));
    EXPECT_TRUE(status->isSuccess())
        << "the close button" << desktop.under() << ": " << desktop.zumeko().describe();
}

struct Dialog {
    const char* what;
    const std::string* title;
    QPoint button;
    QSize size;
    QPoint firstPlace;
};
const Dialog kDialogs[] = {
    {"transparency window", &kTransparencyTitle, kTransparencyButton, kTransparencySize,
     kTransparencyPlace},
    {"about window", &kAboutTitle, kAboutButton, kAboutSize, kAboutPlace},
};

WindowInfo openDialog(Desktop& desktop, const Dialog& dialog) {
    desktop.clickOnRuler(dialog.button);
    return desktop.waitForShown(
        *dialog.title,
        std::string("with a client area of ") + std::to_string(dialog.size.width()) + 'x' +
            std::to_string(dialog.size.height()),
        [&](const WindowInfo& w) { return w.geometry.size() == dialog.size; });
}

void transparencyWindowAtItsFirstPlace(Desktop& desktop) {
    const Dialog& dialog = kDialogs[0];
    desktop.clickOnRuler(dialog.button);
    desktop.waitForShown(*dialog.title, "with a client area of 282x67 framed from 358,249",
                         [&](const WindowInfo& w) {
                             return w.geometry.size() == dialog.size &&
                                    frameAround(desktop.session(), w).topLeft() ==
                                        dialog.firstPlace;
                         });
}

// Waits a second at most, as a user would, for the ruler to stand at `expected` with its close
// button showing the ruler's colours on the screen.
void closeButtonShowsWithinASecond(Desktop& desktop, const QRect& expected,
                                   const std::string& after) {
    const auto seen = desktop.waitForRuler(expected, std::chrono::milliseconds(1000));
    ASSERT_TRUE(seen && seen->geometry == expected)
        << "a second after " << after << " the ruler stood at " << describe(seen) << ", not at "
        << text(expected.topLeft()) << desktop.under();
    const QRect close(expected.topLeft() + QPoint(373, 40), QSize(18, 23));
    const QImage shot = grabRegion(desktop.session(), close);
    // The cross's backdrop is the ruler's background; the screen outside any window is black.
    const QRgb corner = shot.pixel(1, 1);
    EXPECT_NE(corner, qRgb(0, 0, 0))
        << "the close button's place shows the bare screen after " << after << desktop.under()
        << "; " << saveArtifact(shot, "screens-close-button");
}

// The screen made smaller, 1600x1200 to 800x600, with the ruler at 1200,900: it comes back
// until its turn and close buttons show, at 409,537.
void smallerScreenBringsTheRulerBack(Desktop& desktop) {
    dragRulerTo(desktop, QPoint(1200, 900));
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    XSession& session = desktop.session();
    session.run({"xrandr", "--newmode", "800x600", "40", "800", "840", "968", "1056", "600", "601",
                 "605", "628"});
    session.run({"xrandr", "--addmode", "screen", "800x600"});
    session.run({"xrandr", "--output", "screen", "--mode", "800x600", "--fb", "800x600"});
    closeButtonShowsWithinASecond(desktop, QRect(QPoint(409, 537), kStartGeometry.size()),
                                  "the screen shrank to 800x600");
}

// Two monitors side by side; the ruler on the right one at 2000,500 when that monitor is
// removed: it comes onto the left one just far enough for its buttons, at 1209,500.
void removedMonitorBringsTheRulerBack(Desktop& desktop) {
    dragRulerTo(desktop, QPoint(2000, 500));
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    desktop.session().run({"xrandr", "--delmonitor", "M1"});
    closeButtonShowsWithinASecond(desktop, QRect(QPoint(1209, 500), kStartGeometry.size()),
                                  "the right monitor was removed");
}

// A monitor of 1280x420 beside one of 1600x1200: the about window's place, 454,493, lies below
// the low one, on no monitor; the transparency window's lies on the low one. With the ruler
// dragged onto the high monitor, the about window opens there, moved right to its left edge,
// and the transparency window at its own place all the same.
void dialogsOffEveryMonitorOpenOnTheRulers(Desktop& desktop) {
    dragRulerTo(desktop, QPoint(1500, 600));
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    const std::pair<const Dialog*, QPoint> expected[] = {{&kDialogs[0], kTransparencyPlace},
                                                         {&kDialogs[1], QPoint(1280, 493)}};
    for (const auto& [dialog, place] : expected) {
        desktop.clickOnRuler(dialog->button);
        desktop.waitForShown(*dialog->title, std::string("with its corner at ") + text(place),
                             [&](const WindowInfo& w) {
                                 return w.geometry.size() == dialog->size &&
                                        frameAround(desktop.session(), w).topLeft() == place;
                             });
    }
}

void waitUntilHidden(Desktop& desktop, const WindowInfo& window, const std::string& what) {
    std::optional<WindowInfo> seen;
    const bool hidden = waitUntil(kStartTimeout, [&] {
        seen = desktop.now(window.id);
        return !seen || !seen->viewable;
    });
    if (!hidden) {
        throw Failure(what + " left the window " + describe(seen) + desktop.under());
    }
}

// A manager that honours the dialogs' hints offers no minimise for them (icewm, mutter): the
// dialog then stays up, which is what the hints ask for. Elsewhere the dialog's own button on
// the ruler brings it back, raised and active.
void minimisedDialogsComeBackFromTheirButtons(Desktop& desktop) {
    for (const Dialog& dialog : kDialogs) {
        const WindowInfo shown = openDialog(desktop, dialog);
        desktop.waitUntilActive(shown, dialog.what);
        desktop.session().run({"xdotool", "windowminimize", std::to_string(shown.id)});
        std::optional<WindowInfo> seen;
        const bool minimised = waitUntil(std::chrono::milliseconds(1500), [&] {
            seen = desktop.now(shown.id);
            return !seen || !seen->viewable;
        });
        if (!minimised) {
            std::cout << "the " << dialog.what << " was not minimised" << desktop.under()
                      << ": the manager honours its no-minimise hint\n";
            desktop.session().run({"wmctrl", "-i", "-c", hexId(shown.id)});
            waitUntilHidden(desktop, shown, std::string("closing the ") + dialog.what);
            continue;
        }

        desktop.clickOnRuler(dialog.button);
        const WindowInfo back = desktop.waitForShown(
            *dialog.title, "again after its button was clicked while it was minimised",
            [&](const WindowInfo& w) { return w.geometry.size() == dialog.size; });
        desktop.waitUntilActive(back, std::string(dialog.what) + " brought back from minimised");
    }
}

bool listed(const std::optional<std::string>& list, const std::string& item) {
    const auto items = splitList(list.value_or(""));
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Each dialog asks for a frame with a close box only: moving and closing, a title bar and a
// border (Motif hints). Where the manager lists what it lets the user do with a window
// (_NET_WM_ALLOWED_ACTIONS), that is closing and moving, never resizing or maximising, and no
// minimising unless the manager's table says it offers that to every dialog; asked to maximise
// the dialog, as a maximise button does, the manager leaves its size. Each dialog is checked
// twice, the second time as the new native window a reopened dialog is. The title bars are
// kept as pictures, which show the buttons a manager draws.
void dialogsOfferCloseAndMoveOnly(Desktop& desktop) {
    const bool listsActions =
        listed(rootProperty(desktop.session(), "_NET_SUPPORTED"), "_NET_WM_ALLOWED_ACTIONS");
    const auto minimises = knownLimit(desktop.manager(), Limit::NoMinimiseForADialog);
    if (minimises) {
        std::cout << "minimise stays on offer" << desktop.under() << ": " << *minimises << '\n';
    }
    const auto maximises = knownLimit(desktop.manager(), Limit::NoMaximiseForADialog);
    if (maximises) {
        std::cout << "maximise stays on offer" << desktop.under() << ": " << *maximises << '\n';
    }
    // Without a manager nothing closes a dialog but the program's end.
    const bool closes = !knownLimit(desktop.manager(), Limit::MoveAndCloseADialogByHand);
    std::vector<const char*> showings{"first"};
    if (closes) {
        showings.push_back("reopened");
    }
    for (const Dialog& dialog : kDialogs) {
        for (const char* showing : showings) {
            const WindowInfo shown = openDialog(desktop, dialog);
            const std::string what = std::string("the ") + dialog.what + " (" + showing + ')';
            EXPECT_EQ(windowProperty(desktop.session(), shown.id, "_MOTIF_WM_HINTS"),
                      "0x3, 0x24, 0xa, 0x0, 0x0")
                << what << " asks the manager for more than moving, closing, a title and a "
                << "border (Motif hints: flags, functions, decorations)" << desktop.under();
            const QRect frame = frameAround(desktop.session(), shown);
            if (frame.top() < shown.geometry.top()) {
                std::cout << "title bar of " << what << desktop.under() << ": "
                          << saveArtifact(grabRegion(desktop.session(),
                                                     QRect(frame.left(), frame.top(), frame.width(),
                                                           shown.geometry.top() - frame.top())),
                                          std::string("desktops-title-") + desktop.name())
                          << '\n';
            }
            if (listsActions) {
                std::optional<std::string> actions;
                waitUntil(kCatchUp, [&] {
                    actions =
                        windowProperty(desktop.session(), shown.id, "_NET_WM_ALLOWED_ACTIONS");
                    return listed(actions, "_NET_WM_ACTION_CLOSE");
                });
                const std::string says =
                    " for " + what + desktop.under() + "; it allows " + actions.value_or("nothing");
                EXPECT_TRUE(listed(actions, "_NET_WM_ACTION_CLOSE")) << "no closing" << says;
                EXPECT_TRUE(listed(actions, "_NET_WM_ACTION_MOVE")) << "no moving" << says;
                EXPECT_FALSE(listed(actions, "_NET_WM_ACTION_RESIZE"))
                    << "resizing offered" << says;
                for (const char* maximise :
                     {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
                    EXPECT_EQ(listed(actions, maximise), maximises.has_value())
                        << maximise << (maximises ? " no longer offered" : " offered") << says;
                }
                EXPECT_EQ(listed(actions, "_NET_WM_ACTION_MINIMIZE"), minimises.has_value())
                    << (minimises ? "minimise no longer offered, as the manager's table says it "
                                    "is"
                                  : "minimise offered")
                    << says;
            }
            if (listsActions && std::string(showing) == "first") {
                // As a maximise button, a pager or a key would ask; some managers do it all
                // the same, and the program then undoes it.
                for (const char* larger : {"maximized_vert,maximized_horz", "fullscreen"}) {
                    desktop.session().run({"wmctrl", "-i", "-r", hexId(shown.id), "-b",
                                           std::string("add,") + larger});
                    std::this_thread::sleep_for(kCatchUp / 2); // the manager's turn
                    std::optional<WindowInfo> seen;
                    std::optional<std::string> state;
                    // Where the manager moves the dialog instead, its size at least holds.
                    const bool kept = waitUntil(kCatchUp, [&] {
                        seen = desktop.now(shown.id);
                        state = windowProperty(desktop.session(), shown.id, "_NET_WM_STATE");
                        const bool stays =
                            maximises ? seen && seen->geometry.size() == shown.geometry.size()
                                      : seen && seen->geometry == shown.geometry;
                        return stays && !listed(state, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                               !listed(state, "_NET_WM_STATE_FULLSCREEN");
                    });
                    EXPECT_TRUE(kept)
                        << "asked for " << larger << ", " << what << " was left " << describe(seen)
                        << " with _NET_WM_STATE " << state.value_or("unset") << desktop.under()
                        << "; it stood at " << describe(shown);
                }
            }
            if (closes) {
                desktop.session().run({"wmctrl", "-i", "-c", hexId(shown.id)});
                waitUntilHidden(desktop, shown, "closing " + what);
            }
        }
    }
}

std::vector<WindowInfo> shownTooltips(Desktop& desktop) {
    std::vector<WindowInfo> tips;
    for (const auto& window : windowsOfProcess(desktop.session(), desktop.zumeko().pid())) {
        const auto type = windowProperty(desktop.session(), window.id, "_NET_WM_WINDOW_TYPE");
        if (window.viewable && type &&
            type->find("_NET_WM_WINDOW_TYPE_TOOLTIP") != std::string::npos) {
            tips.push_back(window);
        }
    }
    return tips;
}

void tooltipWhileADialogIsActive(Desktop& desktop) {
    const Dialog& dialog = kDialogs[0];
    const WindowInfo shown = openDialog(desktop, dialog);
    desktop.waitUntilActive(shown, dialog.what);
    input::moveMouse(desktop.session(), desktop.rulerNow().topLeft() + kCentimetreButton);
    const bool appeared =
        waitUntil(std::chrono::seconds(3), [&] { return !shownTooltips(desktop).empty(); });
    const auto active = activeWindow(desktop.session());
    EXPECT_TRUE(appeared) << "with the " << dialog.what
                          << " active, resting the mouse on the ruler's cm button for 3 s "
                          << "showed no tooltip" << desktop.under() << "; the active window is "
                          << (active ? hexId(*active) + " \"" +
                                           windowTitle(desktop.session(), *active) + '"'
                                     : std::string("none"));
}

// Each dialog is dragged by its title bar (or, where the manager draws none, moved as a pager)
// until part of it is off the screen's left edge, closed as its close box does and opened
// again: it comes back exactly there.
void dialogsComeBackWhereTheyWereLeft(Desktop& desktop) {
    if (const auto reason = knownLimit(desktop.manager(), Limit::PlaceADialogOffScreen)) {
        GTEST_SKIP() << *reason;
    }
    for (const Dialog& dialog : kDialogs) {
        const WindowInfo shown = openDialog(desktop, dialog);
        const QRect frame = frameAround(desktop.session(), shown);
        const int titleBar = shown.geometry.top() - frame.top();
        const QPoint travel(-(frame.left() + frame.width() / 3), 0);
        if (titleBar > 0) {
            const QPoint title(frame.center().x(), frame.top() + titleBar / 2);
            input::drag(desktop.session(), Button::Left, title,
                        input::dragPath(title, title + travel, 10));
        } else {
            // No decorations installed (kwin without its themes): a pager's request, which
            // is how a task bar or a script moves a window, stands in for the hand.
            const QPoint to = frame.topLeft() + travel;
            desktop.session().run(
                {"wmctrl", "-i", "-r", hexId(shown.id), "-e",
                 "0," + std::to_string(to.x()) + ',' + std::to_string(to.y()) + ",-1,-1"});
        }

        // Where the manager left it, once it stays put.
        std::optional<WindowInfo> left;
        std::optional<WindowInfo> previous;
        waitUntil(kStartTimeout, [&] {
            previous = left;
            left = desktop.now(shown.id);
            return left && previous && left->geometry == previous->geometry &&
                   left->geometry != shown.geometry;
        });
        ASSERT_TRUE(left && left->geometry != shown.geometry)
            << "dragging the " << dialog.what << "'s title bar by " << travelText(travel)
            << " left it " << describe(left) << desktop.under();
        const QRect leftFrame = frameAround(desktop.session(), *left);
        ASSERT_LT(leftFrame.left(), 0)
            << "dragging the " << dialog.what << "'s title bar by " << travelText(travel)
            << " put its frame at " << text(leftFrame.topLeft()) << ", not partly off the screen"
            << desktop.under();

        // As the close box does: the manager asks the program to close the window.
        desktop.session().run({"wmctrl", "-i", "-c", hexId(left->id)});
        waitUntilHidden(desktop, *left, std::string("closing the ") + dialog.what);

        desktop.clickOnRuler(dialog.button);
        const QRect expected = left->geometry;
        desktop.waitForShown(*dialog.title,
                             "again where it was left, at " + text(expected.topLeft()),
                             [&](const WindowInfo& w) { return w.geometry == expected; });
    }
}

// Drags the ruler by its strip until the pointer reaches each edge of the screen and rests
// there, as a hand measuring near the edge does: the ruler keeps its own size (no manager
// maximises or tiles it) and asks for no other state.
void dragToEveryEdgeKeepsItsSize(Desktop& desktop) {
    const int width = desktop.session().options().width;
    const int height = desktop.session().options().height;
    const QSize size = kStartGeometry.size();
    struct Edge {
        const char* name;
        QPoint (*reach)(QPoint from, int width, int height);
    };
    const Edge edges[] = {
        {"top",
         [](QPoint from, int, int) {
             return QPoint(from.x(), 0);
         }},
        {"left",
         [](QPoint from, int, int) {
             return QPoint(0, from.y());
         }},
        {"right",
         [](QPoint from, int w, int) {
             return QPoint(w - 1, from.y());
         }},
        {"bottom",
         [](QPoint from, int, int h) {
             return QPoint(from.x(), h - 1);
         }},
    };
    for (const Edge& edge : edges) {
        const QPoint from = desktop.rulerNow().topLeft() + kStripSpot;
        const QPoint to = edge.reach(from, width, height);
        input::drag(desktop.session(), Button::Left, from, input::dragPath(from, to, 10),
                    Release::AfterTheMotions, [&](int made, QPoint) {
                        if (made == 10) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(600));
                        }
                    });
        // A place on the strip's part on the screen, other than the pointer's (a move to the
        // pointer's own place would not move it, and --sync would wait for ever); inside the
        // screen's outermost pixels where the manager keeps those to itself.
        const int margin =
            knownLimit(desktop.manager(), Limit::PointerOnTheScreensOuterPixels) ? 1 : 0;
        const QRect strip = QRect(desktop.rulerNow().topLeft(), QSize(size.width(), 40)) &
                            QRect(0, 0, width, height).adjusted(margin, margin, -margin, -margin);
        const QPoint beside(strip.center().x() + (strip.center().x() == to.x() ? 1 : 0),
                            strip.bottom());
        desktop.waitUntilHandled(beside);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const QRect after = desktop.rulerNow();
        EXPECT_EQ(after.size(), size)
            << "a drag whose pointer reached the screen's " << edge.name << " edge at " << text(to)
            << " left the ruler " << after.width() << 'x' << after.height() << " at "
            << text(after.topLeft()) << desktop.under();
        const auto state = windowProperty(desktop.session(), desktop.ruler().id, "_NET_WM_STATE");
        EXPECT_TRUE(!state || state->find("MAXIMIZED") == std::string::npos)
            << "after a drag to the screen's " << edge.name << " edge the ruler's _NET_WM_STATE is "
            << *state << desktop.under();
        // Back to the middle of the screen for the next edge.
        const QPoint middle(width / 2, height / 2);
        input::drag(desktop.session(), Button::Left, beside, input::dragPath(beside, middle, 10));
        desktop.waitUntilHandled(desktop.rulerNow().topLeft() + kStripSpot);
    }
}
// Managers that leave a window wherever a program puts it, off the screen too, so that the
// program itself keeps a turned ruler within reach. (icewm and mutter keep windows on the
// screen themselves.)
const std::vector<WindowManager> kPlacesOffTheScreen{WindowManager::None, WindowManager::Openbox,
                                                     WindowManager::Fluxbox, WindowManager::Jwm,
                                                     WindowManager::KWin};
const std::vector<WindowManager> kSmallScreenDesktops{WindowManager::None, WindowManager::Openbox};
const QSize kSmallScreen(800, 600);
// The start place would put the far end past the screen's right edge: the ruler starts where
// it just fits.
const QRect kStartOnTheSmallScreen(142, 350, 658, 65);

// Managers that see the monitors RandR lists (xfwm4 sees only its outputs, one here); with
// no manager the program alone places the windows.
const std::vector<WindowManager> kSeeTheMonitors{WindowManager::None, WindowManager::Openbox,
                                                 WindowManager::KWin};
const QSize kTwoMonitorsScreen(3200, 1200);
const std::vector<QRect> kSideBySide{{0, 0, 1600, 1200}, {1600, 0, 1600, 1200}};
const QSize kUnevenScreen(2880, 1200);
const std::vector<QRect> kLowBesideHigh{{0, 0, 1280, 420}, {1280, 0, 1600, 1200}};

const std::vector<WindowManager> kScreenChangeDesktops{WindowManager::None, WindowManager::Openbox};

const Case kCases[] = {
    {"StartsAtItsPlaceAboveTheOthers", std::nullopt, startsAtItsPlaceAboveTheOthers},
    {"DragInOneMotion", std::nullopt, dragInOneMotion},
    {"DragInFourMotions", std::nullopt, dragInFourMotions},
    {"DragInFortyMotions", std::nullopt, dragInFortyMotions},
    {"DragWithAFirstMotionOfOnePixel", std::nullopt, dragWithAFirstMotionOfOnePixel},
    {"DragInOneMotionWithTheCoresBusy", std::nullopt, dragInOneMotion, Load::BusyCores},
    {"DragInFourMotionsWithTheCoresBusy", std::nullopt, dragInFourMotions, Load::BusyCores},
    {"DragInFortyMotionsWithTheCoresBusy", std::nullopt, dragInFortyMotions, Load::BusyCores},
    {"DragWithAFirstMotionOfOnePixelWithTheCoresBusy", std::nullopt, dragWithAFirstMotionOfOnePixel,
     Load::BusyCores},
    {"DragPartlyOffTheLeftEdge", Limit::DragOffTheLeftEdge, dragPartlyOffTheLeftEdge},
    {"DragPartlyOffTheTopEdge", Limit::DragOffTheTopEdge, dragPartlyOffTheTopEdge},
    {"DragToEveryEdgeKeepsItsSize", std::nullopt, dragToEveryEdgeKeepsItsSize},
    {"ClicksAndFlicksLeaveNothingFollowing", std::nullopt, clicksAndFlicksLeaveNothingFollowing},
    {"LengthenToTheScreenEdge", std::nullopt, lengthenToTheScreenEdge},
    {"LengthenPastTheScreenEdge", Limit::LengthenPastTheScreenEdge, lengthenPastTheScreenEdge},
    {"RightDragOnTheGripArmsNothing", std::nullopt, rightDragOnTheGripArmsNothing},
    {"TurnKeepsTheCorner", std::nullopt, turnKeepsTheCorner},
    {"StaysAboveANewWindow", Limit::KeepAboveOtherWindows, staysAboveANewWindow},
    {"CloseButtonEndsTheProgram", std::nullopt, closeButtonEndsTheProgram},
    {"TransparencyWindowAtItsFirstPlace", std::nullopt, transparencyWindowAtItsFirstPlace},
    {"MinimisedDialogsComeBack", Limit::Minimise, minimisedDialogsComeBackFromTheirButtons},
    {"DialogsOfferCloseAndMoveOnly", std::nullopt, dialogsOfferCloseAndMoveOnly},
    {"TooltipWhileADialogIsActive", std::nullopt, tooltipWhileADialogIsActive},
    {"DialogsComeBackWhereTheyWereLeft", Limit::MoveAndCloseADialogByHand,
     dialogsComeBackWhereTheyWereLeft},
    {"TurnOffTheLeftEdgeStaysInReach", std::nullopt, turnOffTheLeftEdgeStaysInReach, Load::Idle,
     kPlacesOffTheScreen},
    {"TurnOffTheTopEdgeStaysInReach", std::nullopt, turnOffTheTopEdgeStaysInReach, Load::Idle,
     kPlacesOffTheScreen},
    {"SmallScreenCloseButtonEndsTheProgram", std::nullopt, closeButtonEndsTheProgram, Load::Idle,
     kSmallScreenDesktops, kSmallScreen, kStartOnTheSmallScreen},
    {"SmallScreenTurnStaysInReach", std::nullopt, turnOnASmallScreenStaysInReach, Load::Idle,
     kSmallScreenDesktops, kSmallScreen, kStartOnTheSmallScreen},
    {"TwoMonitorsTurnGoesTheShortestWay", std::nullopt, turnAcrossTwoMonitorsGoesTheShortestWay,
     Load::Idle, kSeeTheMonitors, kTwoMonitorsScreen, kStartGeometry, kSideBySide},
    {"SmallerScreenBringsTheRulerBack", std::nullopt, smallerScreenBringsTheRulerBack, Load::Idle,
     kScreenChangeDesktops, QSize(1600, 1200)},
    {"RemovedMonitorBringsTheRulerBack", std::nullopt, removedMonitorBringsTheRulerBack, Load::Idle,
     kScreenChangeDesktops, kTwoMonitorsScreen, kStartGeometry, kSideBySide},
    {"UnevenMonitorsDialogsOpenOnTheRulersMonitor", std::nullopt,
     dialogsOffEveryMonitorOpenOnTheRulers, Load::Idle, kSeeTheMonitors, kUnevenScreen,
     kStartGeometry, kLowBesideHigh},
};

// Each case on each desktop it runs on, desktop by desktop.
std::vector<std::tuple<WindowManager, Case>> casesOnTheirDesktops() {
    std::vector<std::tuple<WindowManager, Case>> runs;
    for (const WindowManager manager : allWindowManagers()) {
        for (const Case& c : kCases) {
            if (c.only.empty() ||
                std::find(c.only.begin(), c.only.end(), manager) != c.only.end()) {
                runs.emplace_back(manager, c);
            }
        }
    }
    return runs;
}

class OnEveryDesktop : public testing::TestWithParam<std::tuple<WindowManager, Case>> {};

TEST_P(OnEveryDesktop, Holds) {
    const auto& [manager, c] = GetParam();
    if (c.needs) {
        if (const auto reason = knownLimit(manager, *c.needs)) {
            GTEST_SKIP() << *reason;
        }
    }
    Desktop desktop(manager, c.screen, c.monitors);
    const auto firstShown = desktop.ruler();
    ASSERT_TRUE(desktop.comesUpAt(c.startsAt))
        << "the ruler came up at " << describe(firstShown) << " and stood at "
        << describe(desktop.now(desktop.ruler().id)) << desktop.under() << ", not at "
        << text(c.startsAt.topLeft()) << ' ' << c.startsAt.width() << 'x' << c.startsAt.height()
        << " where the case starts";
    std::optional<BusyCores> busy;
    if (c.load == Load::BusyCores) {
        busy.emplace();
        std::cout << busy->loops() << " busy loops keep the cores busy\n";
    }
    withKnownFault(knownFault(manager, c.name), [&] { c.run(desktop); });
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnEveryDesktop, testing::ValuesIn(casesOnTheirDesktops()),
                         [](const testing::TestParamInfo<std::tuple<WindowManager, Case>>& tested) {
                             return std::string(windowManagerInfo(std::get<0>(tested.param)).name) +
                                    '_' + std::get<1>(tested.param).name;
                         });

} // namespace
