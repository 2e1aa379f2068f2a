// The ruler under sway, the tiling Wayland compositor, headless: in a session that also offers
// XWayland the program picks Wayland, floats at its own size where it should start,
// see-through, follows drags exactly (checked after every motion), lengthens from its left
// edge, keeps its corner when turned, opens and reopens its dialogs, and ends with success.
#include "Blending.h"
#include "Input.h"
#include "RulerLook.h"
#include "RulerPlaces.h"
#include "SwaySession.h"
#include "Wait.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace e2e;
using namespace ruler_look;
using namespace ruler_places;

namespace {

const QPoint kCloseButton(381, 51);
// Qt's double-click time is 400 ms where the desktop sets none.
constexpr std::chrono::milliseconds kLongerThanADoubleClick{600};

std::string describe(const std::vector<SwayView>& views) {
    std::ostringstream text;
    for (const SwayView& view : views) {
        text << "\n  \"" << view.title << "\" of " << view.pid << " (" << view.shell
             << (view.floating ? ", floating" : ", tiled") << ") at " << view.geometry.x() << ','
             << view.geometry.y() << ' ' << view.geometry.width() << 'x' << view.geometry.height();
    }
    return views.empty() ? " no windows" : text.str();
}

std::optional<SwayView> viewOf(const SwaySession& session, pid_t pid, const std::string& title) {
    const std::vector<SwayView> views = session.views();
    const auto found = std::find_if(views.begin(), views.end(), [&](const SwayView& view) {
        return view.pid == pid && view.title == title;
    });
    return found == views.end() ? std::nullopt : std::optional(*found);
}

// Waits until the program's window of `title` stands at `geometry`; fails saying where the
// windows were instead.
void expectWindowAt(const SwaySession& session, Process& zumeko, const std::string& title,
                    const QRect& geometry, const std::string& when) {
    const bool there = waitUntil(kStartTimeout, [&] {
        const std::optional<SwayView> view = viewOf(session, zumeko.pid(), title);
        return view && view->geometry == geometry;
    });
    if (!there) {
        std::ostringstream expected;
        expected << geometry.x() << ',' << geometry.y() << ' ' << geometry.width() << 'x'
                 << geometry.height();
        throw Failure(when + ": \"" + title + "\" is not at " + expected.str() + "; sway shows" +
                      describe(session.views()) + "\n" + zumeko.describe());
    }
}

void click(SwaySession& session, QPoint at) {
    session.moveMouse(at);
    session.press();
    session.release();
}

// A drag as a hand makes it: press, hold, then `motions` equal steps to `travel`, the window
// checked after each of them, then the release.
void drag(SwaySession& session, Process& zumeko, QPoint from, QPoint travel, int motions,
          const std::string& title, QRect window) {
    session.moveMouse(from);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    for (int step = 1; step <= motions; ++step) {
        const QPoint moved(static_cast<int>(std::lround(travel.x() * step / double(motions))),
                           static_cast<int>(std::lround(travel.y() * step / double(motions))));
        session.moveMouse(from + moved);
        expectWindowAt(session, zumeko, title, window.translated(moved),
                       "after " + std::to_string(step) + " of " + std::to_string(motions) +
                           " motions");
    }
    session.release();
    expectWindowAt(session, zumeko, title, window.translated(travel), "after the release");
}

// The ruler's background over `back`, as the program blends it at its start opacity.
QRgb seenThrough(QRgb back) {
    return blend(kBackground, back, kOpacity);
}

bool closeTo(QRgb a, QRgb b) {
    // The program premultiplies in 8 bits and sway blends in 8 bits again.
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// Waits until the screen shows `expected` at `at`; fails saying what it shows.
void expectScreenPixel(const SwaySession& session, QPoint at, QRgb expected,
                       const std::string& what) {
    QRgb seen = 0;
    const bool shown = waitUntil(kStartTimeout, [&] {
        seen = session.screenshot().pixel(at);
        return closeTo(seen, expected);
    });
    if (!shown) {
        std::ostringstream text;
        text << what << ": the screen shows #" << std::hex << (seen & 0xFFFFFF) << ", not #"
             << (expected & 0xFFFFFF);
        throw Failure(text.str());
    }
}

// Waits until the screen shows a window at `spot`, not the desktop: sway's tree has a moved
// window at its new place at once, the screen (and the pointer's aim) once the window has
// drawn itself there, which a hand reaching for it waits for too.
void expectShownAt(const SwaySession& session, QPoint spot, const std::string& what) {
    QRgb seen = 0;
    const bool shown = waitUntil(kStartTimeout, [&] {
        seen = session.screenshot().pixel(spot);
        return !closeTo(seen, SwaySession::kDesktop);
    });
    if (!shown) {
        throw Failure(what + ": the screen shows the desktop at " + std::to_string(spot.x()) + ',' +
                      std::to_string(spot.y()));
    }
}

// The program started in the session, its ruler up at the start place and drawn there (sway
// shows it centred first, until the program has placed it).
Process& startRuler(SwaySession& session) {
    Process& zumeko = launchZumeko(session);
    expectWindowAt(session, zumeko, "Zumeko", kStartGeometry, "after the start");
    expectShownAt(session, kStartGeometry.topLeft() + kBackgroundSpot, "the ruler at its place");
    return zumeko;
}

TEST(Sway, TheRulerStartsOnWaylandFloatingAtItsPlaceAndSeeThrough) {
    SwaySession session;
    Process& zumeko = startRuler(session);
    const std::optional<SwayView> ruler = viewOf(session, zumeko.pid(), "Zumeko");
    ASSERT_TRUE(ruler);
    EXPECT_EQ(ruler->shell, "xdg_shell") << "the ruler runs on XWayland, where sway tiles it";
    EXPECT_TRUE(ruler->floating);

    // The background shows the desktop's grey through it, as blended by the program.
    expectScreenPixel(session, kStartGeometry.topLeft() + kBackgroundLeft,
                      seenThrough(SwaySession::kDesktop), "the ruler's background");
    EXPECT_EQ(fileTail(session.directory() / "zumeko.log"), "") << "the program said something";
}

// Windows other programs open are tiled, and sway draws floating windows over tiled ones.
TEST(Sway, TheRulerStaysAboveANewlyOpenedWindow) {
    SwaySession session;
    Process& zumeko = startRuler(session);
    constexpr QRgb kRed = qRgb(192, 48, 48);
    Process& other = launchBackdrop(session, kRed);
    const bool opened = waitUntil(kStartTimeout, [&] {
        const std::vector<SwayView> views = session.views();
        return std::any_of(views.begin(), views.end(),
                           [&](const SwayView& view) { return view.pid == other.pid(); });
    });
    ASSERT_TRUE(opened) << "the other window did not open: " << other.describe();
    // The other window fills the output behind the ruler, which still shows over it.
    expectScreenPixel(session, kStartGeometry.topLeft() - QPoint(5, 5), kRed, "beside the ruler");
    expectScreenPixel(session, kStartGeometry.topLeft() + kBackgroundLeft, seenThrough(kRed),
                      "the ruler's background over the other window");
    expectWindowAt(session, zumeko, "Zumeko", kStartGeometry, "with the other window open");
}

TEST(Sway, DragsFollowEveryMotionExactly) {
    SwaySession session;
    Process& zumeko = startRuler(session);
    QRect window = kStartGeometry;
    const QPoint travel(120, 80);
    for (const int motions : {1, 4, 40}) {
        SCOPED_TRACE(std::to_string(motions) + " motions");
        drag(session, zumeko, window.topLeft() + kBackgroundSpot, travel, motions, "Zumeko",
             window);
        window.translate(travel);
    }
    // And back up past the screen's top edge, which sway allows.
    drag(session, zumeko, window.topLeft() + kBackgroundSpot, {-300, -window.y() - 20}, 4, "Zumeko",
         window);
}

TEST(Sway, TheGripLengthensFromTheLeftEdge) {
    SwaySession session;
    Process& zumeko = startRuler(session);
    const QPoint grip = kStartGeometry.topLeft() + kGrip;
    session.moveMouse(grip);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    for (int step = 1; step <= 4; ++step) {
        session.moveMouse(grip + QPoint(50 * step, 3 * step));
    }
    session.release();
    expectWindowAt(session, zumeko, "Zumeko",
                   QRect(kStartGeometry.topLeft(), kStartGeometry.size() + QSize(200, 0)),
                   "after lengthening by 200");
}

TEST(Sway, TurnsKeepTheCornerAlsoAfterADrag) {
    SwaySession session;
    Process& zumeko = startRuler(session);
    click(session, kStartGeometry.topLeft() + kTurnButton);
    expectWindowAt(session, zumeko, "Zumeko", QRect(kStartGeometry.topLeft(), kVerticalSize),
                   "after the turn");
    // Below the horizontal ruler's band, where only the vertical one stands.
    expectShownAt(session, kStartGeometry.topLeft() + QPoint(20, 200), "the vertical ruler");
    // Dragged by sway, which the program does not see; the next turn still keeps the corner.
    const QRect vertical(kStartGeometry.topLeft(), kVerticalSize);
    drag(session, zumeko, vertical.topLeft() + QPoint(20, 200), {200, -100}, 4, "Zumeko", vertical);
    const QPoint corner = vertical.topLeft() + QPoint(200, -100);
    expectShownAt(session, corner + QPoint(20, 200), "the dragged vertical ruler");
    click(session, corner + kVerticalTurnButton);
    expectWindowAt(session, zumeko, "Zumeko", QRect(corner, kStartGeometry.size()),
                   "after turning back");
    // Right of the vertical ruler's column.
    expectShownAt(session, corner + kBackgroundSpot, "the horizontal ruler turned back");
}

TEST(Sway, DialogsOpenAndComeBackFromTheirButtons) {
    SwaySession session;
    Process& zumeko = startRuler(session);
    for (const auto& [button, title] : {std::pair{kTransparencyButton, kTransparencyTitle},
                                        std::pair{kAboutButton, kAboutTitle}}) {
        for (int opening = 1; opening <= 2; ++opening) {
            // A click that follows the last one at the same spot within the double-click
            // time is the second of a double click, which opens nothing.
            std::this_thread::sleep_for(kLongerThanADoubleClick);
            click(session, kStartGeometry.topLeft() + button);
            const bool shown = waitUntil(kStartTimeout, [&, &title = title] {
                return viewOf(session, zumeko.pid(), title).has_value();
            });
            ASSERT_TRUE(shown) << "\"" << title << "\" did not open (opening " << opening
                               << "); sway shows" << describe(session.views());
            // Closed as its title bar's close button closes it.
            const CommandResult closed =
                runCommand({"swaymsg", "[pid=" + std::to_string(zumeko.pid()) + " title=\"^" +
                                           title + "$\"] kill"},
                           session.environment(), 10s);
            ASSERT_TRUE(closed.succeeded()) << closed.err;
            const bool gone = waitUntil(kStartTimeout, [&, &title = title] {
                return !viewOf(session, zumeko.pid(), title).has_value();
            });
            ASSERT_TRUE(gone) << "\"" << title << "\" did not close";
        }
    }
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}

TEST(Sway, TheCloseButtonAndSigtermEndWithSuccess) {
    {
        SwaySession session;
        Process& zumeko = startRuler(session);
        click(session, kStartGeometry.topLeft() + kCloseButton);
        const auto status = zumeko.waitForExit(10s);
        ASSERT_TRUE(status) << "still running 10 s after the close button: " << zumeko.describe();
        EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
    }
    {
        SwaySession session;
        Process& zumeko = startRuler(session);
        ::kill(zumeko.pid(), SIGTERM);
        const auto status = zumeko.waitForExit(10s);
        ASSERT_TRUE(status) << "still running 10 s after SIGTERM: " << zumeko.describe();
        EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
    }
}

} // namespace
